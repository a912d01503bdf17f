#include "script.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/win.h"

namespace sim {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string upper(std::string s) {
    AnsiUpper(s.data());
    return s;
}

bool sameWord(const std::string& a, const char* b) {
    return a.size() == std::strlen(b) && lstrcmpi(a.c_str(), b) == 0;
}

// A whole decimal number within [lo, hi].
bool readNumber(const std::string& s, long lo, long hi, long* value) {
    if (s.empty() || s.size() > 9) return false;
    long v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return false;
    *value = v;
    return true;
}

// Seconds with up to three decimals, as milliseconds.
bool readSeconds(const std::string& s, long* ms) {
    size_t dot = s.find('.');
    std::string whole = s.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
    if (whole.empty() && frac.empty()) return false;
    if (frac.size() > 3 || (dot != std::string::npos && frac.empty())) return false;
    long w = 0, f = 0;
    if (!whole.empty() && !readNumber(whole, 0, 3600, &w)) return false;
    if (!frac.empty() && !readNumber(frac, 0, 999, &f)) return false;
    for (size_t i = frac.size(); i < 3; ++i) f *= 10;
    *ms = w * 1000 + f;
    return *ms <= 3600 * 1000;
}

// PROGRAM or PROGRAM:N.
bool readTarget(const std::string& s, bool childAllowed, bool childNeeded, Target* t,
                std::string* why) {
    if (s.find('\\') != std::string::npos) {
        *why = "\"" + s + "\": a program is named by the file name of its module, e.g. MEMO.EXE";
        return false;
    }
    size_t colon = s.rfind(':');
    std::string name = s;
    if (colon != std::string::npos) {
        long n = 0;
        if (!readNumber(s.substr(colon + 1), 1, 9999, &n)) {
            *why = "\"" + s + "\": after \":\" comes the number of a child window, from 1";
            return false;
        }
        if (!childAllowed) {
            *why = "\"" + s + "\": name the program, not one of its child windows";
            return false;
        }
        name = s.substr(0, colon);
        t->child = static_cast<int>(n);
    } else if (childNeeded) {
        *why = "\"" + s + "\": name a child window as PROGRAM:N";
        return false;
    }
    if (name.empty() || name.find('\\') != std::string::npos) {
        *why = "\"" + s + "\": a program is named by the file name of its module, e.g. MEMO.EXE";
        return false;
    }
    t->program = upper(name);
    return true;
}

// screen, PROGRAM, PROGRAM:N or PROGRAM#ID: where pointer coordinates count from.
bool readWindowTarget(const std::string& s, Target* t, std::string* why) {
    if (sameWord(s, "screen")) {
        t->screen = true;
        return true;
    }
    size_t hash = s.rfind('#');
    if (hash != std::string::npos) {
        if (!readNumber(s.substr(hash + 1), 0, 65535, &t->id)) {
            *why = "\"" + s + "\": after \"#\" comes a control id from 0 to 65535";
            return false;
        }
        return readTarget(s.substr(0, hash), false, false, t, why);
    }
    return readTarget(s, true, false, t, why);
}

// A pixel coordinate, negative ones included (a point left of a client area).
bool readCoord(const std::string& s, int16_t* v) {
    bool neg = !s.empty() && s[0] == '-';
    long n = 0;
    if (!readNumber(neg ? s.substr(1) : s, 0, 32767, &n)) return false;
    *v = static_cast<int16_t>(neg ? -n : n);
    return true;
}

struct LineParser {
    const std::vector<Token>& tok;
    std::string* why;

