// The readers of the commands that type, wait, point and picture: type, ime,
// wait, settle, click, mouse, drag, menu, snapshot and timeline.

#include "script_internal.h"

namespace sim::script {

// Reads the commands that act on the desktop as a user would, or picture it, storing their checked
// tokens in the Command without running anything. click, mouse and drag share parsePointer and are
// told apart there by c->op, which parseLine sets before it calls a reader. Quoted strings and
// bare words are kept distinct, which lets parseMenu tell an item from an option.
bool parseType(LineParser& p, Command* c) {
    if (!p.want(2) || !p.quoted(1, "the text")) return false;
    for (char ch : p.text(1)) {
        unsigned char u = static_cast<unsigned char>(ch);
        // Below 0x20 only the newline passes, so a tab is refused.
        if (u >= 0x80 || (u < 0x20 && ch != '\n'))
            return p.fail("type takes ASCII text (use ime commit for other text)");
    }
    c->text = p.text(1);
    return true;
}

bool parseIme(LineParser& p, Command* c) {
    if (p.count() < 2 || p.tok[1].quoted) return p.bad();
    if (sameWord(p.text(1), "open") || sameWord(p.text(1), "close")) {
        c->word = sameWord(p.text(1), "open") ? "open" : "close";
        return p.want(2);
    }
    if (sameWord(p.text(1), "commit")) {
        c->word = "commit";
        if (!p.want(3) || !p.quoted(2, "the text")) return false;
        c->text = p.text(2);
        return true;
    }
    return p.bad();
}

bool parseWait(LineParser& p, Command* c) {
    if (!p.want(2)) return false;
    if (p.tok[1].quoted || !readSeconds(p.text(1), &c->number))
        return p.fail("wait takes seconds, e.g. 1.5 (at most 3600)");
    return true;
}

bool parseSettle(LineParser& p, Command*) { return p.want(1); }

// click, mouse and drag: a target and its points, then the button's words.
bool parsePointer(LineParser& p, Command* c) {
    // at is the target's place: 1, or 2 for mouse, whose down, up or move comes first.
    size_t at = 1;
    if (c->op == Op::Mouse) {
        if (p.count() < 2 || p.tok[1].quoted) return p.bad();
        for (const char* w : {"down", "up", "move"})
            if (sameWord(p.text(1), w)) c->word = w;
        if (c->word.empty()) return p.bad();
        at = 2;
    }
    size_t points = c->op == Op::Drag ? 2 : 1;
    // The least count is the words up to the target plus two numbers a point: 4 for click, 5 for
    // mouse, 6 for drag.
    if (p.count() < at + 1 + 2 * points) return p.bad();
    if (!p.word(at, "the target") || !readWindowTarget(p.text(at), &c->target, p.why)) return false;
    // The zeros leave c->to at 0,0 for click and mouse, which read one point.
    int16_t v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < 2 * points; ++i)
        if (p.tok[at + 1 + i].quoted || !readCoord(p.text(at + 1 + i), &v[i]))
            return p.fail("\"" + p.text(at + 1 + i) + "\" is not a pixel coordinate");
    c->from = POINT{v[0], v[1]};
    c->to = POINT{v[2], v[3]};
    for (size_t i = at + 1 + 2 * points; i < p.count(); ++i) {
        // drag takes no words here, mouse only right. A word given twice fails its test and ends
        // in bad.
        bool known = c->op != Op::Drag;
        if (known && p.isWord(i, "right") && !c->right) c->right = true;
        else if (known && c->op == Op::Click && p.isWord(i, "double") && !c->twice) c->twice = true;
        else if (known && c->op == Op::Click && p.isWord(i, "quick") && !c->quick) c->quick = true;
        else return p.bad();
    }
    return true;
}

bool parseMenu(LineParser& p, Command* c) {
    size_t end = p.count();
    // Items must be quoted, so a bare last word is an option. Only one is taken off: with keys
    // open, open goes and keys is then refused as an item.
    if (end > 2 && p.isWord(end - 1, "keys")) {
        c->keys = true;
        --end;
    } else if (end > 2 && p.isWord(end - 1, "open")) {
        c->word = "open";
        --end;
    }
    if (end < 3 || !p.word(1, "the program")) return p.bad();
    for (size_t i = 2; i < end; ++i) {
        if (!p.tok[i].quoted)
            return p.fail("the items are named by their texts in quotes; " + std::string(p.usage));
        if (p.text(i).empty()) return p.fail("an item's text is empty");
        c->lines.push_back(p.text(i));
    }
    return parseTarget(p, 1, false, false, c);
}

bool parseSnapshot(LineParser& p, Command* c) {
    if (!p.wantRange(2, 3)) return false;
    if (p.count() == 3) {
        if (!p.word(2, "the target") || !readWindowTarget(p.text(2), &c->target, p.why)) return false;
        // Naming the screen gives the same as naming no target.
        c->hasTarget = !c->target.screen;
    }
    c->path = p.text(1);
    if (c->path.empty()) return p.fail("the snapshot's file name must not be empty");
    return true;
}

bool parseTimeline(LineParser& p, Command* c) {
    if (p.count() < 2) return p.bad();
    if (p.text(1).empty()) return p.fail("the picture's file name is empty");
    c->path = p.text(1);
    for (size_t i = 2; i < p.count(); ++i) {
        // Only the program's name is kept. Whether it can be found is settled in Runner::timeline;
        // with none named, Runner::recording takes every program.
        Target t;
        if (!p.word(i, "the program") || !readTarget(p.text(i), false, false, &t, p.why)) return false;
        c->programs.push_back(t.program);
    }
    return true;
}

}  // namespace sim::script
