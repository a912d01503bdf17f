// The standard controls of the emulated Windows 3.1: the messages every
// control answers, their styles, requests and notifications. Included by
// platform/win.h. Each control's own requests follow in its section.
#pragma once
#include <cstdint>

constexpr uint16_t LOWORD(uint32_t l) { return static_cast<uint16_t>(l); }
constexpr uint16_t HIWORD(uint32_t l) { return static_cast<uint16_t>(l >> 16); }
constexpr uint32_t MAKELONG(uint16_t lo, uint16_t hi) { return lo | (uint32_t(hi) << 16); }
// A notification's lParam: the control's window low, the code high.
constexpr intptr_t MAKELPARAM(uint16_t lo, uint16_t hi) { return static_cast<intptr_t>(MAKELONG(lo, hi)); }

// ---- Messages every control meets ---------------------------------------------
constexpr uint16_t WM_CTLCOLOR = 0x0019;
constexpr uint16_t WM_CANCELMODE = 0x001F;
constexpr uint16_t WM_NEXTDLGCTL = 0x0028;
constexpr uint16_t WM_DRAWITEM = 0x002B;
constexpr uint16_t WM_MEASUREITEM = 0x002C;
constexpr uint16_t WM_DELETEITEM = 0x002D;
constexpr uint16_t WM_VKEYTOITEM = 0x002E;
constexpr uint16_t WM_CHARTOITEM = 0x002F;
constexpr uint16_t WM_SETFONT = 0x0030;
constexpr uint16_t WM_GETFONT = 0x0031;
constexpr uint16_t WM_COMPAREITEM = 0x0039;
constexpr uint16_t WM_GETDLGCODE = 0x0087;
constexpr uint16_t WM_INITDIALOG = 0x0110;
constexpr uint16_t WM_HSCROLL = 0x0114;
constexpr uint16_t WM_VSCROLL = 0x0115;
constexpr uint16_t WM_PARENTNOTIFY = 0x0210;
constexpr uint16_t WM_CUT = 0x0300;
constexpr uint16_t WM_COPY = 0x0301;
constexpr uint16_t WM_PASTE = 0x0302;
constexpr uint16_t WM_CLEAR = 0x0303;
constexpr uint16_t WM_UNDO = 0x0304;

// WM_CTLCOLOR's kind, in the high word of lParam
constexpr uint16_t CTLCOLOR_MSGBOX = 0;
constexpr uint16_t CTLCOLOR_EDIT = 1;
constexpr uint16_t CTLCOLOR_LISTBOX = 2;
constexpr uint16_t CTLCOLOR_BTN = 3;
constexpr uint16_t CTLCOLOR_DLG = 4;
constexpr uint16_t CTLCOLOR_SCROLLBAR = 5;
constexpr uint16_t CTLCOLOR_STATIC = 6;

// WM_GETDLGCODE answers
constexpr uint16_t DLGC_WANTARROWS = 0x0001;
constexpr uint16_t DLGC_WANTTAB = 0x0002;
constexpr uint16_t DLGC_WANTALLKEYS = 0x0004;
constexpr uint16_t DLGC_WANTMESSAGE = 0x0004;
constexpr uint16_t DLGC_HASSETSEL = 0x0008;
constexpr uint16_t DLGC_DEFPUSHBUTTON = 0x0010;
constexpr uint16_t DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr uint16_t DLGC_RADIOBUTTON = 0x0040;
constexpr uint16_t DLGC_WANTCHARS = 0x0080;
constexpr uint16_t DLGC_STATIC = 0x0100;
constexpr uint16_t DLGC_BUTTON = 0x2000;

// Scroll requests (WM_VSCROLL / WM_HSCROLL wParam) and bars
constexpr uint16_t SB_LINEUP = 0;
constexpr uint16_t SB_LINELEFT = 0;
constexpr uint16_t SB_LINEDOWN = 1;
constexpr uint16_t SB_LINERIGHT = 1;
constexpr uint16_t SB_PAGEUP = 2;
constexpr uint16_t SB_PAGELEFT = 2;
constexpr uint16_t SB_PAGEDOWN = 3;
constexpr uint16_t SB_PAGERIGHT = 3;
constexpr uint16_t SB_THUMBPOSITION = 4;
constexpr uint16_t SB_THUMBTRACK = 5;
constexpr uint16_t SB_TOP = 6;
constexpr uint16_t SB_LEFT = 6;
constexpr uint16_t SB_BOTTOM = 7;
constexpr uint16_t SB_RIGHT = 7;
constexpr uint16_t SB_ENDSCROLL = 8;
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

