#include "frontend/png.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "frontend/hostfile.h"
#include "platform/driver.h"

namespace frontend {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void noFlush(png_structp) {}

}   // namespace

bool encodePng(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* out) {
    out->clear();
    if (width <= 0 || height <= 0) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(size_t(width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out->clear();
        return false;
    }
    png_set_write_fn(png, out, appendBytes, noFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Fixed settings, so that the bytes depend on the pixels alone.
    png_set_compression_level(png, 9);
    png_set_compression_strategy(png, 0);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = pixels + size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            row[x * 3] = png_byte(src[x] >> 16);
            row[x * 3 + 1] = png_byte(src[x] >> 8);
            row[x * 3 + 2] = png_byte(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool snapshotPng(const RECT* area, const Overlay* pointer, std::vector<uint8_t>* png,
                 std::string* why) {
    emu::ScreenSize size = emu::screenSize();
    const uint32_t* screen = emu::screenPixels();
    if (!screen || size.width <= 0) {
        *why = "there is no screen";
        return false;
    }
    int left = 0, top = 0, right = size.width, bottom = size.height;
    if (area) {
        left = std::max<int>(left, area->left);
        top = std::max<int>(top, area->top);
        right = std::min<int>(right, area->right);
        bottom = std::min<int>(bottom, area->bottom);
    }
    if (left >= right || top >= bottom) {
        *why = "the area lies outside the screen";
        return false;
    }
    int w = right - left, h = bottom - top;
    std::vector<uint32_t> copy(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        std::copy_n(screen + size_t(top + y) * size.width + left, w, copy.begin() + size_t(y) * w);
    if (pointer) {
        const emu::CursorPicture& p = pointer->picture;
        emu::composePicture(p, pointer->at.x - p.hotX - left, pointer->at.y - p.hotY - top,
                            copy.data(), w, h);
    }
    if (!encodePng(copy.data(), w, h, png)) {
        *why = "the picture cannot be encoded";
        return false;
    }
    return true;
}

bool writeSnapshot(const std::string& path, const RECT* area, const Overlay* pointer,
                   std::string* why) {
    std::vector<uint8_t> png;
    if (!snapshotPng(area, pointer, &png, why)) return false;
    return writeFileWhole(path, png.data(), png.size(), why);
}

}   // namespace frontend
