// Pens, brushes, the font and display contexts: their handles, the stock
// objects, selecting and deleting.
#include "gdi/objects.h"

#include <memory>

#include "gdi/dc.h"
#include "gdi/raster.h"

namespace emu::gdi {

namespace {

// Pens, brushes, the font and contexts share one table, gSlots, where a slot's Kind says what it
// holds and its index gives the handle; the typed lookups give null for a handle of another kind.
// resetObjects has to run before contexts are made, as it creates the stock objects they start
// with. Contexts hold their selected objects only as handles, so DeleteObject searches the
// contexts before it frees a slot.
enum class Kind : uint8_t { Free, Pen, Brush, Font, DC };

// The DC sits behind a pointer, so a DC* survives growth of gSlots; a Pen* or Brush* points into
// the vector and may dangle after the next allocation. The unique_ptr also makes a slot move-only.
struct Slot {
    Kind kind = Kind::Free;
    bool stock = false;
    Pen pen;
    Brush brush;
    std::unique_ptr<DC> dc;
};

constexpr unsigned kBase = 0x0400;
constexpr unsigned kStep = 2;
// That is 1536 slots for all kinds together, well below the picture handles at 0x6000.
constexpr unsigned kMaxSlots = (0x1000 - kBase) / kStep;   // 0x0400..0x0FFE

std::vector<Slot> gSlots;
// Indexed by the stock constants; an index resetObjects does not fill stays 0.
HGDIOBJ gStock[SYSTEM_FIXED_FONT + 1] = {};

HGDIOBJ handleOf(size_t i) { return static_cast<HGDIOBJ>(kBase + i * kStep); }

Slot* slotOf(HGDIOBJ h) {
    // 0x0406 is slot 3, while 0x0405 falls between two handles and is refused.
    if (h < kBase || (h - kBase) % kStep) return nullptr;
    size_t i = (h - kBase) / kStep;
    if (i >= gSlots.size() || gSlots[i].kind == Kind::Free) return nullptr;
    return &gSlots[i];
}

// Freed slots are reused from the lowest index before the table grows; 0 means it is full.
HGDIOBJ allocate(Slot s) {
    for (size_t i = 0; i < gSlots.size(); ++i) {
        if (gSlots[i].kind == Kind::Free) {
            gSlots[i] = std::move(s);
            return handleOf(i);
        }
    }
    if (gSlots.size() >= kMaxSlots) return 0;
    gSlots.push_back(std::move(s));
    return handleOf(gSlots.size() - 1);
}

HGDIOBJ makePen(int style, int width, COLORREF colour, bool stock = false) {
    Slot s;
    s.kind = Kind::Pen;
    s.stock = stock;
    s.pen = Pen{style, width < 1 ? 1 : width, colour & 0xFFFFFF};
    return allocate(std::move(s));
}

HGDIOBJ makeBrush(bool hollow, COLORREF colour, bool stock = false) {
    Slot s;
    s.kind = Kind::Brush;
    s.stock = stock;
    s.brush = Brush{hollow, colour & 0xFFFFFF};
    return allocate(std::move(s));
}

bool selectedAnywhere(HGDIOBJ h) {
    for (const Slot& s : gSlots) {
        if (s.kind != Kind::DC) continue;
        auto holds = [h](const DCState& st) {
            return st.pen == h || st.brush == h || st.font == h;
        };
        if (holds(s.dc->state)) return true;
        // Saved states count as well, since RestoreDC would bring their handles back into use.
        for (const DCState& st : s.dc->saved)
            if (holds(st)) return true;
    }
    return false;
}

}   // namespace

void resetObjects() {
    // This destroys the contexts too, so DC pointers and handles from before must not be kept. The
    // stock objects then fill the table from its start, WHITE_BRUSH at 0x0400.
    gSlots.clear();
    for (HGDIOBJ& h : gStock)
        h = 0;
    gStock[WHITE_BRUSH] = makeBrush(false, RGB(255, 255, 255), true);
    gStock[LTGRAY_BRUSH] = makeBrush(false, RGB(192, 192, 192), true);
    gStock[GRAY_BRUSH] = makeBrush(false, RGB(128, 128, 128), true);
    gStock[DKGRAY_BRUSH] = makeBrush(false, RGB(64, 64, 64), true);
    gStock[BLACK_BRUSH] = makeBrush(false, RGB(0, 0, 0), true);
    gStock[NULL_BRUSH] = makeBrush(true, 0, true);
    gStock[WHITE_PEN] = makePen(PS_SOLID, 1, RGB(255, 255, 255), true);
    gStock[BLACK_PEN] = makePen(PS_SOLID, 1, RGB(0, 0, 0), true);
    gStock[NULL_PEN] = makePen(PS_NULL, 1, 0, true);
    // One font: every stock font is the system font.
    Slot font;
    font.kind = Kind::Font;
    font.stock = true;
    HGDIOBJ system = allocate(std::move(font));
    for (int i : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT,
                  SYSTEM_FIXED_FONT})
        gStock[i] = system;
}

