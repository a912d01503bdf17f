// The standard controls of the emulated Windows 3.1: their styles, messages
// and notifications. Included by platform/win.h.
#pragma once
