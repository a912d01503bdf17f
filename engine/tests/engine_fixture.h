// A desktop for the engine's end-to-end tests: a temp folder as drive C, the
// host program (its window collects the monitor lines and owns the engine's
// message boxes; it starts the engine from its own task and ends it after its
// message loop) and target programs whose message loops record every key
// message they take, as the platform hands it to them after the hooks.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine.h"
#include "platform/driver.h"

namespace engfix {

constexpr const char* HOST_MODULE = "C:\\SWIVEL\\SWIVEL.EXE";
constexpr const char* MEMO_MODULE = "C:\\APPS\\MEMO.EXE";

// One message a target program took from its queue (or looked at).
struct gotMsg {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    uint32_t lParam;
    DWORD time;
    bool peek;                 // seen by PeekMessage(PM_NOREMOVE)
    BYTE ctrl, shift, alt;     // their keyboard state bytes when it arrived
    std::string ime;           // WM_IME_REPORT: the result string
};

struct targetSpec {
    std::string module = MEMO_MODULE;
    std::string className = "MemoWindow";
    std::vector<std::string> childClasses;   // child windows of the main window
    int peeks = 0;                           // looks before each GetMessage
};

struct target {
    targetSpec spec;
    HINSTANCE inst = 0;
    HWND main = 0;
    std::vector<HWND> children;
    std::vector<gotMsg> got;

    // The key messages taken (not looked at), one token each: "+A" press,
    // "-A" release, "s+A"/"s-A" system key press/release, "ime(...)" a
    // result string. Keys: letters and digits as themselves, Sh/Ct/Al for the
    // modifiers, "0" for the key 0, else two hex digits.
    std::string keys() const;
    std::vector<gotMsg> taken() const;
};

std::string toSjis(const std::string& utf8);
// A test parameter's name for CTest: letters and digits, the rest '_'.
std::string label(const std::string& text);
std::string vkName(WPARAM vk);
BYTE scanOf(WORD vk);   // the layout's scan code of a key

class engineDesk : public ::testing::Test {
protected:
    std::string root;
    HINSTANCE hostInst = 0;
    HWND hostWnd = 0;

    void SetUp() override;
    void TearDown() override;

    // The host program, which starts the engine from its window's task.
    void startHost();
    // Closes the host: its loop ends and it ends the engine.
    void stopHost();
    target& startTarget(const targetSpec& spec = {});

    // Runs fn inside a task of its own (as the editor's calls run in its
    // task), then runs the desktop until idle.
    void inTask(const std::function<void()>& fn);

    void writeDef(const std::string& dosPath, const std::string& utf8);
    // One key set in the form the editor writes (rules in UTF-8 notation).
    static std::string keySet(const std::string& name, const std::string& exe,
                              const std::vector<std::string>& rules);
    // SWIVEL.DEF beside the host with the key set "Memo" for the target's
    // program, the host started, the key set active, the target started.
    target& startWithRules(const std::vector<std::string>& rules, const targetSpec& spec = {});
    void writeIni(const std::string& key, const std::string& value);
    std::string readIni(const std::string& key);
    bool iniHas(const std::string& key);

    // Activates the key sets whose keysetNam is name (the editor's part),
    // then empties the window table as the editor does.
    void activate(const std::string& name);

    void tap(WORD vk);                                 // press and release
    void chord(std::initializer_list<WORD> mods, WORD vk);
    void down(WORD vk);
    void up(WORD vk);

    // Monitor lines the host received; a line is the concatenation of its
    // pieces up to the one that ended it.
    std::vector<std::string> moniterLines() const;
    std::vector<emu::MessageBoxRecord> boxes() const;
};

// How often a token ("+X", "-A") stands in a target's keys() text.
inline int countOf(const std::string& keys, const std::string& token)
{
    int n = 0;
    size_t pos = 0;
    const std::string t = " " + token + " ";
    const std::string s = " " + keys + " ";
    while ((pos = s.find(t, pos)) != std::string::npos) {
        ++n;
        pos += t.size() - 1;
    }
    return n;
}

}  // namespace engfix