DCState defaultDCState() {
    DCState s;
    s.pen = gStock[BLACK_PEN];
    s.brush = gStock[WHITE_BRUSH];
    s.font = gStock[SYSTEM_FONT];
    return s;
}

DC* dcOf(HDC hdc) {
    Slot* s = slotOf(hdc);
    return s && s->kind == Kind::DC ? s->dc.get() : nullptr;
}

const Pen* penOf(HGDIOBJ h) {
    Slot* s = slotOf(h);
    return s && s->kind == Kind::Pen ? &s->pen : nullptr;
}

const Brush* brushOf(HGDIOBJ h) {
    Slot* s = slotOf(h);
    return s && s->kind == Kind::Brush ? &s->brush : nullptr;
}

bool isFont(HGDIOBJ h) {
    Slot* s = slotOf(h);
    return s && s->kind == Kind::Font;
}

// Contexts are counted along with pens and brushes; stock objects are not.
int liveObjectCount() {
    int n = 0;
    for (const Slot& s : gSlots)
        n += s.kind != Kind::Free && !s.stock;
    return n;
}

// ---- the contexts USER hands out ----

HDC createDisplayDC() {
    Slot s;
    s.kind = Kind::DC;
    s.dc = std::make_unique<DC>();
    s.dc->state = defaultDCState();
    return allocate(std::move(s));
}

void setDCGeometry(HDC hdc, POINT origin, const Region& visible) {
    DC* dc = dcOf(hdc);
    if (!dc) return;
    dc->origin = origin;
    dc->visible = visible;
    // Glyph drawing writes to the screen buffer with no test but the clip, so the visible region
    // must stay on the screen.
    dc->visible.intersect(screenRect());
}

// Origin and visible region are kept; only setDCGeometry changes those.
void resetDCState(HDC hdc) {
    if (DC* dc = dcOf(hdc)) {
        dc->state = defaultDCState();
        dc->saved.clear();
    }
}

void deleteDisplayDC(HDC hdc) {
    // The empty slot frees the DC, and objects selected only there can then be deleted.
    if (dcOf(hdc)) *slotOf(hdc) = Slot{};
}

bool isDisplayDC(HDC hdc) { return dcOf(hdc) != nullptr; }

}   // namespace emu::gdi

using namespace emu::gdi;

HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index > SYSTEM_FIXED_FONT) return 0;
    return gStock[index];
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return 0;
    return makePen(style, width, colour);
}

HBRUSH CreateSolidBrush(COLORREF colour) { return makeBrush(false, colour); }

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DC* dc = dcOf(hdc);
    if (!dc) return 0;
    // The object's kind picks the field to replace; a context's handle or a freed one matches none
    // and changes nothing.
    HGDIOBJ* field = penOf(object)     ? &dc->state.pen
                     : brushOf(object) ? &dc->state.brush
                     : isFont(object)  ? &dc->state.font
                                       : nullptr;
    if (!field) return 0;
    HGDIOBJ previous = *field;
    *field = object;
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    Slot* s = slotOf(object);
    if (!s || s->kind == Kind::DC) return FALSE;
    // Reported as deleted but kept, because gStock and new contexts go on using the handle.
    if (s->stock) return TRUE;
    // The caller must first select something else in its place.
    if (selectedAnywhere(object)) return FALSE;
    *s = Slot{};
    return TRUE;
}
