// The monitor channel to the host window, and the engine's message box.
#include <cstdio>
#include <cstring>

#include "engine.h"
#include "locallib/kanji.h"

HWND moniterWnd = 0;
int16_t moniterFlg = 0;
char moniterBuf[MONITERBUF_SIZ] = "";

namespace {

// Room kept free in the buffer beyond the text collected.
constexpr size_t kMargin = 10;
constexpr size_t kPieceMax = MONITERBUF_SIZ - kMargin;

void sendPiece(WPARAM endFlg)
{
    // A host that no longer exists answers 0; nothing to do about it.
    SendMessage(moniterWnd, WM_DPMONITER, endFlg, reinterpret_cast<LPARAM>(moniterBuf));
    moniterBuf[0] = '\0';
}

// The longest head of text, at most n bytes, that ends on a character
// boundary, so that no piece splits a double-byte character.
size_t headLen(const char* text, size_t n)
{
    size_t i = 0;
    while (i < n) {
        const size_t w = (isKanjiSJis(static_cast<unsigned char>(text[i])) && text[i + 1] != '\0') ? 2 : 1;
        if (i + w > n)
            break;
        i += w;
    }
    return i;
}

}  // namespace

extern "C" int16_t setMoniterFlg(int16_t flg)
{
    moniterFlg = flg;
    return flg;
}

void moniterOut(const char* text, int16_t endFlg)
{
    // Monitoring off costs nothing and sends nothing, whoever calls.
    if (moniterFlg == 0)
        return;
    if (text == nullptr)
        text = "";
    moniterBuf[MONITERBUF_SIZ - 1] = '\0';
    size_t bufLen = std::strlen(moniterBuf);
    size_t len = std::strlen(text);
    if (bufLen + len + kMargin > MONITERBUF_SIZ && bufLen != 0) {
        sendPiece(0);
        bufLen = 0;
    }
    // A text too long for the buffer alone goes in pieces of its own; the
    // buffer is never written past its end.
    while (len + kMargin > MONITERBUF_SIZ) {
        const size_t n = headLen(text, kPieceMax);
        std::memcpy(moniterBuf, text, n);
        moniterBuf[n] = '\0';
        sendPiece(0);
        text += n;
        len -= n;
    }
    std::memcpy(moniterBuf + bufLen, text, len + 1);
    if (endFlg != 0)
        sendPiece(1);
}

void moniterStr(const char* text) { moniterOut(text, 0); }

void moniterLine(const char* text) { moniterOut(text, 1); }

namespace {

// The boxes of one load: a file with thousands of bad lines, or a load list
// of thousands of missing files, must not ask the person to close a box for
// each. After BOXRUN_MAX boxes the rest are counted and told in one box at
// the end of the load; the monitor still gets every text.
constexpr uint32_t BOXRUN_MAX = 10;
uint16_t boxRunDepth = 0;
uint32_t boxRunShown = 0;
uint32_t boxRunHidden = 0;

}  // namespace

void errMsgBox(const char* text)
{
    if (boxRunDepth != 0) {
        if (moniterFlg)
            moniterLine(text);
        if (boxRunShown >= BOXRUN_MAX) {
            ++boxRunHidden;
            return;
        }
        ++boxRunShown;
    }
    MessageBox(moniterWnd, text, swivellb_txt::TXT_CAPTION, MB_ICONHAND | MB_OK);
}

void beginBoxRun()
{
    if (boxRunDepth++ == 0) {
        boxRunShown = 0;
        boxRunHidden = 0;
    }
}

void endBoxRun()
{
    if (boxRunDepth == 0 || --boxRunDepth != 0)
        return;
    if (boxRunHidden != 0) {
        char text[MONITERBUF_SIZ];
        std::snprintf(text, sizeof text, swivellb_txt::TXT_MORE_ERRORS,
                      static_cast<unsigned long>(boxRunHidden));
        boxRunHidden = 0;
        MessageBox(moniterWnd, text, swivellb_txt::TXT_CAPTION, MB_ICONHAND | MB_OK);
    }
}
