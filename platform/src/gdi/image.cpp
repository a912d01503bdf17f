// The pictures the display holds, behind 16-bit handles.
#include "gdi/image.h"

#include <memory>

namespace emu::gdi {
namespace {

constexpr HANDLE kFirstImage = 0x6000;
constexpr size_t kMaxImages = 2048;
std::vector<std::unique_ptr<Image>> gImages;  // handle = kFirstImage + 4 * slot

}  // namespace

HANDLE createImage(const Image& image) {
    size_t slot = 0;
    while (slot < gImages.size() && gImages[slot]) ++slot;
    if (slot >= kMaxImages) return 0;
    if (slot == gImages.size()) gImages.emplace_back();
    gImages[slot] = std::make_unique<Image>(image);
    return static_cast<HANDLE>(kFirstImage + 4 * slot);
}

const Image* image(HANDLE handle) {
    if (handle < kFirstImage || (handle - kFirstImage) % 4) return nullptr;
    size_t slot = (handle - kFirstImage) / 4;
    return slot < gImages.size() ? gImages[slot].get() : nullptr;
}

bool destroyImage(HANDLE handle) {
    if (!image(handle)) return false;
    gImages[(handle - kFirstImage) / 4].reset();
    return true;
}

void resetImages() { gImages.clear(); }

}  // namespace emu::gdi
