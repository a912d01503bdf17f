// The pictures of icons and cursors, and drawing them.
#include "gdi/image.h"

#include <algorithm>
#include <memory>

#include "gdi/raster.h"
#include "platform/driver.h"
#include "gdi/region.h"

namespace emu::gdi {

namespace {

// Each picture is owned by one slot of gImages, and its handle is the slot's index times kStep
// plus kBase, so handles run from 0x6000 to 0x6FFE. createImage fills a slot, image looks it up
// and destroyImage empties it. Both ways of drawing, drawImage on the screen through a clip and
// composePixels on a caller's buffer, settle each pixel with over.
constexpr unsigned kBase = 0x6000;
constexpr unsigned kStep = 2;
constexpr unsigned kMaxImages = 0x0800;
std::vector<std::unique_ptr<Image>> gImages;

// Nothing is blended: a value that is neither opaque nor exactly kInvertPixel leaves the pixel
// below as it was. Inverting 0x00FF8000 gives 0x00007FFF.
uint32_t over(uint32_t picture, uint32_t below) {
    if (opaquePixel(picture)) return picture & 0xFFFFFF;
    if (picture == kInvertPixel) return ~below & 0xFFFFFF;
    return below;
}

}   // namespace

HANDLE createImage(const Image& picture) {
    if (picture.width < 0 || picture.height < 0 ||
        picture.pixels.size() != size_t(picture.width) * size_t(picture.height))
        return 0;
    // The lowest empty slot goes first, so a destroyed picture's handle value is soon given out
    // again for another one.
    size_t i = 0;
    while (i < gImages.size() && gImages[i])
        ++i;
    if (i == gImages.size()) {
        if (gImages.size() >= kMaxImages) return 0;
        gImages.emplace_back();
    }
    gImages[i] = std::make_unique<Image>(picture);
    return static_cast<HANDLE>(kBase + i * kStep);
}

// The pointer holds until the picture is destroyed or the table reset; growth of gImages moves
// only the owning pointers.
const Image* image(HANDLE handle) {
    if (handle < kBase || (handle - kBase) % kStep) return nullptr;
    size_t i = (handle - kBase) / kStep;
    return i < gImages.size() ? gImages[i].get() : nullptr;
}

bool destroyImage(HANDLE handle) {
    if (!image(handle)) return false;
    gImages[(handle - kBase) / kStep].reset();
    return true;
}

void resetImages() { gImages.clear(); }

void drawImage(const Image& picture, int x, int y, const Region& visible) {
    uint32_t* screen = screenBuffer();
    RECT whole = screenRect();
    int stride = whole.right;
    Region clip = visible;
    // The pixel loop has no bounds test of its own, so the clip must lie within the screen.
    clip.intersect(whole);
    for (RECT r : clip.rects()) {
        int left = std::max<int>(r.left, x), right = std::min<int>(r.right, x + picture.width);
        int top = std::max<int>(r.top, y), bottom = std::min<int>(r.bottom, y + picture.height);
        if (left < right && top < bottom)
            markChanged(RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)});
        for (int py = top; py < bottom; ++py)
            for (int px = left; px < right; ++px) {
                uint32_t& d = screen[size_t(py) * stride + px];
                d = over(picture.pixels[size_t(py - y) * picture.width + (px - x)], d);
            }
    }
}

void composeImage(const Image& picture, int x, int y, uint32_t* pixels, int width, int height) {
    composePixels(picture.pixels.data(), picture.width, picture.height, x, y, pixels, width, height);
}

void composePixels(const uint32_t* picture, int pw, int ph, int x, int y, uint32_t* pixels,
                   int width, int height) {
    for (int j = 0; j < ph; ++j) {
        int py = y + j;
        // A picture may hang over any edge: with x = -3 its first three columns are skipped.
        if (py < 0 || py >= height) continue;
        for (int i = 0; i < pw; ++i) {
            int px = x + i;
            if (px < 0 || px >= width) continue;
            uint32_t& d = pixels[size_t(py) * width + px];
            d = over(picture[size_t(j) * pw + i], d);
        }
    }
}

}   // namespace emu::gdi

void emu::composePicture(const CursorPicture& picture, int x, int y, uint32_t* pixels, int width,
                         int height) {
    if (picture.pixels)
        gdi::composePixels(picture.pixels, picture.width, picture.height, x, y, pixels, width, height);
}
