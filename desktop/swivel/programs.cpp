/*
 * Starts the desktop's programs, tells whether they still run, and asks them to close. The handles
 * live in the caller's Programs: the start functions fill it, and the queries and close requests
 * read it. A start counts as good only if the program still runs once the desktop has gone idle.
 * Closing merely queues messages, so the desktop has to be run afterwards for the programs to end.
 */
#include "programs.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "editor/swivel.h"
#include "memo/memo.h"

namespace swivel {

bool startEditor(Programs* p, std::string* why) {
    emu::registerProgram(kEditorPath, swivelWinMain);
    // MEMO's path is registered here although startMemo starts it; startMemo registers nothing
    // itself, so this function has to run first.
    emu::registerProgram(kMemoPath, memo::WinMain);
    // The editor runs the engine and switches key sets on as its settings
    // say; MEMO comes second, so that it has the focus to be typed into.
    p->swivel = emu::startProgram(kEditorPath);
    emu::runUntilIdle();
    if (!p->swivel || !emu::programRunning(p->swivel)) {
        *why = std::string(kEditorPath) + " did not start";
        return false;
    }
    return true;
}

bool startMemo(Programs* p, std::string* why) {
    p->memo = emu::startProgram(kMemoPath);
    emu::runUntilIdle();
    if (!p->memo || !emu::programRunning(p->memo)) {
        *why = std::string(kMemoPath) + " did not start";
        return false;
    }
    return true;
}

HINSTANCE startOther(Programs* p, const std::string& dosPath, std::string* why) {
    emu::registerProgram(dosPath, memo::WinMain);
    HINSTANCE inst = emu::startProgram(dosPath);
    emu::runUntilIdle();
    if (!inst || !emu::programRunning(inst)) {
        *why = dosPath + " did not start";
        return 0;
    }
    // Reached only by a program that outlived its first idle run, so a failed start leaves the
    // list as it was.
    p->others.push_back(inst);
    return inst;
}

namespace {

// The file-name part of a module path, upper-cased.
std::string nameOf(const std::string& dosPath) {
    // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // the name. A path ending in a backslash gives an empty name.
    std::string n = dosPath.substr(dosPath.find_last_of('\\') + 1);
    for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return n;
}

}  // namespace

bool otherProgramPath(const std::string& dosPath, const std::vector<std::string>& taken, std::string* why) {
    const std::string name = nameOf(dosPath);
    if (dosPath.size() < 4 || (dosPath.compare(0, 3, "C:\\") != 0 && dosPath.compare(0, 3, "c:\\") != 0) ||
        name.empty() || dosPath.find_first_of(" \t\"/") != std::string::npos) {
        *why = "needs a module path on drive C, such as C:\\APPS\\NOTE.EXE, not \"" + dosPath + "\"";
        return false;
    }
    // Only file names are compared, without case or folder: C:\GAMES\memo.exe becomes MEMO.EXE and
    // is refused because of kMemoPath.
    std::vector<std::string> names = {nameOf(kEditorPath), nameOf(kMemoPath)};
    for (const std::string& t : taken) names.push_back(nameOf(t));
    for (const std::string& n : names) {
        if (n == name) {
            *why = dosPath + ": a program named " + name + " runs already";
            return false;
        }
    }
    return true;
}

bool startPrograms(Programs* p, std::string* why) { return startEditor(p, why) && startMemo(p, why); }

bool editorAsking(const Programs& p) {
    if (!editorRunning(p)) return false;
    const std::vector<HWND> own = emu::topLevelWindows(p.swivel);
    for (HWND d : emu::openDialogs()) {
        // openDialogs is not limited to one program, so a dialog counts only if it is also among
        // the editor's own top-level windows.
        if (!IsWindowVisible(d) || std::find(own.begin(), own.end(), d) == own.end()) continue;
        const std::string kind = emu::describeControl(d);
        // rfind with position 0 matches only at the start of the description, which makes it a
        // prefix test.
        if (kind.rfind("message box", 0) == 0 || kind.rfind("modal dialog", 0) == 0) return true;
    }
    return false;
}

std::string memoText(const Programs& p) {
    const memo::State* st = p.memo ? memo::find(p.memo) : nullptr;
    return st ? st->edit.text : "";
}

bool editorRunning(const Programs& p) { return p.swivel && emu::programRunning(p.swivel); }

bool anyRunning(const Programs& p) {
    for (HINSTANCE o : p.others)
        if (emu::programRunning(o)) return true;
    return (p.memo && emu::programRunning(p.memo)) || editorRunning(p);
}

namespace {

void postCloseTo(HINSTANCE inst) {
    if (!inst || !emu::programRunning(inst)) return;
    // PostMessage returns before the window has handled WM_CLOSE, so the program may still be
    // running when this loop ends.
    for (HWND w : emu::topLevelWindows(inst)) PostMessage(w, WM_CLOSE, 0, 0);
}

}  // namespace

void postClose(const Programs& p) {
    // The editor first: it writes its settings on the way out.
    postCloseTo(p.swivel);
    postCloseTo(p.memo);
    for (HINSTANCE o : p.others) postCloseTo(o);
}

void postEditorClose(const Programs& p) { postCloseTo(p.swivel); }

}  // namespace swivel