// The dotted rectangle of the focus, drawn inverting: twice leaves nothing.
void DrawFocusRect(uint16_t hdc, const struct RECT* rect);

// ---- Buttons ("BUTTON") --------------------------------------------------------
constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_3STATE = 0x05;
constexpr DWORD BS_AUTO3STATE = 0x06;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
constexpr DWORD BS_LEFTTEXT = 0x20;   // the text left of the box

constexpr uint16_t BM_GETCHECK = 0x0400;   // WM_USER + 0
constexpr uint16_t BM_SETCHECK = 0x0401;
constexpr uint16_t BM_GETSTATE = 0x0402;
constexpr uint16_t BM_SETSTATE = 0x0403;
constexpr uint16_t BM_SETSTYLE = 0x0404;   // wParam the style, lParam TRUE: redraw

// BM_GETSTATE: the check state in the low two bits, then these.
constexpr uint16_t BST_UNCHECKED = 0x0000;
constexpr uint16_t BST_CHECKED = 0x0001;
constexpr uint16_t BST_INDETERMINATE = 0x0002;
constexpr uint16_t BST_PUSHED = 0x0004;
constexpr uint16_t BST_FOCUS = 0x0008;

constexpr uint16_t BN_CLICKED = 0;
constexpr uint16_t BN_PAINT = 1;
constexpr uint16_t BN_HILITE = 2;
constexpr uint16_t BN_UNHILITE = 3;
constexpr uint16_t BN_DISABLE = 4;
constexpr uint16_t BN_DOUBLECLICKED = 5;

// ---- Static controls ("STATIC") ---------------------------------------------------
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;        // the window text names an icon of the program
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_GRAYFRAME = 0x08;
constexpr DWORD SS_WHITEFRAME = 0x09;
constexpr DWORD SS_SIMPLE = 0x0B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_NOPREFIX = 0x80;    // '&' drawn as it is

constexpr uint16_t STM_SETICON = 0x0400;   // WM_USER + 0; answers the previous icon
constexpr uint16_t STM_GETICON = 0x0401;

// ---- Scroll bars ("SCROLLBAR" and the window bars of WS_VSCROLL / WS_HSCROLL) --------
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

// EnableScrollBar's arrows
constexpr UINT ESB_ENABLE_BOTH = 0x0000;
constexpr UINT ESB_DISABLE_LTUP = 0x0001;
constexpr UINT ESB_DISABLE_RTDN = 0x0002;
constexpr UINT ESB_DISABLE_BOTH = 0x0003;

// bar: SB_HORZ or SB_VERT for a window's own bars, SB_CTL for a scroll bar
// control. SetScrollPos answers the previous position; the position is kept
// within the range.
int SetScrollPos(uint16_t hwnd, int bar, int pos, int16_t redraw);
int GetScrollPos(uint16_t hwnd, int bar);
// An empty range (min == max) hides a window's bar; a range given to a window
// without the bar shows it.
void SetScrollRange(uint16_t hwnd, int bar, int min, int max, int16_t redraw);
void GetScrollRange(uint16_t hwnd, int bar, int* min, int* max);
void ShowScrollBar(uint16_t hwnd, int bar, int16_t show);
int16_t EnableScrollBar(uint16_t hwnd, int bar, uint16_t arrows);

// ---- List box ("LISTBOX") ----------------------------------------------------------
constexpr uint32_t LBS_NOTIFY = 0x0001;
constexpr uint32_t LBS_SORT = 0x0002;
constexpr uint32_t LBS_NOREDRAW = 0x0004;
constexpr uint32_t LBS_MULTIPLESEL = 0x0008;
constexpr uint32_t LBS_HASSTRINGS = 0x0040;
constexpr uint32_t LBS_USETABSTOPS = 0x0080;
constexpr uint32_t LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr uint32_t LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr uint32_t LBS_EXTENDEDSEL = 0x0800;
constexpr uint32_t LBS_DISABLENOSCROLL = 0x1000;
constexpr uint32_t LBS_STANDARD = LBS_NOTIFY | LBS_SORT | 0x00200000 /*WS_VSCROLL*/ | 0x00800000 /*WS_BORDER*/;

// Whether a list box repaints as its rows change (wParam FALSE: not until TRUE).
constexpr uint16_t WM_SETREDRAW = 0x000B;

