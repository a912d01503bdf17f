// A script read whole: each line parsed into its command, heredocs
// gathered into the command they follow.

#include "script_internal.h"

#include <cstdlib>

#include "keys.h"

namespace sim {
namespace script {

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
        const char* usage = is("click")   ? "click TARGET X Y [right] [double] [quick]"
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
            else if (known && c->op == Op::Click && sameWord(tok[i].text, "quick") && !c->quick)
                c->quick = true;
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

}  // namespace script

using script::parseLine;
using script::sameWord;
using script::trim;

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

}  // namespace sim
