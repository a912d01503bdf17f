// Help and the file dialogs' record, where the frame meets the platform's
// help program and common dialogs.
#pragma once
#include "platform/win.h"

// The help program closed for this frame, and the contents of helpFil opened.
void closeHelp(HWND frame);
void openHelp(HWND frame);
// The open and save dialogs' record set up for the frame: starting in the
// program's directory, the definition files' filter, asking before an
// existing file is overwritten.
void prepareFileDialog(HWND frame);
