// The readers of the commands with options of their own: start, engine,
// the keys of press and its kin, show and expect.

#include "script_internal.h"

#include "keys.h"

namespace sim::script {

// Checks one line's tokens and stores them in a Command. parseLine calls these readers with c->op
// already set; the token count is tested before a token past the first is touched, c->word records
// which form matched where there are several, and the first thing wrong ends the reading with
// false and the reason. A false return may leave the command half filled, and parseScript then
// drops it. press, down, up and repeat share parseKeys, while the target words of show and expect
// go to readTarget or readWindowTarget.
bool parseStart(LineParser& p, Command* c) {
    const char* usage = p.usage;
    if (p.count() < 2) return p.fail(std::string("usage: ") + usage);
    if (!p.word(1, "the module path")) return false;
    c->path = p.tok[1].text;
    if (programName(c->path).empty())
        return p.fail("\"" + c->path + "\" has no file name");
    // Options come in pairs, name at i and value at i + 1: with class "X" peek 3 after the path, i
    // is 2, then 4. A name without a value gets the usage.
    for (size_t i = 2; i < p.count(); i += 2) {
        const Token& opt = p.tok[i];
        if (opt.quoted || i + 1 >= p.count()) return p.fail(std::string("usage: ") + usage);
        const Token& val = p.tok[i + 1];
        if (sameWord(opt.text, "class")) {
            // hasClass marks the option as seen; menu can use its own string for that, since an
            // empty name is refused.
            if (c->hasClass) return p.fail("the class is given twice");
            if (!p.quoted(i + 1, "the class name")) return false;
            if (val.text.empty()) return p.fail("the class name is empty");
            c->className = val.text;
            c->hasClass = true;
        } else if (sameWord(opt.text, "child")) {
            // child and control may be repeated; they gather in the order written.
            if (!p.quoted(i + 1, "the child's class name")) return false;
            if (val.text.empty()) return p.fail("the child's class name is empty");
            c->children.push_back(val.text);
        } else if (sameWord(opt.text, "control")) {
            if (!p.quoted(i + 1, "the control")) return false;
            // Only a check: the text is stored whole, not in parts.
            if (!readControlSpec(val.text, p.why)) return false;
            c->controls.push_back(val.text);
        } else if (sameWord(opt.text, "peek")) {
            long n = 0;
            // -1 stands for not given, so peek 0 counts as given and a second peek after it is
            // refused.
            if (c->peek >= 0) return p.fail("peek is given twice");
            if (val.quoted || !readNumber(val.text, 0, 100, &n))
                return p.fail("peek takes a count from 0 to 100");
            c->peek = static_cast<int>(n);
        } else if (sameWord(opt.text, "menu")) {
            if (!c->menu.empty()) return p.fail("the menu is given twice");
            if (!p.quoted(i + 1, "the menu's name")) return false;
            if (val.text.empty()) return p.fail("the menu's name is empty");
            c->menu = val.text;
        } else {
            return p.fail("\"" + opt.text + "\" is not an option of start (class, child, control, peek, menu)");
        }
    }
    return true;
}

bool parseEngine(LineParser& p, Command* c) {
    const char* usage = p.usage;
    if (p.count() < 2 || p.tok[1].quoted) return p.fail(std::string("usage: ") + usage);
    std::string w = p.tok[1].text;
    for (const char* plain : {"start", "stop", "reload", "clear", "list", "dir"}) {
        if (sameWord(w, plain)) {
            // The spelling of the list is stored rather than the script's, so later code can
            // compare word exactly.
            c->word = plain;
            if (p.count() != 2) return p.fail(std::string("engine ") + plain + " takes nothing more");
            return true;
        }
    }
    if (sameWord(w, "add")) {
        c->word = "add";
        if (!p.want(3, "engine add PATH")) return false;
        c->path = p.tok[2].text;
        return true;
    }
    if (sameWord(w, "activate")) {
        c->word = "activate";
        if (!p.wantRange(3, 4, "engine activate N [FLAG]")) return false;
        if (p.tok[2].quoted || !readNumber(p.tok[2].text, 0, 65535, &c->number))
            return p.fail("engine activate takes a record number");
        // Stays 1 when no flag is written.
        long flag = 1;
        if (p.count() == 4) {
            std::string f = p.tok[3].text;
            // The sign is taken off first, and the magnitude may reach 32768 for the sake of
            // -32768; without a sign the limit is 32767. So 32768 is refused and -32768 passes.
            bool neg = !f.empty() && f[0] == '-';
            if (p.tok[3].quoted || !readNumber(neg ? f.substr(1) : f, 0, 32768, &flag) ||
                (!neg && flag > 32767))
                return p.fail("the flag is a 16-bit number");
            if (neg) flag = -flag;
        }
        c->flag = flag;
        return true;
    }
    if (sameWord(w, "monitor")) {
        c->word = "monitor";
        if (!p.want(3, "engine monitor on|off")) return false;
        if (sameWord(p.tok[2].text, "on")) c->number = 1;
        else if (sameWord(p.tok[2].text, "off")) c->number = 0;
        else return p.fail("usage: engine monitor on|off");
        return true;
    }
    return p.fail("\"" + w + "\" is not an engine command; " + usage);
}

// Reads the tokens from from up to but not including to, adding a Chord for each. With chords
// false a key with modifiers is refused, so down, up and repeat get a single plain key.
bool parseKeys(LineParser& p, Command* c, size_t from, size_t to, bool chords) {
    for (size_t i = from; i < to; ++i) {
        if (p.tok[i].quoted) return p.fail("keys are written without quotes");
        Chord ch;
        if (!parseChord(p.tok[i].text, &ch, p.why)) return false;
        if (!chords && !ch.mods.empty())
            return p.fail("\"" + p.tok[i].text + "\": name one key here, not a chord");
        c->chords.push_back(ch);
    }
    return true;
}

bool parsePress(LineParser& p, Command* c) {
    // Needed because parseKeys succeeds on an empty range, so a press without keys would pass.
    if (p.count() < 2) return p.bad();
    return parseKeys(p, c, 1, p.count(), true);
}

bool parseDownUp(LineParser& p, Command* c) {
    if (!p.want(2)) return false;
    return parseKeys(p, c, 1, 2, false);
}

bool parseRepeat(LineParser& p, Command* c) {
    if (!p.want(3)) return false;
    if (!parseKeys(p, c, 1, 2, false)) return false;
    // want(3) has made sure of token 2, the count; the range 1 to 2 above covers just the key.
    if (p.tok[2].quoted || !readNumber(p.text(2), 1, 1000, &c->number))
        return p.fail("repeat takes a count from 1 to 1000");
    return true;
}

bool parseShow(LineParser& p, Command* c) {
    const char* usage = p.usage;
    if (p.count() < 2 || p.tok[1].quoted) return p.fail(std::string("usage: ") + usage);
    std::string w = p.tok[1].text;
    // More than three tokens can only be the keys form: show received P keys times has five and
    // sets both keys and times. With three, the plain form below takes it.
    if (sameWord(w, "received") && p.count() > 3) {
        c->word = "received";
        if (!p.wantRange(4, 5, usage) || !p.word(2, "the program")) return false;
        if (p.tok[3].quoted || !sameWord(p.tok[3].text, "keys") ||
            (p.count() == 5 && (p.tok[4].quoted || !sameWord(p.tok[4].text, "times"))))
            return p.fail(std::string("usage: ") + usage);
        c->keys = true;
        c->times = p.count() == 5;
        return readTarget(p.tok[2].text, false, false, &c->target, p.why);
    }
    if (sameWord(w, "received") || sameWord(w, "text") || sameWord(w, "caret")) {
        c->word = sameWord(w, "text") ? "text" : sameWord(w, "caret") ? "caret" : "received";
        if (!p.want(3, usage) || !p.word(2, "the program")) return false;
        return readTarget(p.tok[2].text, false, false, &c->target, p.why);
    }
    if (sameWord(w, "menu")) {
        c->word = "menu";
        if (!p.want(3, usage) || !p.word(2, "the program")) return false;
        return readTarget(p.tok[2].text, false, false, &c->target, p.why);
    }
    if (sameWord(w, "windows")) {
        c->word = "windows";
        // Without a program the target keeps its defaults, with an empty name. visible is looked
        // for only in the fourth place, so show windows visible reads it as a program.
        if (!p.wantRange(2, 4, usage)) return false;
        if (p.count() >= 3 &&
            (!p.word(2, "the program") || !readTarget(p.tok[2].text, false, false, &c->target, p.why)))
            return false;
        if (p.count() == 4) {
            if (!sameWord(p.tok[3].text, "visible")) return p.fail("after the program only \"visible\" may follow");
            c->visibleOnly = true;
        }
        return true;
    }
    if (sameWord(w, "control")) {
        c->word = "control";
        if (!p.want(3, usage) || !p.word(2, "the control")) return false;
        // readWindowTarget also takes the screen, as parseSnapshot relies on, and the screen is no
        // control.
        if (sameWord(p.tok[2].text, "screen")) return p.fail("name a control as PROGRAM#ID or PROGRAM:N");
        return readWindowTarget(p.tok[2].text, &c->target, p.why);
    }
    if (sameWord(w, "cursor") || sameWord(w, "dialogs")) {
        c->word = sameWord(w, "cursor") ? "cursor" : "dialogs";
        return p.want(2, usage);
    }
    if (sameWord(w, "ini")) {
        // Optional key names: only those lines; NAME* names a prefix.
        c->word = "ini";
        // No count is checked: show ini alone leaves lines empty, and names may be quoted or bare.
        for (size_t i = 2; i < p.count(); ++i) c->lines.push_back(p.tok[i].text);
        return true;
    }
    if (sameWord(w, "monitor")) {
        c->word = "monitor";
        return p.want(2, usage);
    }
    if (sameWord(w, "file")) {
        c->word = "file";
        if (!p.want(3, usage)) return false;
        c->path = p.tok[2].text;
        return true;
    }
    return p.fail("\"" + w + "\" cannot be shown; " + usage);
}

bool parseExpect(LineParser& p, Command* c) {
    const char* usage = p.usage;
    if (p.count() < 2 || p.tok[1].quoted) return p.fail(std::string("usage: ") + usage);
    std::string w = p.tok[1].text;
    if (sameWord(w, "text")) {
        c->word = "text";
        // The count comes first in the chain because the checks after it reach tokens 2 and 3. An
        // empty quoted text is let through.
        if (!p.want(4, usage) || !p.word(2, "the program") || !p.quoted(3, "the text"))
            return false;
        c->text = p.tok[3].text;
        return readTarget(p.tok[2].text, false, false, &c->target, p.why);
    }
    if (sameWord(w, "monitor")) {
        c->word = "monitor";
        if (!p.want(3, usage) || !p.quoted(2, "the text")) return false;
        c->text = p.tok[2].text;
        return true;
    }
    return p.fail(std::string("usage: ") + usage);
}

}  // namespace sim::script
