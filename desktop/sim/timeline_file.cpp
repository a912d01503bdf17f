#include "timeline_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "frontend/hostfile.h"
#include "frontend/png.h"
#include "gdi/fontdata.h"
#include "timeline.h"

namespace sim {
namespace {

namespace fd = emu::gdi::fontdata;

bool systemFontGlyph(const char* bytes, int count, Glyph* g) {
    const auto lead = static_cast<uint8_t>(bytes[0]);
    if (count == 1) {
        if (!fd::kSingleHas[lead]) return false;
        *g = {8, &fd::kSingle[lead * 16]};
        return true;
    }
    const auto trail = static_cast<uint8_t>(bytes[1]);
    if (trail < 0x40 || trail > 0xFC) return false;
    const int leadIndex = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
    if (leadIndex < 0 || leadIndex >= fd::kLeads) return false;
    const uint16_t n = fd::kDoubleIndex[leadIndex * fd::kTrails + (trail - 0x40)];
    if (n == 0) return false;
    *g = {16, &fd::kDouble[static_cast<size_t>(n - 1) * 32]};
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