    size_t count() const { return tok.size(); }
    bool fail(const std::string& reason) {
        *why = reason;
        return false;
    }
    // Exactly n tokens (the command word included).
    bool want(size_t n, const char* usage) {
        if (tok.size() != n) return fail(std::string("usage: ") + usage);
        return true;
    }
    bool wantRange(size_t lo, size_t hi, const char* usage) {
        if (tok.size() < lo || tok.size() > hi) return fail(std::string("usage: ") + usage);
        return true;
    }
    bool word(size_t i, const char* what) {
        if (tok[i].quoted) return fail(std::string(what) + " is written without quotes");
        return true;
    }
    bool quoted(size_t i, const char* what) {
        if (!tok[i].quoted) return fail(std::string(what) + " must be in double quotes");
        return true;
    }
};

// A standard control for start: its class, its style (a number, 0x for
// hex) and the rest of the line its text.
bool readControlSpec(const std::string& s, std::string* why) {
    std::istringstream in(s);
    std::string cls, style;
    in >> cls >> style;
    long n = 0;
    bool hex = style.size() > 2 && style[0] == '0' && (style[1] == 'x' || style[1] == 'X');
    bool ok = !cls.empty() && !style.empty();
    if (ok && hex) {
        for (size_t i = 2; i < style.size(); ++i) ok = ok && std::isxdigit(static_cast<unsigned char>(style[i]));
        ok = ok && style.size() <= 10;
    } else if (ok) {
        ok = readNumber(style, 0, 0xFFFF, &n);
    }
    if (!ok) *why = "\"" + s + "\": a control is \"CLASS STYLE TEXT\", the style a number (0x for hex)";
    return ok;
}

bool parseStart(LineParser& p, Command* c) {
    const char* usage =
        "start PATH [class \"NAME\"] [child \"CLASS\"]... [control \"CLASS STYLE TEXT\"]... [peek N] "
        "[menu \"NAME\"]";
    if (p.count() < 2) return p.fail(std::string("usage: ") + usage);
    if (!p.word(1, "the module path")) return false;
    c->path = p.tok[1].text;
    if (programName(c->path).empty())
        return p.fail("\"" + c->path + "\" has no file name");
    for (size_t i = 2; i < p.count(); i += 2) {
        const Token& opt = p.tok[i];
        if (opt.quoted || i + 1 >= p.count()) return p.fail(std::string("usage: ") + usage);
        const Token& val = p.tok[i + 1];
        if (sameWord(opt.text, "class")) {
            if (c->hasClass) return p.fail("the class is given twice");
            if (!p.quoted(i + 1, "the class name")) return false;
            if (val.text.empty()) return p.fail("the class name is empty");
            c->className = val.text;
            c->hasClass = true;
        } else if (sameWord(opt.text, "child")) {
            if (!p.quoted(i + 1, "the child's class name")) return false;
            if (val.text.empty()) return p.fail("the child's class name is empty");
            c->children.push_back(val.text);
        } else if (sameWord(opt.text, "control")) {
            if (!p.quoted(i + 1, "the control")) return false;
            if (!readControlSpec(val.text, p.why)) return false;
            c->controls.push_back(val.text);
        } else if (sameWord(opt.text, "peek")) {
            long n = 0;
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
    const char* usage =
        "engine start|stop|reload|clear|list|dir | engine add PATH | engine activate N [FLAG] | "
        "engine monitor on|off";
    if (p.count() < 2 || p.tok[1].quoted) return p.fail(std::string("usage: ") + usage);
    std::string w = p.tok[1].text;
    for (const char* plain : {"start", "stop", "reload", "clear", "list", "dir"}) {
        if (sameWord(w, plain)) {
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
        long flag = 1;
        if (p.count() == 4) {
            std::string f = p.tok[3].text;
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

bool parseShow(LineParser& p, Command* c) {
    const char* usage =
        "show received PROGRAM [keys [times]] | text PROGRAM | caret PROGRAM | windows [PROGRAM [visible]] | "
        "dialogs | cursor | control TARGET | monitor | ini [KEY...] | file PATH | menu PROGRAM";
    if (p.count() < 2 || p.tok[1].quoted) return p.fail(std::string("usage: ") + usage);
    std::string w = p.tok[1].text;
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
    const char* usage = "expect text PROGRAM \"TEXT\" | expect monitor \"TEXT\"";
    if (p.count() < 2 || p.tok[1].quoted) return p.fail(std::string("usage: ") + usage);
    std::string w = p.tok[1].text;
    if (sameWord(w, "text")) {
        c->word = "text";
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

// One command line (not a heredoc's body).
bool parseLine(const std::vector<Token>& tok, Command* c, std::string* why) {
    LineParser p{tok, why};
    if (tok[0].quoted) return p.fail("a line begins with a command, not a string");
    std::string cmd = tok[0].text;
    auto is = [&](const char* name) { return sameWord(cmd, name); };

    if (is("layout")) {
        c->op = Op::Layout;
        if (!p.want(2, "layout jp106|us101")) return false;
        if (sameWord(tok[1].text, "jp106")) c->word = "jp106";
        else if (sameWord(tok[1].text, "us101")) c->word = "us101";
        else return p.fail("\"" + tok[1].text + "\" is not a layout (jp106, us101)");
        return true;
    }
    if (is("screen")) {
        c->op = Op::Screen;
        if (!p.want(3, "screen W H")) return false;
        if (tok[1].quoted || tok[2].quoted || !readNumber(tok[1].text, 64, 4096, &c->number) ||
            !readNumber(tok[2].text, 64, 4096, &c->height))
            return p.fail("the screen's width and height are pixels from 64 to 4096");
        return true;
    }
    if (is("click") || is("mouse") || is("drag")) {
        const char* usage = is("click")   ? "click TARGET X Y [right] [double]"
                            : is("mouse") ? "mouse down|up|move TARGET X Y [right]"
                                          : "drag TARGET X1 Y1 X2 Y2";
        size_t at = 1;
        if (is("mouse")) {
            c->op = Op::Mouse;
            if (tok.size() < 2 || tok[1].quoted) return p.fail(std::string("usage: ") + usage);
            if (sameWord(tok[1].text, "down")) c->word = "down";
            else if (sameWord(tok[1].text, "up")) c->word = "up";
            else if (sameWord(tok[1].text, "move")) c->word = "move";
            else return p.fail(std::string("usage: ") + usage);
            at = 2;
        } else {
            c->op = is("click") ? Op::Click : Op::Drag;
        }
        size_t points = c->op == Op::Drag ? 2 : 1;
        if (tok.size() < at + 1 + 2 * points) return p.fail(std::string("usage: ") + usage);
        if (!p.word(at, "the target") || !readWindowTarget(tok[at].text, &c->target, why)) return false;
        int16_t v[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < 2 * points; ++i)
            if (tok[at + 1 + i].quoted || !readCoord(tok[at + 1 + i].text, &v[i]))
                return p.fail("\"" + tok[at + 1 + i].text + "\" is not a pixel coordinate");
        c->from = POINT{v[0], v[1]};
        c->to = POINT{v[2], v[3]};
        for (size_t i = at + 1 + 2 * points; i < tok.size(); ++i) {
            bool known = !tok[i].quoted && c->op != Op::Drag;
            if (known && sameWord(tok[i].text, "right") && !c->right) c->right = true;
            else if (known && c->op == Op::Click && sameWord(tok[i].text, "double") && !c->twice)
                c->twice = true;
            else return p.fail(std::string("usage: ") + usage);
        }
        return true;
    }
    if (is("snapshot")) {
        c->op = Op::Snapshot;
        if (!p.wantRange(2, 3, "snapshot FILE.png [TARGET]")) return false;
        if (tok.size() == 3) {
            if (!p.word(2, "the target") || !readWindowTarget(tok[2].text, &c->target, why)) return false;
            c->hasTarget = !c->target.screen;
        }
        c->path = tok[1].text;
        if (c->path.empty()) return p.fail("the snapshot's file name must not be empty");
        return true;
    }
    if (is("keytime")) {
        c->op = Op::KeyTime;
        if (!p.want(2, "keytime MS")) return false;
        if (tok[1].quoted || !readNumber(tok[1].text, 0, 60000, &c->number))
            return p.fail("keytime takes milliseconds from 0 to 60000");
        return true;
    }
    if (is("remove")) {
        c->op = Op::Remove;
        if (!p.want(2, "remove PATH")) return false;
        c->path = tok[1].text;
        return true;
    }
    if (is("profile")) {
        c->op = Op::Profile;
        if (!p.want(5, "profile FILE SECTION KEY \"VALUE\"")) return false;
        c->path = tok[1].text;
        c->section = tok[2].text;
        c->key = tok[3].text;
        c->text = tok[4].text;
        if (c->path.empty() || c->section.empty() || c->key.empty())
            return p.fail("the file, the section and the key must not be empty");
        return true;
    }
    if (is("start")) {
        c->op = Op::Start;
        return parseStart(p, c);
    }
    if (is("close")) {
        c->op = Op::Close;
        if (!p.want(2, "close PROGRAM") || !p.word(1, "the program")) return false;
        return readTarget(tok[1].text, false, false, &c->target, why);
    }
    if (is("memo")) {
        c->op = Op::MemoFile;
        const char* usage = "memo open PROGRAM | memo save PROGRAM";
        if (!p.want(3, usage) || !p.word(1, "open or save") || !p.word(2, "the program")) return false;
        if (!sameWord(tok[1].text, "open") && !sameWord(tok[1].text, "save"))
            return p.fail(std::string("usage: ") + usage);
        c->word = sameWord(tok[1].text, "save") ? "save" : "open";
        return readTarget(tok[2].text, false, false, &c->target, why);
    }
    if (is("focus")) {
        c->op = Op::Focus;
        if (!p.want(2, "focus PROGRAM[:N]") || !p.word(1, "the program")) return false;
        return readTarget(tok[1].text, true, false, &c->target, why);
    }
    if (is("destroy")) {
        c->op = Op::Destroy;
        if (!p.want(2, "destroy PROGRAM:N") || !p.word(1, "the window")) return false;
        return readTarget(tok[1].text, true, true, &c->target, why);
    }
    if (is("engine")) {
        c->op = Op::Engine;
        return parseEngine(p, c);
    }
    if (is("press")) {
        c->op = Op::Press;
        if (tok.size() < 2) return p.fail("usage: press KEY...");
        return parseKeys(p, c, 1, tok.size(), true);
    }
    if (is("down") || is("up")) {
        c->op = is("down") ? Op::Down : Op::Up;
        if (!p.want(2, is("down") ? "down KEY" : "up KEY")) return false;
        return parseKeys(p, c, 1, 2, false);
    }
    if (is("repeat")) {
        c->op = Op::Repeat;
        if (!p.want(3, "repeat KEY N")) return false;
        if (!parseKeys(p, c, 1, 2, false)) return false;
        if (tok[2].quoted || !readNumber(tok[2].text, 1, 1000, &c->number))
            return p.fail("repeat takes a count from 1 to 1000");
        return true;
    }
    if (is("type")) {
        c->op = Op::Type;
        if (!p.want(2, "type \"TEXT\"") || !p.quoted(1, "the text")) return false;
        for (char ch : tok[1].text) {
            unsigned char u = static_cast<unsigned char>(ch);
            if (u >= 0x80 || (u < 0x20 && ch != '\n'))
                return p.fail("type takes ASCII text (use ime commit for other text)");
        }
        c->text = tok[1].text;
        return true;
    }
    if (is("ime")) {
        c->op = Op::Ime;
        const char* usage = "ime open | ime close | ime commit \"TEXT\"";
        if (tok.size() < 2 || tok[1].quoted) return p.fail(std::string("usage: ") + usage);
        if (sameWord(tok[1].text, "open") || sameWord(tok[1].text, "close")) {
            c->word = sameWord(tok[1].text, "open") ? "open" : "close";
            return p.want(2, usage);
        }
        if (sameWord(tok[1].text, "commit")) {
            c->word = "commit";
            if (!p.want(3, usage) || !p.quoted(2, "the text")) return false;
            c->text = tok[2].text;
            return true;
        }
        return p.fail(std::string("usage: ") + usage);
    }
    if (is("wait")) {
        c->op = Op::Wait;
        if (!p.want(2, "wait SECONDS")) return false;
        if (tok[1].quoted || !readSeconds(tok[1].text, &c->number))
            return p.fail("wait takes seconds, e.g. 1.5 (at most 3600)");
        return true;
    }
    if (is("settle")) {
        c->op = Op::Settle;
        return p.want(1, "settle");
    }
    if (is("answer")) {
        c->op = Op::Answer;
        if (p.count() >= 2 && !tok[1].quoted && sameWord(tok[1].text, "file")) {
            if (!p.want(3, "answer file \"PATH\"") || !p.quoted(2, "the file")) return false;
            c->word = "file";
            c->path = tok[2].text;
            return true;
        }
        if (!p.want(2, "answer IDOK|IDCANCEL|IDYES|IDNO | answer file \"PATH\"")) return false;
        static const struct { const char* name; int id; } answers[] = {
            {"IDOK", 1}, {"IDCANCEL", 2}, {"IDYES", 6}, {"IDNO", 7}};
        for (const auto& a : answers) {
            if (sameWord(tok[1].text, a.name)) {
                c->word = a.name;
                c->number = a.id;
                return true;
            }
        }
        return p.fail("\"" + tok[1].text + "\" is not an answer (IDOK, IDCANCEL, IDYES, IDNO)");
    }
    if (is("fail")) {
        c->op = Op::Fail;
        const char* usage =
            "fail globalalloc N | fail procinstance N | fail filewrite N [after M] | fail filereplace N";
        if (tok.size() != 3 && tok.size() != 5) return p.fail(std::string("usage: ") + usage);
        for (const char* w : {"globalalloc", "procinstance", "filewrite", "filereplace"})
            if (sameWord(tok[1].text, w)) c->word = w;
        if (c->word.empty()) return p.fail(std::string("usage: ") + usage);
        if (tok[2].quoted || !readNumber(tok[2].text, 0, 100000, &c->number))
            return p.fail("fail takes a count of requests");
        if (tok.size() == 5) {
            // The writes let through before the failing ones.
            if (c->word != "filewrite" || !sameWord(tok[3].text, "after") || tok[4].quoted ||
                !readNumber(tok[4].text, 0, 100000, &c->height))
                return p.fail(std::string("usage: ") + usage);
        }
        return true;
    }
    if (is("show")) {
        c->op = Op::Show;
        return parseShow(p, c);
    }
    if (is("timeline")) {
        c->op = Op::Timeline;
        const char* usage = "timeline FILE.png [PROGRAM...]";
        if (p.count() < 2) return p.fail(std::string("usage: ") + usage);
        if (tok[1].text.empty()) return p.fail("the picture's file name is empty");
        c->path = tok[1].text;
        for (size_t i = 2; i < p.count(); ++i) {
            Target t;
            if (!p.word(i, "the program") || !readTarget(tok[i].text, false, false, &t, p.why))
                return false;
            c->programs.push_back(t.program);
        }
        return true;
    }
    if (is("menu")) {
        c->op = Op::Menu;
        const char* usage = "menu PROGRAM \"ITEM\" [\"ITEM\"...] [keys] | menu PROGRAM \"POPUP\"... open";
        size_t end = tok.size();
        if (end > 2 && !tok[end - 1].quoted && sameWord(tok[end - 1].text, "keys")) {
            c->keys = true;
            --end;
        } else if (end > 2 && !tok[end - 1].quoted && sameWord(tok[end - 1].text, "open")) {
            c->word = "open";
            --end;
        }
        if (end < 3 || !p.word(1, "the program")) return p.fail(std::string("usage: ") + usage);
        for (size_t i = 2; i < end; ++i) {
            if (!tok[i].quoted) return p.fail("the items are named by their texts in quotes; " + std::string(usage));
            if (tok[i].text.empty()) return p.fail("an item's text is empty");
            c->lines.push_back(tok[i].text);
        }
        return readTarget(tok[1].text, false, false, &c->target, why);
    }
    if (is("expect")) {
        c->op = Op::Expect;
        return parseExpect(p, c);
    }
    return p.fail("\"" + cmd + "\" is not a command (see swivel-sim --help)");
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

bool tokenize(const std::string& line, std::vector<Token>* tokens, std::string* why) {
    tokens->clear();
    size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i >= line.size()) break;
                    char e = line[i++];
                    if (e == '"' || e == '\\') t.text += e;
                    else if (e == 'n') t.text += '\n';
                    else {
                        *why = std::string("\\") + e +
                               " is not an escape in a string (write \\\\ for a backslash)";
                        return false;
                    }
                    continue;
                }
                t.text += c;
            }
            if (!closed) {
                *why = "the string has no closing quote";
                return false;
            }
            if (i < line.size() && !isBlank(line[i])) {
                *why = "a blank must follow the closing quote";
                return false;
            }
        } else {
            while (i < line.size() && !isBlank(line[i])) {
                if (line[i] == '"') {
                    *why = "a quote inside the word \"" + t.text + "\"";
                    return false;
                }
                t.text += line[i++];
            }
        }
        tokens->push_back(t);
    }
    return true;
}

bool parseScript(const std::string& text, std::vector<Command>* commands, ScriptError* error) {
    commands->clear();
    std::vector<std::string> lines;
    size_t start = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;   // a UTF-8 mark
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string l = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    bool started = false;   // a command other than layout and keytime has come
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string l = trim(lines[n]);
        int lineNo = static_cast<int>(n + 1);
        if (l.empty()) continue;
        Command c;
        c.line = lineNo;
        c.source = l;
        if (l.compare(0, 2, "##") == 0) {
            c.op = Op::Heading;
            c.text = l;
            commands->push_back(c);
            continue;
        }
        if (l[0] == '#') continue;
        std::vector<Token> tok;
        std::string why;
        if (!tokenize(l, &tok, &why)) {
            *error = {lineNo, why};
            return false;
        }
        if (sameWord(tok[0].text, "file") && !tok[0].quoted) {
            c.op = Op::File;
            if (tok.size() != 3 || tok[2].quoted || tok[2].text.compare(0, 2, "<<") != 0 ||
                tok[2].text.size() == 2) {
                *error = {lineNo, "usage: file PATH <<TAG, the lines, then TAG alone on a line"};
                return false;
            }
            c.path = tok[1].text;
            std::string tag = tok[2].text.substr(2);
            size_t m = n + 1;
            while (m < lines.size() && trim(lines[m]) != tag) c.lines.push_back(lines[m++]);
            if (m >= lines.size()) {
                *error = {lineNo, "no line \"" + tag + "\" ends the file's text"};
                return false;
            }
            n = m;
        } else if (!parseLine(tok, &c, &why)) {
            *error = {lineNo, why};
            return false;
        }
        if ((c.op == Op::Layout || c.op == Op::Screen) && started) {
            *error = {lineNo, c.op == Op::Layout ? "layout must come before anything starts"
                                                 : "screen must come before anything starts"};
            return false;
        }
        if (c.op != Op::Layout && c.op != Op::KeyTime && c.op != Op::Screen) started = true;
        commands->push_back(c);
    }
    return true;
}

std::string programName(const std::string& dosPath) {
    size_t cut = dosPath.find_last_of(":\\");
    return upper(cut == std::string::npos ? dosPath : dosPath.substr(cut + 1));
}

std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace sim
