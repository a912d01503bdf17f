/*
 * Turns a recording into a PNG file by laying it out, drawing it with the system font, encoding
 * the pixels and writing the bytes, each step feeding the next. A failure to encode or write ends
 * in false.
 */
#include "timeline_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "frontend/hostfile.h"
#include "frontend/png.h"
#include "platform/driver.h"
#include "timeline.h"

namespace sim {
namespace {

// Adapts the emulator's font lookup to the GlyphLookup that drawScene takes. The row pointer is
// passed on without copying the bitmap.
bool systemFontGlyph(const char* bytes, int count, Glyph* g) {
    emu::FontGlyph f;
    if (!emu::systemFontGlyph(bytes, count, &f)) return false;
    *g = {f.width, f.rows};
    return true;
}

}  // namespace

bool writeTimeline(const std::string& path, const Recording& recording, std::string* why) {
    const Scene scene = layoutTimeline(recording);
    const std::vector<uint32_t> pixels = drawScene(scene, systemFontGlyph);
    std::vector<uint8_t> png;
    if (!frontend::encodePng(pixels.data(), scene.width, scene.height, &png)) {
        *why = "the timeline cannot be encoded as PNG";
        return false;
    }
    return frontend::writeFileWhole(path, png.data(), png.size(), why);
}

}  // namespace sim
