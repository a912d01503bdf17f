// The simulator's commands, one entry each: its kind, the word that names it,
// when it may come, its usage (the arguments, as a wrong line is told them),
// its help (one "FORM\tWHAT IT DOES" a line, for --help and the manual page),
// the function that reads its line and the runner's member that carries it
// out. Parsing, dispatch, --help and the manual page's list all come from
// here; each includer defines SIM_COMMAND to take the columns it needs.
//
// When: kAnytime; kBeforeStart (before anything starts, and starts nothing:
// layout, screen); kNoBoot (runs without booting the desktop, starts nothing).
//
// No include guard: included once per expansion.

// clang-format off
SIM_COMMAND(Layout, "layout", kBeforeStart, "layout jp106|us101",
    "layout jp106|us101\tkeyboard layout, before anything starts",
    parseLayout, runLayout)
SIM_COMMAND(Screen, "screen", kBeforeStart, "screen W H",
    "screen W H\tscreen size in pixels, before anything starts (800 600)",
    parseScreen, runScreen)
SIM_COMMAND(KeyTime, "keytime", kNoBoot, "keytime MS",
    "keytime MS\tclock step between input events (10)",
    parseKeyTime, runKeyTime)
SIM_COMMAND(File, "file", kHeredoc, "file PATH <<TAG, the lines, then TAG alone on a line",
    "file PATH <<TAG ... TAG\twrite the lines between as a DOS text file",
    parseFile, runFile)
SIM_COMMAND(Remove, "remove", kAnytime, "remove PATH",
    "remove PATH\tdelete a file of the drive",
    parseRemove, runRemove)
SIM_COMMAND(Profile, "profile", kAnytime, "profile FILE SECTION KEY \"VALUE\"",
    "profile FILE SECTION KEY \"VALUE\"\twrite a profile key (FILE as SWIVEL.INI)",
    parseProfile, runProfile)
SIM_COMMAND(Start, "start", kAnytime,
    "start PATH [class \"NAME\"] [child \"CLASS\"]... [control \"CLASS STYLE TEXT\"]... [peek N] "
    "[menu \"NAME\"]",
    "start C:\\SWIVEL\\SWIVEL.EXE\tstart the editor; a second start while it runs prints the "
    "second one's exit code\n"
    "start PATH [class \"NAME\"] [child \"CLASS\"]... [control \"CLASS STYLE TEXT\"]... [peek N] "
    "[menu \"NAME\"]\tstart MEMO under the module path PATH; each control is a standard control "
    "of MEMO's window (ids 100, 101, ... below the children; STYLE a number, 0x for hex); "
    "menu \"MEMO\": its frame shows its menu",
    parseStart, start)
SIM_COMMAND(Close, "close", kAnytime, "close PROGRAM",
    "close PROGRAM\tclose the program's window, as its close box does",
    parseClose, close)
SIM_COMMAND(Focus, "focus", kAnytime, "focus PROGRAM[:N]",
    "focus PROGRAM[:N]\tgive the program's window, or its N-th child, the keyboard focus",
    parseFocus, runFocus)
SIM_COMMAND(Destroy, "destroy", kAnytime, "destroy PROGRAM:N",
    "destroy PROGRAM:N\tdestroy the program's N-th child window",
    parseDestroy, runDestroy)
SIM_COMMAND(MemoFile, "memo", kAnytime, "memo open PROGRAM | memo save PROGRAM",
    "memo open PROGRAM | memo save PROGRAM\tMEMO opens a text file, or saves its text, through "
    "the file dialog (answer file, or keys and clicks on the dialog)",
    parseMemo, runMemo)
SIM_COMMAND(Engine, "engine", kAnytime,
    "engine start|stop|reload|clear|list|dir | engine add PATH | engine activate N [FLAG] | "
    "engine monitor on|off",
    "engine start|stop|reload|clear|list|dir\t(while the editor runs: list and dir only) dir "
    "prints one line per key set of the engine's directory: its number N, the definition file, "
    "the program file, the program's name, the key set's name, its count of rules and its FLAG\n"
    "engine add PATH | engine activate N [FLAG] | engine monitor on|off\tactivate sets record "
    "N's FLAG (default 1; 0 switches conversion off again; a 16-bit number): any FLAG but 0 "
    "converts. Record 0 is the no-conversion entry.",
    parseEngine, engine)
SIM_COMMAND(Press, "press", kAnytime, "press KEY...",
    "press KEY...\tpress and release each key or chord in turn",
    parsePress, runPress)
SIM_COMMAND(Down, "down", kAnytime, "down KEY",
    "down KEY\tpress a key and hold it",
    parseDownUp, runDown)
SIM_COMMAND(Up, "up", kAnytime, "up KEY",
    "up KEY\trelease a key",
    parseDownUp, runUp)
SIM_COMMAND(Again, "again", kAnytime, "again KEY",
    "again KEY\tan auto-repeated press of a key held down, as a key held repeats",
    parseDownUp, runAgain)
SIM_COMMAND(Repeat, "repeat", kAnytime, "repeat KEY N",
    "repeat KEY N\ta press, N repeats, the release",
    parseRepeat, runRepeat)
SIM_COMMAND(Type, "type", kAnytime, "type \"TEXT\"",
    "type \"TEXT\"\tASCII text, with Shift where needed",
    parseType, type)
SIM_COMMAND(Ime, "ime", kAnytime, "ime open | ime close | ime commit \"TEXT\"",
    "ime open | ime close | ime commit \"TEXT\"\tthe input method's switch, or its result string",
    parseIme, runIme)
