// One case of typing into a program whose key sets come from definition-file
// text: the text made from bytes (rule lines, comments, refused lines, empty
// key sets, headers without a list, the editor's own layout, raw bytes),
// loaded through the engine's own loader, then a stream of key events (taps,
// holds with auto-repeat, modifiers, pauses, a second window) through the
// real hook on a desktop with a host and a target program. The stream runs
// on an index made afresh for the case, twice: with the plain walk over
// the rules and with the key sets' index; a case fails when the two differ
// or when a property of the outcome breaks.
// Used by a fuzz target and a seeded soak test alike.
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine.h"
#include "platform/driver.h"
#include "testsupport/deffile.h"
#include "testsupport/fuzzinput.h"

namespace typingcase {

constexpr const char* HOST_MODULE = "C:\\SWIVEL\\TYPEHOST.EXE";
constexpr const char* TARGET_MODULE = "C:\\APPS\\MEMO.EXE";
constexpr const char* DEF_PATH = "C:\\SWIVEL\\SWIVEL.DEF";
constexpr UINT WM_CASE_LOAD = WM_USER + 1;    // host: reload, activate
constexpr UINT WM_CASE_FOCUS = WM_USER + 2;   // target: focus main (0) or child (1)

// A message the target program took.
struct got {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    uint32_t lParam;
    std::string ime;
    bool operator==(const got& o) const
    {
        return hwnd == o.hwnd && message == o.message && wParam == o.wParam &&
               lParam == o.lParam && ime == o.ime;
    }
};

// What one run of a stream left.
struct outcome {
    std::vector<got> msgs;
    std::vector<std::string> monitor;
    std::vector<keyCd> held;   // the sequence still held at the end
    bool operator==(const outcome& o) const
    {
        return msgs == o.msgs && monitor == o.monitor && held == o.held;
    }
};

// What a case checked, summed over cases.
struct tally {
    uint64_t cases = 0, keySets = 0, rules = 0, keys = 0, properties = 0, faults = 0;
    std::string firstFault;
};

struct world {
    HINSTANCE hostInst = 0, targetInst = 0;
    HWND host = 0, main = 0, child = 0;
    std::vector<std::string> monitor;
    std::string open;
    std::vector<got> msgs;
    uint32_t activeMask = 0;
};

inline world& theWorld()
{
    static world w;
    return w;
}

inline LRESULT hostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    world& w = theWorld();
    if (msg == WM_DPMONITER) {
        w.open += reinterpret_cast<const char*>(lParam);
        if (wParam == 1) {
            w.monitor.push_back(w.open);
            w.open.clear();
        }
        return 0;
    }
    if (msg == WM_CASE_LOAD) {
        // Each case's rules indexed afresh, as at the engine's start (an
        // index kept from an earlier case would hide what a first load
        // meets), the file read as the editor's reload reads it; then the
        // chosen key sets switched on and the window table emptied, as the
        // editor does.
        freeCnvKeyIdx();
        setDefineFile();
        for (uint32_t i = 1; i < cnvKeyTblDirArea->recCnt; ++i)
            cnvKeyTblDirArea->getAdr(static_cast<long>(i))->status = (w.activeMask >> (i % 32)) & 1 ? 1 : 0;
        initWinHashTable();
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline int hostMain(HINSTANCE inst, HINSTANCE, LPSTR, int)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = hostProc;
    wc.hInstance = inst;
    wc.lpszClassName = "TypingCaseHost";
    RegisterClass(&wc);
    HWND h = CreateWindow("TypingCaseHost", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                          100, 0, 0, inst, nullptr);
    theWorld().host = h;
    startSwivelKeyHook(h, inst);
    setMoniterFlg(1);
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    endSwivelKeyHook();
    return 0;
}

inline LRESULT targetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    world& w = theWorld();
    if (msg == WM_CASE_FOCUS) {
        SetFocus(wParam ? w.child : w.main);
        return 0;
    }
    if (msg == WM_DESTROY && GetParent(hwnd) == 0) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline int targetMain(HINSTANCE inst, HINSTANCE, LPSTR, int)
{
    world& w = theWorld();
    WNDCLASS wc{};
    wc.lpfnWndProc = targetProc;
    wc.hInstance = inst;
    wc.lpszClassName = "TypingCaseTarget";
    RegisterClass(&wc);
    w.main = CreateWindow("TypingCaseTarget", "target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                          300, 200, 0, 0, inst, nullptr);
    w.child = CreateWindow("TypingCaseTarget", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, w.main,
                           static_cast<HMENU>(100), inst, nullptr);
    SetActiveWindow(w.main);
    SetFocus(w.main);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        if ((m.message >= WM_KEYDOWN && m.message <= WM_SYSKEYUP) || m.message == WM_IME_REPORT) {
            got g{m.hwnd, m.message, m.wParam, static_cast<uint32_t>(m.lParam), {}};
            if (m.message == WM_IME_REPORT && m.wParam == IR_STRING) {
                const HGLOBAL h = static_cast<HGLOBAL>(m.lParam & 0xFFFF);
                if (const char* p = static_cast<const char*>(GlobalLock(h))) {
                    g.ime = p;
                    GlobalUnlock(h);
                }
                g.lParam = 0;   // a handle: which of the blocks is no matter
            }
            w.msgs.push_back(g);
        }
        DispatchMessage(&m);
    }
    return 0;
}

// The desktop a typing case runs on: a small screen, since every box the
// loader shows is drawn on it.
inline emu::DesktopConfig desktopConfig()
{
    emu::DesktopConfig cfg;
    cfg.screenWidth = 320;
    cfg.screenHeight = 240;
    return cfg;
}

// Starts the host (which starts the engine) and the target on a desktop
// already booted. False when either does not come up.
inline bool startWorld()
{
    world& w = theWorld();
    w = world{};
    emu::registerProgram(HOST_MODULE, hostMain);
    emu::registerProgram(TARGET_MODULE, targetMain);
    w.hostInst = emu::startProgram(HOST_MODULE);
    emu::runUntilIdle();
    w.targetInst = emu::startProgram(TARGET_MODULE);
    emu::runUntilIdle();
    return w.hostInst != 0 && w.targetInst != 0 && w.host != 0 && w.main != 0 && hookStartFlg;
}

// ---- The definition file ------------------------------------------------------

// Keys the person types, and the keys rules name.
constexpr WORD TYPED_VKS[] = {'A', 'B', 'C', 'D', 'E', 0x71 /* F2 */, '1', 0x1B /* Esc */};
constexpr int TYPED_CNT = sizeof TYPED_VKS / sizeof TYPED_VKS[0];

inline std::string sourceKey(uint8_t b)
{
    static const char* const keys[] = {"a", "b", "c", "d", "e", "F2", "1", "A", "Ctrl+a",
                                       "Ctrl+b", "Shift+c", "Ctrl+Shift+d", "Alt+e", "Esc", "B"};
    return keys[b % (sizeof keys / sizeof keys[0])];
}

inline std::string destinationItem(uint8_t b, uint8_t c)
{
    static const char* const items[] = {"x",      "y",        "z",        "a",         "b",
                                        "Ctrl+x", "Shift+y",  "Alt+f",    "Right",     "Enter",
                                        "Space",  "X",        "Ctrl+Shift+z", "<sleep0.1>",
                                        "<sleep0.3>", "<sleep0>", "\"quoted\"", "F2"};
    const size_t n = sizeof items / sizeof items[0];
    if (b % (n + 2) == n)
        return testsupport::cp932("あい");   // literal text
    if (b % (n + 2) == n + 1)
        return std::string(1 + c % 3, static_cast<char>(0xA1 + c % 20));   // half-width kana
    return items[b % n];
}

inline std::string ruleLine(testsupport::fuzzInput& in)
{
    std::string src;
    const int srcCnt = 1 + in.byte() % 3;
    for (int i = 0; i < srcCnt; ++i)
        src += (i ? " " : "") + sourceKey(in.byte());
    std::string dst;
    const int dstCnt = in.byte() % 6;
    for (int i = 0; i < dstCnt; ++i) {
        const uint8_t b = in.byte();
        dst += (i ? " " : "") + destinationItem(b, in.byte());
    }
    const uint8_t shape = in.byte();
    std::string line = src + ((shape & 1) ? "\t-->\t" : " --> ") + dst;
    if (shape & 2)
        line += "\t// a note";
    if ((shape & 0x1C) == 0x1C)
        line = src + " " + dst;   // no arrow: refused
    return line;
}

// The definition-file text a case loads, from its bytes.
inline std::string definitionText(testsupport::fuzzInput& in)
{
    std::string s;
    const uint8_t shape = in.byte();
    const int lines = 1 + in.byte() % 48;
    const char* eol = (shape & 1) ? "\r\n" : "\n";
    // One file in four has rule lines that are all refused.
    const bool refusedOnly = (shape & 0x30) == 0;
    int set = 0;
    for (int l = 0; l < lines && !in.empty(); ++l) {
        // Mostly a key set's header first: text before one is not read.
        const uint8_t op = (l == 0 && (shape & 0x0E) != 0) ? 0 : in.byte();
        switch (op % 14) {
        case 0:
        case 1:
        case 13: {   // a key set's header, now and then without its list
            const bool memo = (in.byte() % 4) != 3;
            s += std::string("[start]") + eol + "name: Set" + std::to_string(set++) + eol +
                 "program: " + (memo ? "MEMO.EXE" : "OTHER.EXE") + "    Memo" + eol;
            if (op & 0x10)
                s += std::string("comment: ") + eol;   // as the editor writes it
            if (!(op & 0x20))
                s += std::string("list:") + ((op & 0x40) ? " " : "") + eol;
            break;
        }
        case 2:
            s += "// a comment line" + std::string(eol);
            break;
        case 3:   // an over-long line
            s += std::string(990 + in.byte() % 40, (op & 0x80) ? 'x' : ' ') + "a --> b" + eol;
            break;
        case 4: {   // raw bytes
            const int n = in.byte() % 24;
            for (int i = 0; i < n; ++i)
                s += static_cast<char>(in.byte());
            s += eol;
            break;
        }
        case 5:
            s += eol;   // the editor's blank lines after a key set
            break;
        default:
            if (refusedOnly) {
                // A file whose key sets end up without a rule.
                static const char* const refused[] = {"a b", "Ctrl+ --> x", "a -->", "--> x",
                                                      "a --> Ctrl+Foo"};
                s += refused[op % 5] + std::string(eol);
            } else {
                s += ruleLine(in) + eol;
            }
            break;
        }
    }
    return s;
}

// ---- The key stream -------------------------------------------------------------

struct streamCounts {
    int first[256] = {};     // first presses typed, per key
    int repeats[256] = {};   // auto-repeats typed, per key
    int keys = 0;
};

inline void focusTarget(bool child)
{
    PostMessage(theWorld().main, WM_CASE_FOCUS, child ? 1 : 0, 0);
    emu::runUntilIdle();
}

// Everything goes out and is taken: the pauses run to their end.
inline void drain()
{
    for (int i = 0; i < 600; ++i) {
        emu::runUntilIdle();
        if (globalTimerId == 0 && postMsgBufCnt == 0 && !outputPending() && !typedKeysWaiting())
            return;
        emu::advanceClock(100);
    }
}

// The hook's memory of earlier keys, reset so that both runs start alike.
inline void resetHook()
{
    keyCnt = 0;
    shiftFlg = lastVk = lastShiftFlg = upSrcVk = upDstVk = 0;
    lastHwnd = 0;
    lastMsg = 0;
    repeatCnt = repeatStop = imeOffFlg = heldShiftFlg = 0;
    noSleepCnt = cutRepeatFlg = altSleepFlg = 0;
    std::memset(VkToOem, 0, sizeof VkToOem);
}

inline outcome runStream(const uint8_t* data, size_t size, streamCounts* counts)
{
    world& w = theWorld();
    resetHook();
    focusTarget(false);
    w.msgs.clear();
    w.monitor.clear();
    w.open.clear();
    testsupport::fuzzInput in{data, size};
    bool down[256] = {};
    WORD lastDown = 0;
    const WORD mods[] = {VK_SHIFT, VK_CONTROL};
    for (int events = 0; !in.empty() && events < 160; ++events) {
        const uint8_t op = in.byte();
        const WORD vk = TYPED_VKS[(op >> 4) % TYPED_CNT];
        switch (op & 0x0F) {
        case 0: case 1: case 2: case 3: case 4:   // a tap
            emu::keyDown(vk);
            emu::runUntilIdle();
            emu::keyUp(vk);
            ++counts->first[vk];
            ++counts->keys;
            break;
        case 5:   // held down
            if (!down[vk]) {
                emu::keyDown(vk);
                down[vk] = true;
                lastDown = vk;
                ++counts->first[vk];
                ++counts->keys;
            }
            break;
        case 6:   // repeats of the key held last
            if (lastDown != 0 && down[lastDown]) {
                const int n = 1 + (op >> 4) % 8 * ((op & 0x80) ? 4 : 1);
                for (int i = 0; i < n; ++i) {
                    emu::keyRepeat(lastDown);
                    emu::runUntilIdle();
                }
                counts->repeats[lastDown] += n;
                counts->keys += n;
            }
            break;
        case 7:   // released
            if (down[vk]) {
                emu::keyUp(vk);
                down[vk] = false;
            }
            break;
        case 8: case 9: {   // a modifier pressed or released
            const WORD m = mods[(op >> 4) & 1];
            if ((op & 0x0F) == 8 && !down[m]) {
                emu::keyDown(m);
                down[m] = true;
            } else if ((op & 0x0F) == 9 && down[m]) {
                emu::keyUp(m);
                down[m] = false;
            }
            break;
        }
        case 10: case 11:   // time passes
            emu::advanceClock(50u * (1 + (op >> 4)));
            break;
        case 12:
            focusTarget((op >> 4) & 1);
            break;
        default:
            break;
        }
        emu::runUntilIdle();
    }
    for (int vk = 255; vk > 0; --vk) {
        if (down[vk]) {
            emu::keyUp(static_cast<WORD>(vk));
            emu::runUntilIdle();
        }
    }
    drain();
    outcome o;
    o.msgs = w.msgs;
    o.monitor = w.monitor;
    if (!w.open.empty())
        o.monitor.push_back(w.open);
    o.held.assign(keyBuf, keyBuf + keyCnt);
    return o;
}

// ---- The properties ---------------------------------------------------------------

// The key a code's notation names, and its count in a monitor line's
// source ("元ｷｰ=" up to " --> "), key by key.
inline std::map<std::string, int> sourceKeys(const std::string& line, bool* converted)
{
    std::map<std::string, int> n;
    static const std::string head = testsupport::cp932("元ｷｰ=");
    *converted = false;
    const size_t at = line.find(head);
    if (at == std::string::npos)
        return n;
    std::string rest = line.substr(at + head.size());
    const size_t arrow = rest.find(" --> ");
    if (arrow != std::string::npos) {
        *converted = true;
        rest = rest.substr(0, arrow);
    }
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && rest[i] == ' ')
            ++i;
        size_t j = i;
        while (j < rest.size() && rest[j] != ' ')
            ++j;
        if (j > i) {
            std::string tok = rest.substr(i, j - i);
            const size_t plus = tok.rfind('+');
            if (plus != std::string::npos && plus + 1 < tok.size())
                tok = tok.substr(plus + 1);
            ++n[tok];
        }
        i = j;
    }
    return n;
}