constexpr uint16_t LB_ADDSTRING = 0x0401;
constexpr uint16_t LB_INSERTSTRING = 0x0402;
constexpr uint16_t LB_DELETESTRING = 0x0403;
constexpr uint16_t LB_RESETCONTENT = 0x0405;
constexpr uint16_t LB_SETSEL = 0x0406;
constexpr uint16_t LB_SETCURSEL = 0x0407;
constexpr uint16_t LB_GETSEL = 0x0408;
constexpr uint16_t LB_GETCURSEL = 0x0409;
constexpr uint16_t LB_GETTEXT = 0x040A;
constexpr uint16_t LB_GETTEXTLEN = 0x040B;
constexpr uint16_t LB_GETCOUNT = 0x040C;
constexpr uint16_t LB_SELECTSTRING = 0x040D;
constexpr uint16_t LB_DIR = 0x040E;
constexpr uint16_t LB_GETTOPINDEX = 0x040F;
constexpr uint16_t LB_FINDSTRING = 0x0410;
constexpr uint16_t LB_GETSELCOUNT = 0x0411;
constexpr uint16_t LB_GETHORIZONTALEXTENT = 0x0414;
constexpr uint16_t LB_SETHORIZONTALEXTENT = 0x0415;
constexpr uint16_t LB_SETTOPINDEX = 0x0418;
constexpr uint16_t LB_GETITEMRECT = 0x0419;
constexpr uint16_t LB_GETITEMDATA = 0x041A;
constexpr uint16_t LB_SETITEMDATA = 0x041B;
constexpr uint16_t LB_SETCARETINDEX = 0x041F;
constexpr uint16_t LB_GETCARETINDEX = 0x0420;
constexpr uint16_t LB_SETITEMHEIGHT = 0x0421;
constexpr uint16_t LB_GETITEMHEIGHT = 0x0422;
constexpr uint16_t LB_FINDSTRINGEXACT = 0x0423;

constexpr int LB_OKAY = 0;
constexpr int LB_ERR = -1;
constexpr int LB_ERRSPACE = -2;

constexpr int16_t LBN_ERRSPACE = -2;
constexpr uint16_t LBN_SELCHANGE = 1;
constexpr uint16_t LBN_DBLCLK = 2;
constexpr uint16_t LBN_SELCANCEL = 3;
constexpr uint16_t LBN_SETFOCUS = 4;
constexpr uint16_t LBN_KILLFOCUS = 5;

// LB_DIR / CB_DIR: what to list besides the files matching the pattern
constexpr uint16_t DDL_READWRITE = 0x0000;
constexpr uint16_t DDL_READONLY = 0x0001;
constexpr uint16_t DDL_HIDDEN = 0x0002;
constexpr uint16_t DDL_SYSTEM = 0x0004;
constexpr uint16_t DDL_DIRECTORY = 0x0010;
constexpr uint16_t DDL_ARCHIVE = 0x0020;
constexpr uint16_t DDL_POSTMSGS = 0x2000;
constexpr uint16_t DDL_DRIVES = 0x4000;
constexpr uint16_t DDL_EXCLUSIVE = 0x8000;

// ---- Combo box ("COMBOBOX") --------------------------------------------------------
constexpr uint32_t CBS_SIMPLE = 0x0001;
constexpr uint32_t CBS_DROPDOWN = 0x0002;
constexpr uint32_t CBS_DROPDOWNLIST = 0x0003;
constexpr uint32_t CBS_AUTOHSCROLL = 0x0040;
constexpr uint32_t CBS_OEMCONVERT = 0x0080;
constexpr uint32_t CBS_SORT = 0x0100;
constexpr uint32_t CBS_HASSTRINGS = 0x0200;
constexpr uint32_t CBS_NOINTEGRALHEIGHT = 0x0400;

constexpr uint16_t CB_GETEDITSEL = 0x0400;
constexpr uint16_t CB_LIMITTEXT = 0x0401;
constexpr uint16_t CB_SETEDITSEL = 0x0402;
constexpr uint16_t CB_ADDSTRING = 0x0403;
constexpr uint16_t CB_DELETESTRING = 0x0404;
constexpr uint16_t CB_DIR = 0x0405;
constexpr uint16_t CB_GETCOUNT = 0x0406;
constexpr uint16_t CB_GETCURSEL = 0x0407;
constexpr uint16_t CB_GETLBTEXT = 0x0408;
constexpr uint16_t CB_GETLBTEXTLEN = 0x0409;
constexpr uint16_t CB_INSERTSTRING = 0x040A;
constexpr uint16_t CB_RESETCONTENT = 0x040B;
constexpr uint16_t CB_FINDSTRING = 0x040C;
constexpr uint16_t CB_SELECTSTRING = 0x040D;
constexpr uint16_t CB_SETCURSEL = 0x040E;
constexpr uint16_t CB_SHOWDROPDOWN = 0x040F;
constexpr uint16_t CB_GETITEMDATA = 0x0410;
constexpr uint16_t CB_SETITEMDATA = 0x0411;
constexpr uint16_t CB_GETDROPPEDCONTROLRECT = 0x0412;
constexpr uint16_t CB_SETITEMHEIGHT = 0x0413;
constexpr uint16_t CB_GETITEMHEIGHT = 0x0414;
constexpr uint16_t CB_SETEXTENDEDUI = 0x0415;
constexpr uint16_t CB_GETEXTENDEDUI = 0x0416;
constexpr uint16_t CB_GETDROPPEDSTATE = 0x0417;
constexpr uint16_t CB_FINDSTRINGEXACT = 0x0418;

