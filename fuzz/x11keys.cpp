// The real keyboard's key codes through the X window's key tables and key
// state, in any order: presses, releases, X's auto-repeat pairs and focus
// changes with any host keymap. Every event the desktop is given is the
// layout's key of that key code; a key is released only while it is down;
// the key state agrees with a plain model after every step; and once the
// window gains the focus with every host key up, nothing is left down.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "keyinput.h"
#include "keymap.h"

namespace {

struct Event {
    emu::LayoutKey key;
    bool down;
    bool repeat;
};

[[noreturn]] void fault() { std::abort(); }

bool sameKey(const emu::LayoutKey& a, const emu::LayoutKey& b) {
    return a.vk == b.vk && a.scanCode == b.scanCode && a.extended == b.extended;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const emu::Layout layout = data[0] & 1 ? emu::Layout::us101 : emu::Layout::jp106;
    std::vector<Event> events;
    x11::KeyInput input(layout, [&](const emu::LayoutKey& k, bool down, bool repeat) {
        events.push_back({k, down, repeat});
    });
    std::bitset<256> model;
    // The desktop's held keys by (scan code, extended): never below zero.
    std::map<std::pair<int, bool>, int> held;
    auto take = [&](const Event& e) {
        int& n = held[{e.key.scanCode, e.key.extended}];
        if (e.down && !e.repeat) ++n;
        if (!e.down && --n < 0) fault();
    };
    // One key code's step: at most one event, the layout's own key.
    auto expectOne = [&](unsigned code, bool down, bool repeat) {
        emu::LayoutKey k{};
        if (!x11::layoutKeyOfKeycode(layout, code, &k)) {
            if (!events.empty()) fault();
            return false;
        }
        // The layout's key carries the key code's own scan code.
        x11::ScanCode sc;
        if (!x11::scanOfKeycode(code, &sc) || sc.code != k.scanCode || sc.extended != k.extended) fault();
        if (events.size() != 1 || !sameKey(events[0].key, k) || events[0].down != down ||
            events[0].repeat != repeat)
            fault();
        take(events[0]);
        return true;
    };
    size_t i = 1;
    while (i + 1 < size) {
        const uint8_t op = data[i] % 4;
        const unsigned code = data[i + 1] | (data[i] & 0x80 ? 0x100u : 0u);   // past 255 too
        i += 2;
        events.clear();
        const bool was = code < 256 && model[code];
        switch (op) {
        case 0:
            input.press(code);
            if (code < 256 && expectOne(code, true, was)) model[code] = true;
            else if (code >= 256 && !events.empty()) fault();
            break;
        case 1:
            input.release(code);
            if (code < 256 && was) {
                model[code] = false;
                expectOne(code, false, false);
            } else if (!events.empty()) {
                fault();
            }
            break;
        case 2:
            input.repeat(code);
            if (code < 256 && expectOne(code, true, was)) model[code] = true;
            else if (code >= 256 && !events.empty()) fault();
            break;
        default: {
            char keymap[32] = {};
            const size_t n = std::min<size_t>(32, size - i);
            std::memcpy(keymap, data + i, n);
            i += n;
            input.focusIn(keymap);
            for (const Event& e : events) take(e);
            for (unsigned k = 8; k < 256; ++k) {
                const bool hostDown = (static_cast<unsigned char>(keymap[k / 8]) >> (k % 8)) & 1;
                emu::LayoutKey lk{};
                if (model[k] && !hostDown) model[k] = false;
                else if (!model[k] && hostDown && x11::isModifierKeycode(k) &&
                         x11::layoutKeyOfKeycode(layout, k, &lk))
                    model[k] = true;
            }
            break;
        }
        }
        for (unsigned k = 0; k < 256; ++k)
            if (input.isDown(k) != model[k]) fault();
    }
    // Every host key up: the window's focus lets every key go.
    events.clear();
    const char none[32] = {};
    input.focusIn(none);
    for (const Event& e : events) take(e);
    if (input.downCount() != 0) fault();
    for (const auto& [key, n] : held)
        if (n != 0) fault();
    return 0;
}