SIM_COMMAND(Wait, "wait", kAnytime, "wait SECONDS",
    "wait SECONDS\tmove the clock on",
    parseWait, runWait)
SIM_COMMAND(Settle, "settle", kAnytime, "settle",
    "settle\tmove the clock on until no timer is left (at most 60 s)",
    parseSettle, runSettle)
SIM_COMMAND(Answer, "answer", kAnytime, "answer IDOK|IDCANCEL|IDYES|IDNO | answer file \"PATH\"",
    "answer IDOK|IDCANCEL|IDYES|IDNO\tthe answer to the next message box\n"
    "answer file \"PATH\"\tthe file the next file dialog takes (IDOK and IDCANCEL answer a file "
    "dialog too)",
    parseAnswer, runAnswer)
SIM_COMMAND(Fail, "fail", kAnytime,
    "fail globalalloc N | fail procinstance N | fail filewrite N [after M] | fail filereplace N | "
    "fail filesync N",
    "fail globalalloc N | fail procinstance N\tthe next N requests fail\n"
    "fail filewrite N [after M]\tthe next N file writes fail as on a full disk (after M that "
    "succeed)\n"
    "fail filereplace N\tthe next N file replacements are refused\n"
    "fail filesync N\tthe next N syncs of a file to the disk fail with an I/O error",
    parseFail, runFail)
SIM_COMMAND(Show, "show", kAnytime,
    "show received PROGRAM [keys [times]] | text PROGRAM | caret PROGRAM | windows [PROGRAM "
    "[visible]] | dialogs | cursor | control TARGET | monitor | ini [KEY...] | file PATH | menu "
    "PROGRAM",
    "show received PROGRAM | show text PROGRAM | show monitor | show file PATH\n"
    "show ini [KEY...]\tSWIVEL.INI; with KEYs only their lines (NAME* every key starting with "
    "NAME)\n"
    "show received PROGRAM keys [times]\tthe messages in words: key names as in a key set, 'c' a "
    "character, \"TEXT\" an input-method string, (swallowed) a key message the engine took away; "
    "a line per moment, with times the ms since the first message\n"
    "show caret PROGRAM\tMEMO's caret: line and column, from 1, columns in bytes, and the bytes "
    "selected when there are any\n"
    "show windows [PROGRAM [visible]]\tthe window tree: depth, name, class, id, text, rectangle "
    "on the screen, flags; with visible only the windows a person sees (shown, and inside shown "
    "windows)\n"
    "show cursor\tthe pointer's shape (IDC_... or a resource)\n"
    "show menu PROGRAM\tthe menu bar and its popups, an item a line with its id and state\n"
    "show control TARGET\twhat a standard control holds, in words: a button's kind, text and "
    "check state (pushed, focus, disabled when so), a static's text, a scroll bar's position and "
    "range\n"
    "show dialogs\tthe dialogs and message boxes open, each with its controls: id, class, what "
    "it holds",
    parseShow, show)
SIM_COMMAND(Expect, "expect", kAnytime, "expect text PROGRAM \"TEXT\" | expect monitor \"TEXT\"",
    "expect text PROGRAM \"TEXT\" | expect monitor \"TEXT\"\tstop with status 1 unless the "
    "program's text, or the monitor's last line, is TEXT",
    parseExpect, expect)
SIM_COMMAND(Timeline, "timeline", kAnytime, "timeline FILE.png [PROGRAM...]",
    "timeline FILE.png [PROGRAM...]\ta picture of everything since the start or the last "
    "timeline: the keys typed, the engine's monitor lines and what each PROGRAM (all when none "
    "is named) received, on one time axis, with the output's pauses",
    parseTimeline, timeline)
SIM_COMMAND(Snapshot, "snapshot", kAnytime, "snapshot FILE.png [TARGET]",
    "snapshot FILE.png [TARGET]\tthe whole screen, or a window's rectangle, as a PNG file (host "
    "path)",
    parseSnapshot, runSnapshot)
SIM_COMMAND(Click, "click", kAnytime, "click TARGET X Y [right] [double] [quick]",
    "click TARGET X Y [right] [double] [quick]\tpress and release a mouse button there (quick: "
    "both before the program handles the press, as a fast hand on a real screen)",
    parsePointer, pointer)
SIM_COMMAND(Mouse, "mouse", kAnytime, "mouse down|up|move TARGET X Y [right]",
    "mouse down|up|move TARGET X Y [right]\tone mouse event",
    parsePointer, pointer)
SIM_COMMAND(Drag, "drag", kAnytime, "drag TARGET X1 Y1 X2 Y2",
    "drag TARGET X1 Y1 X2 Y2\tpress at the first point, move in steps of at most 8 pixels, "
    "release at the second",
    parsePointer, pointer)
SIM_COMMAND(Menu, "menu", kAnytime,
    "menu PROGRAM \"ITEM\" [\"ITEM\"...] [keys] | menu PROGRAM \"POPUP\"... open",
    "menu PROGRAM \"ITEM\" [\"ITEM\"...] [keys]\tchoose a menu item by its texts (the bar's "
    "item, then each popup's; '&' may be left out) with the mouse, or with keys by Alt and the "
    "mnemonics\n"
    "menu PROGRAM \"POPUP\" [\"POPUP\"...] open\topen a popup with the mouse and leave it open "
    "(its items' enablers have run)",
    parseMenu, menu)
// clang-format on
