// The input a person gives: keys, typed text, the mouse and menu choices.

#include "runner_internal.h"

#include <algorithm>
#include <cstdlib>

#include "cp932.h"
#include "menus.h"
#include "platform/driverres.h"

namespace sim::runner {

// Turns a script's keys, text, mouse actions and menu choices into emulated input. down, up and
// mouseAt each give one event, run the desktop until idle and call observe, so programs have dealt
// with an event before the next comes and the recorder sees the engine's timer after it. press,
// type, pointer and the keyboard way through menu are built on them. vkOf refuses a character that
// needs shift, because press holds down only the modifiers the script names.
bool Runner::vkOf(const Command& c, const Key& k, WORD* vk) {
    if (k.vk) {
        *vk = k.vk;
        return true;
    }
    emu::LayoutKey lk{};
    BYTE shift = 0;
    if (!emu::keyForChar(static_cast<BYTE>(k.ch), &lk, &shift))
        return wrong(c, "no key types \"" + k.name + "\" on this layout");
    if (shift != 0)
        return wrong(c, "\"" + k.name + "\" is not typed by a key alone on this layout");
    *vk = lk.vk;
    return true;
}

void Runner::down(WORD vk) {
    emu::keyDown(vk);
    // Recorded before the desktop runs, so the time noted is the key's own and not that of the
    // programs' reaction.
    recorder_.keyDown(vk, emu::now());
    emu::runUntilIdle();
    observe();
}

void Runner::up(WORD vk) {
    emu::keyUp(vk);
    recorder_.keyUp(vk, emu::now());
    emu::runUntilIdle();
    observe();
}

// The engine's pause, seen as its timer (the only one on this desktop).
void Runner::observe() {
    uint32_t due = 0;
    bool pending = emu::nextTimer(&due);
    recorder_.observe(emu::now(), pending, due);
}

bool Runner::press(const Command& c, const Chord& ch) {
    std::vector<WORD> mods;
    for (const Key& m : ch.mods) mods.push_back(m.vk);
    WORD vk = 0;
    // Looked up before any key goes down, so a failure leaves no modifier held.
    if (!vkOf(c, ch.key, &vk)) return false;
    for (WORD m : mods) down(m);
    down(vk);
    up(vk);
    // Modifiers come up in reverse: Ctrl+Shift+A goes down as Ctrl, Shift, A and comes up as A,
    // Shift, Ctrl.
    for (auto it = mods.rbegin(); it != mods.rend(); ++it) up(*it);
    return true;
}

bool Runner::type(const Command& c) {
    for (char ch : c.text) {
        emu::LayoutKey lk{};
        BYTE shift = 0;
        // A line end is typed as the Enter key's character. Text ahead of a character no key types
        // has already been typed when the command fails.
        if (!emu::keyForChar(ch == '\n' ? '\r' : static_cast<BYTE>(ch), &lk, &shift))
            return wrong(c, std::string("no key types \"") + ch + "\" on this layout");
        std::vector<WORD> mods;
        // shift is a set of bits: 1 Shift, 2 Ctrl, 4 Alt. A value of 6 holds Ctrl, then Alt,
        // around the key.
        if (shift & 2) mods.push_back(VK_CONTROL);
        if (shift & 1) mods.push_back(VK_SHIFT);
        if (shift & 4) mods.push_back(VK_MENU);
        for (WORD m : mods) down(m);
        down(lk.vk);
        up(lk.vk);
        for (auto it = mods.rbegin(); it != mods.rend(); ++it) up(*it);
    }
    return true;
}

void Runner::mouseAt(POINT pt, int what, bool left) {
    // what is 0 for a move, 1 for a press and 2 for a release; left has no part in a move.
    if (what == 0) emu::mouseMove(pt);
    else emu::mouseButton(pt, left, what == 1);
    emu::runUntilIdle();
    observe();
}

bool Runner::pointer(const Command& c) {
    HWND h;
    POINT o;
    if (!pointTarget(c, &h, &o)) return false;
    auto at = [&](POINT p) {
        return POINT{static_cast<int16_t>(p.x + o.x), static_cast<int16_t>(p.y + o.y)};
    };
    POINT a = at(c.from), b = at(c.to);
    bool left = !c.right;
    // Read so that the move ahead of a click or drag is left out when the pointer is already
    // there.
    POINT now{};
    GetCursorPos(&now);
    if (c.op == Op::Mouse) {
        mouseAt(a, c.word == "move" ? 0 : c.word == "down" ? 1 : 2, left);
        return true;
    }
    // A person moves the pointer there first.
    if (now.x != a.x || now.y != a.y) mouseAt(a, 0, left);
    if (c.op == Op::Click && c.quick) {
        // A hand quicker than the program: both events wait in the queue
        // before the press is handled.
        for (int i = 0; i < (c.twice ? 2 : 1); ++i) {
            // No run between the events: a quick double click queues all four.
            emu::mouseButton(a, left, true);
            emu::mouseButton(a, left, false);
        }
        emu::runUntilIdle();
        observe();
        return true;
    }
    mouseAt(a, 1, left);
    if (c.op == Op::Click) {
        mouseAt(a, 2, left);
        if (c.twice) {
            mouseAt(a, 1, left);
            mouseAt(a, 2, left);
        }
        return true;
    }
    int dx = b.x - a.x, dy = b.y - a.y;
    // One step for every 8 pixels of the longer side, rounded up. A drag by 20,5 takes (20 + 7) /
    // 8 = 3 steps, at 6,1 then 13,3 then 20,5, so the last lands on the end point. Without any
    // distance there are no steps, just press and release.
    int steps = (std::max(std::abs(dx), std::abs(dy)) + 7) / 8;
    for (int i = 1; i <= steps; ++i)
        mouseAt(POINT{static_cast<int16_t>(a.x + dx * i / steps),
                      static_cast<int16_t>(a.y + dy * i / steps)},
                0, left);
    mouseAt(b, 2, left);
    return true;
}

void Runner::clickAt(const RECT& r) {
    // Aims at the middle of the item: edges 10 and 50 give 30.
    POINT pt{static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
    emu::mouseMove(pt);
    emu::runUntilIdle();
    emu::mouseButton(pt, true, true);
    emu::runUntilIdle();
    emu::mouseButton(pt, true, false);
    emu::runUntilIdle();
    observe();
}

// The choice as a person makes it: a click on the bar's item, then on each
// popup's; or Alt with the bar item's mnemonic, then each item's mnemonic.
bool Runner::menu(const Command& c) {
    Program* p = program(c, c.target.program);
    if (!p) return false;
    HMENU bar = GetMenu(p->main);
    if (!bar) return wrong(c, p->name + " has no menu bar");
    std::vector<std::string> texts;
    for (const std::string& t : c.lines) {
        std::string s;
        if (!toCp932(c, t, &s)) return false;
        texts.push_back(s);
    }
    std::vector<int> at;
    std::string why;
    const bool open = c.word == "open";
    // The texts are compared in CP932, the programs' own code page, and the reason comes back in
    // it too.
    if (!findMenuPath(bar, texts, &at, &why, open)) return wrong(c, p->name + ": " + cp932ToUtf8(why));
    if (c.keys) {
        // All mnemonics are found before Alt goes down, so a missing one opens no menu and leaves
        // no key held.
        std::vector<WORD> vks;
        HMENU m = bar;
        for (size_t k = 0; k < at.size(); ++k) {
            char ch = menuMnemonic(m, at[k]);
            emu::LayoutKey lk{};
            BYTE shift = 0;
            if (!ch || !emu::keyForChar(static_cast<BYTE>(ch), &lk, &shift))
                return wrong(c, p->name + ": \"" + c.lines[k] + "\" has no mnemonic a key types");
            vks.push_back(lk.vk);
            m = GetSubMenu(m, at[k]);
        }
        // Alt is held for the bar's item only; the popups' mnemonics are typed alone.
        down(VK_MENU);
        down(vks[0]);
        up(vks[0]);
        up(VK_MENU);
        for (size_t k = 1; k < vks.size(); ++k) {
            down(vks[k]);
            up(vks[k]);
        }
        return true;
    }
    emu::MenuOnScreen onBar = emu::menuBarOnScreen(p->main);
    clickAt(onBar.items[static_cast<size_t>(at[0])]);
    for (size_t k = 1; k < at.size(); ++k) {
        // Asked anew for each level, since each click may open a further popup. The item at level
        // k lies in popup k - 1, so level 2 needs two popups open.
        std::vector<emu::MenuOnScreen> open = emu::openMenus();
        if (open.size() < k)
            return wrong(c, p->name + ": the popup of \"" + c.lines[k - 1] + "\" did not open");
        clickAt(open[k - 1].items[static_cast<size_t>(at[k])]);
    }
    return true;
}

}  // namespace sim::runner
