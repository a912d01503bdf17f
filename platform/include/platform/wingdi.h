// GDI of the emulated Windows 3.1: display contexts, drawing objects, text.
// Included by platform/win.h; the handle types are 16 bits like every handle.
#pragma once
#include <cstdint>

using HDC = uint16_t;
using HGDIOBJ = uint16_t;
using HPEN = uint16_t;
using HFONT = uint16_t;
using HBITMAP = uint16_t;
using HRGN = uint16_t;
using COLORREF = uint32_t;   // 0x00BBGGRR

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr uint8_t GetRValue(COLORREF c) { return uint8_t(c); }
constexpr uint8_t GetGValue(COLORREF c) { return uint8_t(c >> 8); }
constexpr uint8_t GetBValue(COLORREF c) { return uint8_t(c >> 16); }