constexpr int CB_OKAY = 0;
constexpr int CB_ERR = -1;
constexpr int CB_ERRSPACE = -2;

constexpr int16_t CBN_ERRSPACE = -1;
constexpr uint16_t CBN_SELCHANGE = 1;
constexpr uint16_t CBN_DBLCLK = 2;
constexpr uint16_t CBN_SETFOCUS = 3;
constexpr uint16_t CBN_KILLFOCUS = 4;
constexpr uint16_t CBN_EDITCHANGE = 5;
constexpr uint16_t CBN_EDITUPDATE = 6;
constexpr uint16_t CBN_DROPDOWN = 7;
constexpr uint16_t CBN_CLOSEUP = 8;

// ---- Edit controls ("EDIT") ------------------------------------------------------
constexpr uint32_t ES_LEFT = 0x0000;
constexpr uint32_t ES_CENTER = 0x0001;
constexpr uint32_t ES_RIGHT = 0x0002;
constexpr uint32_t ES_MULTILINE = 0x0004;
constexpr uint32_t ES_UPPERCASE = 0x0008;
constexpr uint32_t ES_LOWERCASE = 0x0010;
constexpr uint32_t ES_PASSWORD = 0x0020;
constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr uint32_t ES_NOHIDESEL = 0x0100;
constexpr uint32_t ES_OEMCONVERT = 0x0400;
constexpr uint32_t ES_READONLY = 0x0800;
constexpr uint32_t ES_WANTRETURN = 0x1000;

// Requests. Positions are byte offsets; 0xFFFF stands for -1.
constexpr uint16_t EM_GETSEL = 0x0400;       // start low word, end high word
constexpr uint16_t EM_SETSEL = 0x0401;       // lParam: start low, end high
constexpr uint16_t EM_GETRECT = 0x0402;      // lParam: RECT*
constexpr uint16_t EM_SETRECT = 0x0403;
constexpr uint16_t EM_SETRECTNP = 0x0404;    // the same, not repainted
constexpr uint16_t EM_SCROLL = 0x0405;       // wParam: SB_LINEUP .. SB_PAGEDOWN
constexpr uint16_t EM_LINESCROLL = 0x0406;   // lParam: lines low, characters high
constexpr uint16_t EM_GETMODIFY = 0x0408;
constexpr uint16_t EM_SETMODIFY = 0x0409;
constexpr uint16_t EM_GETLINECOUNT = 0x040A;
constexpr uint16_t EM_LINEINDEX = 0x040B;    // wParam: line, -1 the caret's
constexpr uint16_t EM_LINELENGTH = 0x0411;   // wParam: a position, -1 the selection's lines
constexpr uint16_t EM_REPLACESEL = 0x0412;   // lParam: the text
constexpr uint16_t EM_GETLINE = 0x0414;      // wParam: line; lParam: buffer, its first WORD its size
constexpr uint16_t EM_LIMITTEXT = 0x0415;    // wParam: bytes, 0 the most an edit holds
constexpr uint16_t EM_CANUNDO = 0x0416;
constexpr uint16_t EM_UNDO = 0x0417;
constexpr uint16_t EM_LINEFROMCHAR = 0x0419;   // wParam: a position, -1 the selection's start
constexpr uint16_t EM_EMPTYUNDOBUFFER = 0x041D;
constexpr uint16_t EM_GETFIRSTVISIBLELINE = 0x041E;
constexpr uint16_t EM_SETREADONLY = 0x041F;

// Notifications (the high word of WM_COMMAND's lParam)
constexpr uint16_t EN_SETFOCUS = 0x0100;
constexpr uint16_t EN_KILLFOCUS = 0x0200;
constexpr uint16_t EN_CHANGE = 0x0300;
constexpr uint16_t EN_UPDATE = 0x0400;
constexpr uint16_t EN_ERRSPACE = 0x0500;
constexpr uint16_t EN_MAXTEXT = 0x0501;
constexpr uint16_t EN_HSCROLL = 0x0601;
constexpr uint16_t EN_VSCROLL = 0x0602;

#include "platform/winclip.h"
