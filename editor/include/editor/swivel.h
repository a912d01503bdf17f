// The editor SWIVEL: its entry point, run by the desktop for the program
// C:\SWIVEL\SWIVEL.EXE (its resources are the module SWIVEL's).
#pragma once
#include "platform/win.h"

int swivelWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR cmdLine, int nCmdShow);