inline std::string keyName(WORD vk)
{
    char b[32];
    keySymStr(b, vk);
    std::string s = b;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The codes of a source as the monitor line wrote it, matched to the first
// rule of tbl that has them: the destination's key presses per key.
inline void destinationPresses(const _convertKeyTableDirectry* tbl, const std::string& line,
                               int* presses)
{
    static const std::string head = testsupport::cp932("元ｷｰ=");
    const size_t at = line.find(head);
    const size_t arrow = line.find(" --> ");
    if (tbl == nullptr || at == std::string::npos || arrow == std::string::npos)
        return;
    const std::string src = line.substr(at + head.size(), arrow - at - head.size());
    for (int16_t i = 0; i < tbl->elCnt; ++i) {
        const _convertKeyTableElement& r = tbl->elPtr[i];
        std::string written;
        for (int16_t k = 0; k < r.srcCnt; ++k) {
            char b[32];
            keySymStr(b, r.src[k]);
            written += b;
        }
        if (written != src)
            continue;
        for (int16_t k = 0; k < r.dstCnt; ++k) {
            const keyCd d = r.dst[k];
            if ((d & (KEYCD_SLEEP | KEYCD_IMEON | KEYCD_CHR)) == 0)
                ++presses[d & 0xFF];
        }
        return;
    }
}

inline void fault(tally* t, const std::string& why)
{
    ++t->faults;
    if (t->firstFault.empty())
        t->firstFault = why;
}

// (a) every typed key-down is accounted for, (b) no key is left down, (c)
// the queue and the waiting list are empty, (d) only keys the rules or the
// person typed arrive.
inline void checkProperties(const outcome& o, const streamCounts& c, tally* t)
{
    world& w = theWorld();
    const _convertKeyTableDirectry* tbl = schCnvKeyTbl(w.main);
    int received[256] = {}, swallowed[256] = {}, produced[256] = {}, held[256] = {};
    for (const got& g : o.msgs)
        if (g.message == WM_KEYDOWN || g.message == WM_SYSKEYDOWN)
            ++received[g.wParam & 0xFF];
    std::map<std::string, WORD> byName;
    for (WORD vk : TYPED_VKS)
        byName[keyName(vk)] = vk;
    for (const std::string& line : o.monitor) {
        bool converted = false;
        for (const auto& [name, n] : sourceKeys(line, &converted)) {
            if (converted && byName.count(name))
                swallowed[byName[name]] += n;
        }
        if (converted)
            destinationPresses(tbl, line, produced);
    }
    for (keyCd k : o.held)
        ++held[k & 0xFF];

    ++t->properties;
    for (WORD vk : TYPED_VKS) {
        const int accounted = received[vk] - produced[vk] + swallowed[vk] + held[vk];
        if (accounted < c.first[vk] || accounted > c.first[vk] + c.repeats[vk])
            fault(t, "(a) key " + keyName(vk) + ": typed " + std::to_string(c.first[vk]) + "+" +
                         std::to_string(c.repeats[vk]) + " repeats, accounted " +
                         std::to_string(accounted));
    }

    ++t->properties;
    BYTE ks[256];
    GetKeyboardState(ks);
    for (int vk = 1; vk < 256; ++vk)
        if (ks[vk] & 0x80)
            fault(t, "(b) key " + std::to_string(vk) + " left down");

    ++t->properties;
    if (postMsgBufCnt != 0 || outputPending() || typedKeysWaiting() || globalTimerId != 0)
        fault(t, "(c) output left: queue " + std::to_string(postMsgBufCnt) + ", waiting " +
                     std::to_string(typedKeysWaitingCnt()));

    ++t->properties;
    bool allowed[256] = {};
    allowed[0] = allowed[VK_SHIFT] = allowed[VK_CONTROL] = allowed[VK_MENU] = true;
    for (WORD vk : TYPED_VKS)
        allowed[vk] = true;
    for (uint32_t i = 1; i < cnvKeyTblDirArea->recCnt; ++i) {
        const _convertKeyTableDirectry* d = cnvKeyTblDirArea->getAdr(static_cast<long>(i));
        for (int16_t r = 0; r < d->elCnt && d->elPtr != nullptr; ++r)
            for (int16_t k = 0; k < d->elPtr[r].dstCnt; ++k) {
                const keyCd x = d->elPtr[r].dst[k];
                if ((x & (KEYCD_SLEEP | KEYCD_IMEON | KEYCD_CHR)) == 0)
                    allowed[x & 0xFF] = true;
            }
    }
    for (const got& g : o.msgs)
        if (g.message != WM_IME_REPORT && !allowed[g.wParam & 0xFF])
            fault(t, "(d) key " + std::to_string(g.wParam) + " neither typed nor in a rule");
}

// One case: the text, loaded; the stream, with the index and without.
// Answers false when the two runs differ.
inline bool runCase(const uint8_t* data, size_t size, tally* t)
{
    world& w = theWorld();
    testsupport::fuzzInput in{data, size};
    const std::string text = definitionText(in);
    w.activeMask = static_cast<uint32_t>(static_cast<uint8_t>(~in.byte())) | 0xFFFFFF00u;
    testsupport::writeHostFile(emu::hostPath(DEF_PATH), text);
    PostMessage(w.host, WM_CASE_LOAD, 0, 0);
    emu::runUntilIdle();
    ++t->cases;
    t->keySets += static_cast<uint64_t>(cnvKeyTblDirArea->recCnt - 1);
    t->rules += static_cast<uint64_t>(convertKeyTableArea->recCnt);

    // First by the walk over the rules, then through the index made again
    // as the loader makes it: one load, so one round of its boxes.
    // Every case types: with no bytes left, a tap of A and of B.
    static const uint8_t taps[] = {0x00, 0x10};
    const uint8_t* stream = in.empty() ? taps : in.p;
    const size_t streamSize = in.empty() ? sizeof taps : in.n;
    streamCounts c1, c2;
    clearCnvKeyIdx();
    const outcome walked = runStream(stream, streamSize, &c1);
    checkProperties(walked, c1, t);
    t->keys += static_cast<uint64_t>(c1.keys);

    mkCnvKeyIdx();
    const outcome indexed = runStream(stream, streamSize, &c2);
    checkProperties(indexed, c2, t);
    ++t->properties;
    if (!(indexed == walked)) {
        fault(t, "the index and the walk differ");
        return false;
    }
    return true;
}

}  // namespace typingcase
