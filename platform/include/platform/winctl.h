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
