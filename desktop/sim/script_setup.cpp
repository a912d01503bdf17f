// The readers of the commands that set the desktop up and name its programs:
// layout, screen, keytime, file, remove, profile, close, focus, destroy, memo,
// answer and fail.

#include "script_internal.h"

namespace sim::script {

// Callers check the token count first, since p.text(i) indexes the tokens unchecked. p.why is
// handed straight on, so the reason readTarget writes is the one the command reports.
bool parseTarget(LineParser& p, size_t i, bool childAllowed, bool childNeeded, Command* c) {
    return readTarget(p.text(i), childAllowed, childNeeded, &c->target, p.why);
}

// Letter case does not matter, and the list's own spelling is stored: "JP106" gives c->word
// "jp106". c->word must arrive empty, because its emptiness after the loop is what tells that no
// name matched.
bool parseLayout(LineParser& p, Command* c) {
    if (!p.want(2)) return false;
    for (const char* name : {"jp106", "us101"})
        if (sameWord(p.text(1), name)) c->word = name;
    if (c->word.empty()) return p.fail("\"" + p.text(1) + "\" is not a layout (jp106, us101)");
    return true;
}

// The width goes into c->number and the height into c->height. Both must be bare words, so "screen
// "800" 600" with a quoted number is refused although its digits are valid.
bool parseScreen(LineParser& p, Command* c) {
    if (!p.want(3)) return false;
    if (p.tok[1].quoted || p.tok[2].quoted || !readNumber(p.text(1), 64, 4096, &c->number) ||
        !readNumber(p.text(2), 64, 4096, &c->height))
        return p.fail("the screen's width and height are pixels from 64 to 4096");
    return true;
}

bool parseKeyTime(LineParser& p, Command* c) {
    if (!p.want(2)) return false;
    if (p.tok[1].quoted || !readNumber(p.text(1), 0, 60000, &c->number))
        return p.fail("keytime takes milliseconds from 0 to 60000");
    return true;
}

// The first line only: "file PATH <<TAG"; the script reader gathers the rest.
bool parseFile(LineParser& p, Command* c) {
    // The count is tested first, so the later terms never index a missing token. A bare "<<" has
    // size 2 and is refused because it carries no tag; "<<END" passes.
    if (p.count() != 3 || p.tok[2].quoted || p.text(2).compare(0, 2, "<<") != 0 ||
        p.text(2).size() == 2)
        return p.bad();
    c->path = p.text(1);
    return true;
}

bool parseRemove(LineParser& p, Command* c) {
    if (!p.want(2)) return false;
    c->path = p.text(1);
    return true;
}

bool parseProfile(LineParser& p, Command* c) {
    if (!p.want(5)) return false;
    c->path = p.text(1);
    c->section = p.text(2);
    c->key = p.text(3);
    c->text = p.text(4);
    // Only a quoted "" can make these empty, since an unquoted word has at least one character.
    // The value is left out of the test, so an empty one is accepted.
    if (c->path.empty() || c->section.empty() || c->key.empty())
        return p.fail("the file, the section and the key must not be empty");
    return true;
}

// No child is allowed here: "MEMO.EXE" passes, "MEMO.EXE:2" fails in readTarget.
bool parseClose(LineParser& p, Command* c) {
    if (!p.want(2) || !p.word(1, "the program")) return false;
    return parseTarget(p, 1, false, false, c);
}

// Both forms pass: "MEMO.EXE" leaves target.child as it was, "MEMO.EXE:2" sets it to 2.
bool parseFocus(LineParser& p, Command* c) {
    if (!p.want(2) || !p.word(1, "the program")) return false;
    return parseTarget(p, 1, true, false, c);
}

// The child number is required, so a bare "MEMO.EXE" is refused and cannot stand for the program's
// main window.
bool parseDestroy(LineParser& p, Command* c) {
    if (!p.want(2) || !p.word(1, "the window")) return false;
    return parseTarget(p, 1, true, true, c);
}

bool parseMemo(LineParser& p, Command* c) {
    if (!p.want(3) || !p.word(1, "open or save") || !p.word(2, "the program")) return false;
    if (!sameWord(p.text(1), "open") && !sameWord(p.text(1), "save")) return p.bad();
    c->word = sameWord(p.text(1), "save") ? "save" : "open";
    return parseTarget(p, 2, false, false, c);
}

bool parseAnswer(LineParser& p, Command* c) {
    // isWord is false for a quoted token, so only a bare file selects this form; answer "file"
    // falls through to the list of buttons and is refused there. The narrower usage passed to want
    // tells the user about this form alone.
    if (p.count() >= 2 && p.isWord(1, "file")) {
        if (!p.want(3, "answer file \"PATH\"") || !p.quoted(2, "the file")) return false;
        c->word = "file";
        c->path = p.text(2);
        return true;
    }
    if (!p.want(2)) return false;
    // These are the standard Windows dialog result codes; the matching one goes into c->number
    // beside the name in c->word.
    static const struct {
        const char* name;
        int id;
    } answers[] = {{"IDOK", 1}, {"IDCANCEL", 2}, {"IDYES", 6}, {"IDNO", 7}};
    for (const auto& a : answers) {
        if (sameWord(p.text(1), a.name)) {
            c->word = a.name;
            c->number = a.id;
            return true;
        }
    }
    return p.fail("\"" + p.text(1) + "\" is not an answer (IDOK, IDCANCEL, IDYES, IDNO)");
}

bool parseFail(LineParser& p, Command* c) {
    if (p.count() != 3 && p.count() != 5) return p.bad();
    // The list's lower-case spelling is stored, which lets the exact comparison with "filewrite"
    // further down work however the script wrote the word.
    for (const char* w : {"globalalloc", "procinstance", "filewrite", "filereplace", "filesync"})
        if (sameWord(p.text(1), w)) c->word = w;
    if (c->word.empty()) return p.bad();
    if (p.tok[2].quoted || !readNumber(p.text(2), 0, 100000, &c->number))
        return p.fail("fail takes a count of requests");
    // "fail filewrite 2 after 3" gives number 2 and height 3. Without "after", height is not
    // touched and keeps the value the command came with.
    if (p.count() == 5) {
        // The writes let through before the failing ones.
        if (c->word != "filewrite" || !sameWord(p.text(3), "after") || p.tok[4].quoted ||
            !readNumber(p.text(4), 0, 100000, &c->height))
            return p.bad();
    }
    return true;
}

}  // namespace sim::script
