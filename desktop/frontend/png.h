// Snapshots of the emulated screen as PNG files: the whole screen or a part
// of it, with the pointer drawn on the copy if wanted. The same pixels give
// the same bytes: fixed compression settings and no time or text chunks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/driver.h"
#include "platform/win.h"

namespace frontend {

// pixels: width * height, row-major, 0x00RRGGBB. False when libpng fails.
bool encodePng(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* png);

// A picture drawn with its hot spot at a screen point (the pointer).
struct Overlay {
    emu::CursorPicture picture;
    POINT at{0, 0};
};

// The screen inside area (null: all of it), cut to the screen; false with the
// reason when nothing of it lies on the screen.
bool snapshotPng(const RECT* area, const Overlay* pointer, std::vector<uint8_t>* png,
                 std::string* why);
// The same written to a host file, whole or not at all (a temporary file
// renamed over it).
bool writeSnapshot(const std::string& path, const RECT* area, const Overlay* pointer,
                   std::string* why);

}   // namespace frontend
