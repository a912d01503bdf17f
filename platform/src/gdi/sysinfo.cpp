// The system colours (the Windows 3.1 default scheme) and the system metrics,
// fixed numbers close to Windows 3.1 on VGA, made for the 16-pixel system font.
#include "gdi/dc.h"

namespace {

// Answers what programs ask about the look and measures of the desktop: colours come from a table,
// metrics from a switch. The table is indexed directly by the COLOR_ constants, so its rows must
// stay in their numeric order. Only the metrics built on the screen's size can change at run time;
// they are read from the GDI screen on each call.
const COLORREF kSysColours[] = {
    RGB(192, 192, 192),   // COLOR_SCROLLBAR
    RGB(192, 192, 192),   // COLOR_BACKGROUND
    RGB(0, 0, 128),       // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),   // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),   // COLOR_MENU
    RGB(255, 255, 255),   // COLOR_WINDOW
    RGB(0, 0, 0),         // COLOR_WINDOWFRAME
    RGB(0, 0, 0),         // COLOR_MENUTEXT
    RGB(0, 0, 0),         // COLOR_WINDOWTEXT
    RGB(255, 255, 255),   // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),   // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),   // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),   // COLOR_APPWORKSPACE
    RGB(0, 0, 128),       // COLOR_HIGHLIGHT
    RGB(255, 255, 255),   // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),   // COLOR_BTNFACE
    RGB(128, 128, 128),   // COLOR_BTNSHADOW
    RGB(128, 128, 128),   // COLOR_GRAYTEXT
    RGB(0, 0, 0),         // COLOR_BTNTEXT
    RGB(0, 0, 0),         // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),   // COLOR_BTNHIGHLIGHT
};

// Shared by the caption metric and the full-screen height, so that the two agree.
constexpr int kCaption = 20;

}   // namespace

COLORREF GetSysColor(int index) {
    // The last constant doubles as the table's bound, so a row added after it needs this test
    // changed too. The 0 for a bad index is also black, which a caller cannot tell from a real
    // entry.
    if (index < 0 || index > COLOR_BTNHIGHLIGHT) return 0;
    return kSysColours[index];
}

int GetSystemMetrics(int index) {
    using emu::gdi::screenHeight;
    using emu::gdi::screenWidth;
    switch (index) {
    case SM_CXSCREEN: return screenWidth();
    case SM_CYSCREEN: return screenHeight();
    case SM_CXVSCROLL: return 17;
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER: return 1;
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: return 4;
    case SM_CYDLGFRAME: return 4;
    case SM_CYVTHUMB: return 17;
    case SM_CXHTHUMB: return 17;
    case SM_CXICON: return 32;
    case SM_CYICON: return 32;
    case SM_CXCURSOR: return 32;
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return screenWidth();
    // The height left under a caption: a screen 480 pixels high gives 460.
    case SM_CYFULLSCREEN: return screenHeight() - kCaption;
    case SM_CYKANJIWINDOW: return 0;
    case SM_MOUSEPRESENT: return 1;
    case SM_CYVSCROLL: return 17;
    case SM_CXHSCROLL: return 17;
    case SM_DEBUG: return 0;
    case SM_SWAPBUTTON: return 0;
    case SM_CXMIN: return 100;
    case SM_CYMIN: return 28;
    case SM_CXSIZE: return 18;
    case SM_CYSIZE: return 18;
    case SM_CXFRAME: return 4;
    case SM_CYFRAME: return 4;
    case SM_CXMINTRACK: return 100;
    case SM_CYMINTRACK: return 28;
    case SM_CXDOUBLECLK: return 4;
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING: return 76;
    case SM_CYICONSPACING: return 76;
    case SM_MENUDROPALIGNMENT: return 0;
    case SM_PENWINDOWS: return 0;
    // Agrees with the Shift-JIS character set that GetTextMetrics reports; programs use it to
    // decide whether to expect two-byte characters.
    case SM_DBCSENABLED: return 1;
    // An unknown index gets 0, which is also a valid answer for several metrics above, so it does
    // not signal an error.
    default: return 0;
    }
}
