#include "host.h"

#include <cstring>

#include "swivellb.h"

namespace host {
namespace {

const char kClassName[] = "SwivelHost";

HWND hostWnd = 0;
std::vector<std::string> lines;
std::vector<uint32_t> times;
std::string pending;   // pieces of the line being received

void carryOut(Request& r) {
    switch (r.kind) {
    case Request::Reload:
        setDefineFile();
        break;
    case Request::Clear:
        clearAppLdDefLs();
        break;
    case Request::Add:
        appLdDefLsAndOpen(r.path.c_str());
        break;
    case Request::List: {
        static char buf[LDDEFLS_BUFSIZ];
        std::memset(buf, 0, sizeof buf);
        getLdDefLsStr(buf);
        for (const char* p = buf; *p && p < buf + sizeof buf; p += std::strlen(p) + 1)
            r.list.push_back(p);
        break;
    }
    case Request::Dir:
    case Request::Activate: {
        _convertKeyTableDirectry* dir = nullptr;
        uint16_t count = 0;
        getCnvKeyTblInf(&dir, &count);
        r.count = count;
        if (r.kind == Request::Activate) {
            if (!dir || r.number >= count) {
                r.ok = false;
                break;
            }
            dir[r.number].status = r.flag;
            initWinHashTable();
            break;
        }
        for (uint16_t i = 0; dir && i < count; ++i) {
            const _convertKeyTableDirectry& d = dir[i];
            auto s = [](const char* p) { return std::string(p ? p : ""); };
            r.dir.push_back({s(d.filNam), s(d.exeNam), s(d.proNam), s(d.keysetNam), d.elCnt,
                             d.status});
        }
        break;
    }
    case Request::Monitor:
        setMoniterFlg(static_cast<int16_t>(r.number));
        break;
    }
    r.done = true;
}

}  // namespace

void answer(Request& r) { carryOut(r); }

namespace {

LRESULT hostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        hostWnd = hwnd;
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        startSwivelKeyHook(hwnd, cs->hInstance);
        return 0;
    }
    case WM_DPMONITER:
        // The text lives only while this message is handled.
        if (lParam) pending += reinterpret_cast<const char*>(lParam);
        if (wParam == 1) {
            lines.push_back(pending);
            times.push_back(static_cast<uint32_t>(GetTickCount()));
            pending.clear();
        }
        return 0;
    case WM_HOST_REQUEST:
        carryOut(*reinterpret_cast<Request*>(lParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = hostProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = kClassName;
    RegisterClass(&wc);
    // The host stays hidden: the focus stays with the programs being typed into.
    HWND hwnd = CreateWindow(kClassName, "Swivel", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                             CW_USEDEFAULT, 300, 200, 0, 0, hInstance, nullptr);
    if (!hwnd) return 1;
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    endSwivelKeyHook();
    hostWnd = 0;
    pending.clear();
    return static_cast<int>(msg.wParam);
}

HWND window() { return hostWnd; }

const std::vector<std::string>& monitorLines() { return lines; }
const std::vector<uint32_t>& monitorTimes() { return times; }

}  // namespace host
