// Dialogs of the emulated Windows 3.1: dialog boxes from templates, the
// dialog manager's keys and calls. Included by platform/win.h.
#pragma once
