// The common file dialogs and the help program of the emulated Windows 3.1.
// Included by platform/win.h.
#pragma once
