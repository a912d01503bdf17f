// The desktop's clipboard: one for all programs, holding a global memory
// block per format. A program opens it, empties it to become its owner,
// hands it blocks (which it then owns and frees) and closes it; any program
// that opens it may read the blocks, but never frees them. Included by
// platform/winctl.h.
#pragma once
#include <cstdint>

constexpr uint16_t CF_TEXT = 1;   // code page 932 text ending in NUL
constexpr uint16_t CF_OEMTEXT = 7;
constexpr uint16_t WM_DESTROYCLIPBOARD = 0x0307;   // to the owner whose data goes

// FALSE while another window holds it open.
int16_t OpenClipboard(uint16_t hwnd);
int16_t CloseClipboard();
// Frees every block and makes the window that opened it the owner; FALSE
// unless it is open.
int16_t EmptyClipboard();
// The block now belongs to the clipboard (a block held before for the format
// is freed); answers it, or 0 when the clipboard is not open or the handle
// is not a block.
uint16_t SetClipboardData(uint16_t format, uint16_t hMem);
// The clipboard's own block, to lock and copy; 0 when it is not open or holds
// nothing of the format.
uint16_t GetClipboardData(uint16_t format);
int16_t IsClipboardFormatAvailable(uint16_t format);
int CountClipboardFormats();
uint16_t GetClipboardOwner();
uint16_t GetOpenClipboardWindow();
