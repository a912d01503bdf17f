#include "engine_fixture.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "testsupport/cp932.h"
#include "testsupport/deffile.h"
#include "testsupport/tempdesk.h"

namespace engfix {

namespace {

struct hostState {
    std::vector<std::string> lines;
    std::string open;   // pieces of the line not yet ended
};
hostState& host()
{
    static hostState h;
    return h;
}

std::vector<std::unique_ptr<target>>& targets()
{
    static std::vector<std::unique_ptr<target>> t;
    return t;
}

std::function<void()>& taskCall()
{
    static std::function<void()> f;
    return f;
}

LRESULT hostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DPMONITER) {
        host().open += reinterpret_cast<const char*>(lParam);
        if (wParam == 1) {
            host().lines.push_back(host().open);
            host().open.clear();
        }
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int hostMain(HINSTANCE inst, HINSTANCE, LPSTR, int)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = hostProc;
    wc.hInstance = inst;
    wc.lpszClassName = "SwivelTestHost";
    RegisterClass(&wc);
    HWND w = CreateWindow("SwivelTestHost", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                          200, 0, 0, inst, nullptr);
    ShowWindow(w, SW_SHOW);
    startSwivelKeyHook(w, inst);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    endSwivelKeyHook();
    return 0;
}

LRESULT targetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY && GetParent(hwnd) == 0) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

bool recorded(UINT m)
{
    return (m >= WM_KEYDOWN && m <= WM_SYSKEYUP) || m == WM_IME_REPORT;
}

void record(target& t, const MSG& m, bool peek)
{
    if (!recorded(m.message))
        return;
    BYTE ks[256];
    GetKeyboardState(ks);
    gotMsg g{m.hwnd, m.message, m.wParam, static_cast<uint32_t>(m.lParam), m.time, peek,
             ks[VK_CONTROL], ks[VK_SHIFT], ks[VK_MENU], {}};
    if (m.message == WM_IME_REPORT && m.wParam == IR_STRING && !peek) {
        const HGLOBAL h = static_cast<HGLOBAL>(m.lParam & 0xFFFF);
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            g.ime = p;
            GlobalUnlock(h);
        }
    }
    t.got.push_back(g);
}

int targetMain(target* t, HINSTANCE inst)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = targetProc;
    wc.hInstance = inst;
    wc.lpszClassName = t->spec.className.c_str();
    RegisterClass(&wc);
    for (const std::string& c : t->spec.childClasses) {
        WNDCLASS cc = wc;
        cc.lpszClassName = c.c_str();
        RegisterClass(&cc);
    }
    t->main = CreateWindow(t->spec.className.c_str(), "target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                           10, 300, 200, 0, 0, inst, nullptr);
    ShowWindow(t->main, SW_SHOW);
    int id = 100;
    for (const std::string& c : t->spec.childClasses)
        t->children.push_back(CreateWindow(c.c_str(), "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20,
                                           t->main, static_cast<HMENU>(id++), inst, nullptr));
    SetActiveWindow(t->main);
    SetFocus(t->main);
    MSG m;
    for (;;) {
        if (t->spec.peeks > 0) {
            WaitMessage();
            for (int i = 0; i < t->spec.peeks; ++i) {
                MSG p;
                if (!PeekMessage(&p, 0, 0, 0, PM_NOREMOVE))
                    break;
                record(*t, p, true);
            }
        }
        if (!GetMessage(&m, 0, 0, 0))
            break;
        record(*t, m, false);
        DispatchMessage(&m);
    }
    return 0;
}

int callMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (taskCall())
        taskCall()();
    return 0;
}

}  // namespace

std::string toSjis(const std::string& utf8) { return testsupport::cp932(utf8); }

std::string label(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
        out += (std::isalnum(c) != 0) ? static_cast<char>(c) : '_';
    return out;
}

std::string vkName(WPARAM vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return std::string(1, static_cast<char>(vk));
    switch (vk) {
    case 0: return "0";
    case VK_SHIFT: return "Sh";
    case VK_CONTROL: return "Ct";
    case VK_MENU: return "Al";
    default: break;
    }
    char b[8];
    std::snprintf(b, sizeof b, "%02X", vk);
    return b;
}

BYTE scanOf(WORD vk)
{
    emu::LayoutKey k{};
    return emu::layoutKey(vk, &k) ? k.scanCode : 0;
}

std::vector<gotMsg> target::taken() const
{
    std::vector<gotMsg> out;
    for (const gotMsg& g : got)
        if (!g.peek)
            out.push_back(g);
    return out;
}

std::string target::keys() const
{
    std::string s;
    for (const gotMsg& g : got) {
        if (g.peek)
            continue;
        if (!s.empty())
            s += ' ';
        switch (g.message) {
        case WM_KEYDOWN: s += "+" + vkName(g.wParam); break;
        case WM_KEYUP: s += "-" + vkName(g.wParam); break;
        case WM_SYSKEYDOWN: s += "s+" + vkName(g.wParam); break;
        case WM_SYSKEYUP: s += "s-" + vkName(g.wParam); break;
        case WM_IME_REPORT: s += "ime(" + g.ime + ")"; break;
        default: s += "?"; break;
        }
    }
    return s;
}

