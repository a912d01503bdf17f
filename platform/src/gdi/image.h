// Pictures the display holds: icons and cursors (resources and the system's
// own), drawn by DrawIcon and by the front ends for the pointer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win.h"

namespace emu::gdi {

// Pixel values: alpha 0xFF opaque colour 0x00RRGGBB; alpha 0 transparent;
// kInvertPixel inverts what is below (the I-beam, a cursor's outline).
constexpr uint32_t kInvertPixel = 0x01000000;
inline bool opaquePixel(uint32_t p) { return (p >> 24) == 0xFF; }

struct Image {
    int16_t width = 0;
    int16_t height = 0;
    int16_t hotX = 0;   // cursors: the point that is the pointer's position
    int16_t hotY = 0;
    std::string name;   // IDC_ARROW, IDI_HAND, a resource's name or "#N"
    std::vector<uint32_t> pixels;   // width * height, row-major
};

// A new handle (never 0) for a copy of the picture; 0 when none is free.
HANDLE createImage(const Image& image);
const Image* image(HANDLE handle);   // null for a handle that holds none
bool destroyImage(HANDLE handle);
void resetImages();

// Draws the picture with its top-left at screen x,y, only inside visible.
class Region;
void drawImage(const Image& image, int x, int y, const Region& visible);
// The same on a copy of pixels (width * height, row-major, 0x00RRGGBB), as a
// front end draws the pointer on a snapshot without touching the screen.
void composeImage(const Image& image, int x, int y, uint32_t* pixels, int width, int height);
// The same for bare pixels (pw * ph, row-major).
void composePixels(const uint32_t* picture, int pw, int ph, int x, int y, uint32_t* pixels,
                   int width, int height);

}  // namespace emu::gdi
