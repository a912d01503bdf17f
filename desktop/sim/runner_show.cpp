// What a script prints of the desktop: windows, dialogs, controls, menus,
// received messages, the profile and files; and what it expects.

#include "runner_internal.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "cp932.h"
#include "output.h"
#include "platform/driverres.h"

namespace sim::runner {

// Prints what a script asks to see of the desktop and checks what it expects. show branches on the
// command's word, and a word without a branch of its own ends in showFile with the command's path.
// Text held in CP932 is turned into UTF-8 before it is printed or compared. Two marks, a Program's
// shown and monitorShown_, move on as messages and monitor lines are printed, so the next show
// gives only newer ones; expect moves neither. splitLines serves files and menu text, takes LF or
// CRLF, and adds no empty line after a final line end.
std::vector<std::string> Runner::splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string l = text.substr(start, nl == std::string::npos ? nl : nl - start);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// A profile line "KEY=..." is one of the keys named; NAME* names a prefix.
bool Runner::keyNamed(const std::string& line, const std::vector<std::string>& keys) {
    // Without a '=' the whole line would count as the key; showFile keeps such lines away.
    const std::string key = line.substr(0, line.find('='));
    for (const std::string& k : keys) {
        // Font* compares the first four characters, so it fits Font and FontSize but not Fon; a
        // lone * fits every key. Upper and lower case differ.
        if (!k.empty() && k.back() == '*' ? key.compare(0, k.size() - 1, k, 0, k.size() - 1) == 0 &&
                                               key.size() >= k.size() - 1
                                         : key == k)
            return true;
    }
    return false;
}

bool Runner::showFile(const Command& c, const std::string& dosPath,
              const std::vector<std::string>& keys) {
    std::string file = emu::hostPath(dosPath);
    if (file.empty()) return wrong(c, "\"" + dosPath + "\" is not a path on this desktop");
    // Opened as binary, so the bytes arrive unchanged and the end mark and CRs are dealt with
    // here.
    std::ifstream f(file, std::ios::binary);
    if (!f) {
        // A missing file is something to show, not an error: the script goes on.
        print("(no file " + dosPath + ")");
        return true;
    }
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Drops one DOS end-of-file mark (Ctrl+Z), which would otherwise be printed as text.
    if (!bytes.empty() && bytes.back() == '\x1A') bytes.pop_back();
    // When keys are named, lines without a '=' are left out, section headings among them.
    for (const std::string& l : splitLines(bytes))
        if (keys.empty() || (l.find('=') != std::string::npos && keyNamed(l, keys))) print(cp932ToUtf8(l));
    return true;
}

bool Runner::showWindows(const Command& c) {
    // A copy, so the viewer can be added for this listing without entering programs_.
    std::vector<Program> shown = programs_;
    if (HWND viewer = FindWindow("WinHelpViewer", nullptr))
        shown.push_back({kViewerName, static_cast<HINSTANCE>(GetWindowTask(viewer)), viewer, {}, 0});
    for (Program& p : shown) {
        if (!c.target.program.empty() && p.name != c.target.program) continue;
        bool iconic = false;
        // iconic carries over from a top-level window to the entries after it, so this relies on
        // the tree giving a window ahead of its children.
        for (const emu::WindowView& v : emu::windowTree(p.inst)) {
            // A window is seen when it and every window around it are
            // shown; a minimised window shows its icon alone.
            if (v.depth == 0) iconic = v.minimized;
            if (c.visibleOnly && (!IsWindowVisible(v.hwnd) || (iconic && v.depth > 0))) continue;
            // Two blanks for each level, then the level's number; the id follows the name for
            // inner windows only.
            std::string line(static_cast<size_t>(2 * v.depth), ' ');
            line += std::to_string(v.depth) + " " + p.name;
            if (v.depth > 0) line += "#" + std::to_string(v.id);
            line += " class " + quote(cp932ToUtf8(v.className));
            line += " text " + quote(cp932ToUtf8(v.text));
            // Position, then size: a rectangle from 10,20 to 110,70 prints as "at 10,20 100x50".
            line += " at " + std::to_string(v.rect.left) + "," + std::to_string(v.rect.top) + " " +
                    std::to_string(v.rect.right - v.rect.left) + "x" +
                    std::to_string(v.rect.bottom - v.rect.top);
            line += v.visible ? " visible" : " hidden";
            line += v.enabled ? " enabled" : " disabled";
            if (v.focus) line += " focus";
            if (v.active) line += " active";
            if (v.minimized) line += " minimised";
            if (v.maximized) line += " maximised";
            if (v.capture) line += " capture";
            print(line);
        }
    }
    return true;
}

// Every dialog and message box with its controls: class, id, text and
// what the control holds.
void Runner::showDialogs() {
    std::vector<HWND> dialogs = emu::openDialogs();
    if (dialogs.empty()) print("(no dialogs)");
    for (HWND d : dialogs) {
        // Stays "?" when no listed program has the dialog's instance; the engine host, for one, is
        // not in programs_.
        std::string owner = "?";
        for (const Program& p : programs_)
            if (p.inst == GetWindowWord(d, GWW_HINSTANCE)) owner = p.name;
        // The buffer also serves the controls below; a longer text is cut to fit it.
        char text[256];
        GetWindowText(d, text, sizeof text);
        std::string line = "dialog " + owner + " " + quote(cp932ToUtf8(text)) + " " +
                           cp932ToUtf8(emu::describeControl(d));
        if (!IsWindowVisible(d)) line += ", hidden";
        print(line);
        for (HWND h : emu::childWindows(d)) {
            // Only the dialog's direct children are printed, not windows inside a control.
            if (GetParent(h) != d) continue;
            char cls[64];
            GetClassName(h, cls, sizeof cls);
            GetWindowText(h, text, sizeof text);
            // The id is read as a signed number, so 0xFFFF prints as -1.
            line = "  #" + std::to_string(static_cast<int16_t>(GetWindowWord(h, GWW_ID))) + " " +
                   cp932ToUtf8(cls);
            // When the control has no description of its own, its plain text and state are put
            // together here instead.
            std::string words = emu::describeControl(h);
            if (!words.empty()) {
                line += ": " + cp932ToUtf8(words);   // its text, state and focus
            } else {
                line += " " + quote(cp932ToUtf8(text));
                if (!IsWindowEnabled(h)) line += " disabled";
                if (GetFocus() == h) line += " focus";
            }
            print(line);
        }
    }
}

bool Runner::show(const Command& c) {
    if (c.word == "dialogs") {
        showDialogs();
        return true;
    }
    if (c.word == "windows") {
        if (c.target.program == kViewerName) {
            // Asked here and not through program, which would report a missing viewer as an error.
            if (!FindWindow("WinHelpViewer", nullptr)) print("(no help viewer)");
            return showWindows(c);
        }
        // Called only to refuse an unknown name; showWindows goes through the list itself.
        if (!c.target.program.empty() && !program(c, c.target.program)) return false;
        return showWindows(c);
    }
    if (c.word == "cursor") {
        std::string name = emu::cursorName();
        print(name.empty() ? "(no cursor)" : name);
        return true;
    }
    if (c.word == "received" || c.word == "text" || c.word == "caret") {
        Program* p = program(c, c.target.program);
        if (!p) return false;
        // Received messages, text and caret all come from MEMO's state, so a program without one
        // is refused.
        const memo::State* st = memo::find(p->inst);
        if (!st) return wrong(c, p->name + " keeps no record");
        if (c.word == "text") {
            print(quote(cp932ToUtf8(st->edit.text)));
            return true;
        }
        if (c.word == "caret") {
            std::string words = "line " + std::to_string(st->edit.line()) + ", column " +
                                std::to_string(st->edit.column());
            if (st->edit.hasSelection())
                words += ", " + std::to_string(st->edit.selEnd() - st->edit.selStart()) + " bytes selected";
            print(words);
            return true;
        }
        // Either the keys in words or the raw message lines are printed, both from the shown mark
        // on; the loop below does nothing when keys is set.
        if (c.keys) {
            std::vector<Message> ms;
            for (size_t i = p->shown; i < st->received.size(); ++i) ms.push_back(message(st->received[i]));
            for (const std::string& l : receivedWords(ms, typed_, c.times)) print(l);
        }
        for (size_t i = p->shown; i < st->received.size() && !c.keys; ++i) {
            const memo::Received& r = st->received[i];
            print(receivedLine(r.message, r.wParam, r.lParam, cp932ToUtf8(r.text)));
        }
        // Moved on after either form, so messages shown as keys don't come again as raw lines.
        p->shown = st->received.size();
        return true;
    }
    if (c.word == "control") {
        HWND h;
        if (!targetWindow(c, &h)) return false;
        std::string words = emu::describeControl(h);
        if (words.empty()) return wrong(c, "the window is not a standard control");
        // A description may hold several lines; each is printed on its own.
        std::istringstream lines(cp932ToUtf8(words));
        for (std::string l; std::getline(lines, l);) print(l);
        return true;
    }
    if (c.word == "monitor") {
        const std::vector<std::string>& lines = host::monitorLines();
        for (size_t i = monitorShown_; i < lines.size(); ++i)
            print("monitor: " + cp932ToUtf8(lines[i]));
        monitorShown_ = lines.size();
        return true;
    }
    // With no keys named, c.lines is empty and the whole profile is printed.
    if (c.word == "ini") return showFile(c, "C:\\WINDOWS\\SWIVEL.INI", c.lines);
    if (c.word == "menu") {
        Program* p = program(c, c.target.program);
        if (!p) return false;
        HMENU bar = GetMenu(p->main);
        if (!bar) return wrong(c, p->name + " has no menu bar");
        for (const std::string& l : splitLines(emu::menuText(bar))) print(cp932ToUtf8(l));
        return true;
    }
    std::string path;
    if (!toCp932(c, c.path, &path)) return false;
    return showFile(c, path);
}

bool Runner::expect(const Command& c) {
    // Comes before any lookup, so a skipped expect can't fail over a program that isn't running.
    if (!opt_.expects) return true;
    if (c.word == "text") {
        Program* p = program(c, c.target.program);
        if (!p) return false;
        const memo::State* st = memo::find(p->inst);
        std::string actual = st ? cp932ToUtf8(st->edit.text) : "";
        if (actual != c.text) return differs(c, "text " + p->name, c.text, actual);
        return true;
    }
    const std::vector<std::string>& lines = host::monitorLines();
    // Only the newest monitor line counts, whether or not it has been shown; with no lines yet,
    // the text compared is empty.
    std::string actual = lines.empty() ? "" : cp932ToUtf8(lines.back());
    if (actual != c.text) return differs(c, "monitor", c.text, actual);
    return true;
}

}  // namespace sim::runner