void engineDesk::SetUp()
{
    root = testsupport::bootTempDesktop("swivel-engine");
    ASSERT_FALSE(root.empty());
    host().lines.clear();
    host().open.clear();
    targets().clear();
    emu::registerProgram(HOST_MODULE, hostMain);
    emu::registerProgram("C:\\TESTS\\CALL.EXE", callMain);
}

void engineDesk::TearDown()
{
    if (hostInst != 0 && emu::programRunning(hostInst))
        stopHost();
    if (hookStartFlg)
        endSwivelKeyHook();
    testsupport::shutdownTempDesktop(root);
    targets().clear();
}

void engineDesk::startHost()
{
    hostInst = emu::startProgram(HOST_MODULE);
    ASSERT_NE(hostInst, 0);
    emu::runUntilIdle();
    const auto wins = emu::topLevelWindows(hostInst);
    ASSERT_FALSE(wins.empty());
    hostWnd = wins[0];
}

void engineDesk::stopHost()
{
    emu::closeProgram(hostInst);
    emu::runUntilIdle();
}

target& engineDesk::startTarget(const targetSpec& spec)
{
    targets().push_back(std::make_unique<target>());
    target* t = targets().back().get();
    t->spec = spec;
    emu::registerProgram(spec.module, [t](HINSTANCE inst, HINSTANCE, LPSTR, int) {
        return targetMain(t, inst);
    });
    t->inst = emu::startProgram(spec.module);
    EXPECT_NE(t->inst, 0);
    emu::runUntilIdle();
    return *t;
}

void engineDesk::inTask(const std::function<void()>& fn)
{
    taskCall() = fn;
    const HINSTANCE inst = emu::startProgram("C:\\TESTS\\CALL.EXE");
    EXPECT_NE(inst, 0);
    emu::runUntilIdle();
    taskCall() = nullptr;
}

void engineDesk::writeDef(const std::string& dosPath, const std::string& utf8)
{
    const std::string hostFile = emu::hostPath(dosPath);
    ASSERT_FALSE(hostFile.empty()) << dosPath;
    ASSERT_TRUE(testsupport::writeHostFile(hostFile, testsupport::defFileBytes(utf8))) << dosPath;
}

std::string engineDesk::keySet(const std::string& name, const std::string& exe,
                              const std::vector<std::string>& rules)
{
    std::string s = "[start]\nname: " + name + "\nprogram: " + exe + "    test program\n" +
                    "comment: \nlist: \n";
    for (const std::string& r : rules)
        s += r + "\n";
    return s + "\n\n";
}

target& engineDesk::startWithRules(const std::vector<std::string>& rules, const targetSpec& spec)
{
    std::string exe = spec.module.substr(spec.module.rfind('\\') + 1);
    writeDef("C:\\SWIVEL\\SWIVEL.DEF", keySet("Memo", exe, rules));
    startHost();
    activate("Memo");
    return startTarget(spec);
}

void engineDesk::writeIni(const std::string& key, const std::string& value)
{
    WritePrivateProfileString("SWIVEL", key.c_str(), value.c_str(), "SWIVEL.INI");
}

std::string engineDesk::readIni(const std::string& key)
{
    char buf[300];
    GetPrivateProfileString("SWIVEL", key.c_str(), "", buf, sizeof buf, "SWIVEL.INI");
    return buf;
}

bool engineDesk::iniHas(const std::string& key)
{
    char buf[300];
    GetPrivateProfileString("SWIVEL", key.c_str(), "\x01missing", buf, sizeof buf, "SWIVEL.INI");
    return std::string(buf) != "\x01missing";
}

void engineDesk::activate(const std::string& name)
{
    inTask([&] {
        _convertKeyTableDirectry* dir = nullptr;
        uint16_t cnt = 0;
        getCnvKeyTblInf(&dir, &cnt);
        for (uint16_t i = 0; i < cnt; ++i)
            if (dir[i].keysetNam != nullptr && name == dir[i].keysetNam)
                dir[i].status = 1;
        initWinHashTable();
    });
}

void engineDesk::down(WORD vk)
{
    emu::keyDown(vk);
    emu::runUntilIdle();
}

void engineDesk::up(WORD vk)
{
    emu::keyUp(vk);
    emu::runUntilIdle();
}

void engineDesk::tap(WORD vk)
{
    down(vk);
    up(vk);
}

void engineDesk::chord(std::initializer_list<WORD> mods, WORD vk)
{
    for (WORD m : mods)
        down(m);
    tap(vk);
    for (auto it = std::rbegin(mods); it != std::rend(mods); ++it)
        up(*it);
}

std::vector<std::string> engineDesk::moniterLines() const { return host().lines; }

std::vector<emu::MessageBoxRecord> engineDesk::boxes() const { return emu::messageBoxes(); }

}  // namespace engfix
