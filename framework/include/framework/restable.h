// Response tables: one table of entries per window class, written beside the
// class, and one dispatch (TWindow::HandleMessage) that looks a message up in
// the object's table, then its base class's, then hands it to the default
// processing. An entry is a key (a message; a command; a command's enabler;
// a child's notification by id, one code or every code; a notification of
// the control to itself) and one thunk that cracks the message's arguments
// and calls the handler. There is no class per message.
//
// In the class:   FW_RESPONSE_TABLE(CmyWindow);      (leaves the access public)
// Beside it:      FW_DEFINE_RESPONSE_TABLE(CmyWindow, TFrameWindow,
//                     fw::ev<WM_SIZE, &CmyWindow::EvSize>(),
//                     fw::message<&CmyWindow::wmStatus>(WM_USER + 8),
//                     fw::command<&CmyWindow::cmExit>(305),
//                     fw::commandEnable<&CmyWindow::cmExitEnable>(305),
//                     fw::childNotify<&CmyWindow::okClicked>(1, BN_CLICKED),
//                     fw::childNotifyAll<&CmyWindow::wmList>(2000));
#pragma once
#include <cstdint>

#include "platform/win.h"

class TWindow;
class TCommandEnabler;

// The cracked arguments of mouse and size messages.
struct TPoint : POINT {
    constexpr TPoint(int x_ = 0, int y_ = 0) : POINT{static_cast<int16_t>(x_), static_cast<int16_t>(y_)} {}
};
struct TSize {
    int cx = 0;
    int cy = 0;
};

namespace fw {

enum class Kind : uint8_t {
    Message,         // key: the message; handler cracked by ev<> or raw by message<>
    Command,         // key: the command id (WM_COMMAND without a control)
    Enabler,         // key: the command id; called with a TCommandEnabler
    ChildNotify,     // key: the child's id and one notification code
    ChildNotifyAll,  // key: the child's id; the code is passed in
    SelfNotify,      // key: a code the control hears about itself
};

// Every handler is reached through one call shape: the thunk makes the
// handler's own arguments from wParam and lParam (an enabler comes in lParam,
// a notification code in wParam) and gives back the message's result.
using Thunk = LRESULT (*)(TWindow& window, WPARAM wParam, LPARAM lParam);

struct ResponseEntry {
    Kind kind;
    UINT key;    // the message or the id
    UINT code;   // the notification code of ChildNotify and SelfNotify
    Thunk call;
};

struct ResponseTable {
    const ResponseTable* base;   // the base class's table, null for TWindow's
    const ResponseEntry* begin;
    const ResponseEntry* end;
    // The first entry of this table or of a base class's, nearest first.
    const ResponseEntry* find(Kind kind, UINT key, UINT code = 0) const;
    // The messages this table and its bases answer, a bit for each message
    // number modulo 64, made at the first look-up: most messages a control
    // is sent have no entry, and are known to have none at once.
    mutable uint64_t messageBits = 0;
    mutable bool bitsMade = false;
};

// The class a handler belongs to, from its member pointer.
template <class F>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};
template <auto F>
using ClassOf = typename MemberOf<decltype(F)>::Class;

template <auto F>
ClassOf<F>& self(TWindow& w) {
    return static_cast<ClassOf<F>&>(w);
}

// The framework messages' arguments, cracked as the handlers take them.
template <UINT M, auto F>
LRESULT crack(TWindow& w, WPARAM wp, LPARAM lp) {
    auto& s = self<F>(w);
    const auto ul = static_cast<uint32_t>(lp);
    if constexpr (M == WM_CREATE) {
        return (s.*F)(*reinterpret_cast<CREATESTRUCT*>(lp));
    } else if constexpr (M == WM_SIZE) {
        (s.*F)(wp, TSize{LOWORD(ul), HIWORD(ul)});
    } else if constexpr (M == WM_MOVE) {
        (s.*F)(TPoint(static_cast<int16_t>(LOWORD(ul)), static_cast<int16_t>(HIWORD(ul))));
    } else if constexpr (M == WM_SETFOCUS || M == WM_KILLFOCUS) {
        (s.*F)(static_cast<HWND>(wp));
    } else if constexpr (M == WM_KEYDOWN || M == WM_KEYUP || M == WM_SYSKEYDOWN ||
                         M == WM_SYSKEYUP || M == WM_CHAR || M == WM_SYSCHAR) {
        (s.*F)(wp, LOWORD(ul), HIWORD(ul));   // key, repeat count, flags
    } else if constexpr (M == WM_LBUTTONDOWN || M == WM_LBUTTONUP || M == WM_LBUTTONDBLCLK ||
                         M == WM_MOUSEMOVE || M == WM_RBUTTONDOWN || M == WM_RBUTTONUP) {
        (s.*F)(wp, TPoint(static_cast<int16_t>(LOWORD(ul)), static_cast<int16_t>(HIWORD(ul))));
    } else if constexpr (M == WM_SETCURSOR) {
        return (s.*F)(static_cast<HWND>(wp), LOWORD(ul), HIWORD(ul)) ? TRUE : FALSE;
    } else if constexpr (M == WM_VSCROLL || M == WM_HSCROLL) {
        (s.*F)(wp, LOWORD(ul), static_cast<HWND>(HIWORD(ul)));   // request, thumb, control
    } else if constexpr (M == WM_INITMENUPOPUP) {
        (s.*F)(static_cast<HMENU>(wp), LOWORD(ul), HIWORD(ul) != 0);   // popup, index, system menu
    } else if constexpr (M == WM_INITMENU) {
        (s.*F)(static_cast<HMENU>(wp));
    } else if constexpr (M == WM_PAINT || M == WM_DESTROY || M == WM_CLOSE) {
        (s.*F)();
    } else {
        static_assert(M == WM_CREATE, "no cracker for this message: use fw::message");
    }
    return 0;
}

// A framework message to its Ev... handler with cracked arguments.
template <UINT M, auto F>
constexpr ResponseEntry ev() {
    return {Kind::Message, M, 0, &crack<M, F>};
}

// Any message (the program's own WM_USER + n ones) to a handler taking
// wParam and lParam and answering the result.
template <auto F>
LRESULT callRaw(TWindow& w, WPARAM wp, LPARAM lp) {
    return (self<F>(w).*F)(wp, lp);
}
template <auto F>
constexpr ResponseEntry message(UINT msg) {
    return {Kind::Message, msg, 0, &callRaw<F>};
}

template <auto F>
LRESULT callVoid(TWindow& w, WPARAM, LPARAM) {
    (self<F>(w).*F)();
    return 0;
}
template <auto F>
constexpr ResponseEntry command(UINT id) {
    return {Kind::Command, id, 0, &callVoid<F>};
}

template <auto F>
LRESULT callEnabler(TWindow& w, WPARAM, LPARAM lp) {
    (self<F>(w).*F)(*reinterpret_cast<TCommandEnabler*>(lp));
    return 0;
}
template <auto F>
constexpr ResponseEntry commandEnable(UINT id) {
    return {Kind::Enabler, id, 0, &callEnabler<F>};
}

template <auto F>
constexpr ResponseEntry childNotify(UINT childId, UINT code) {
    return {Kind::ChildNotify, childId, code, &callVoid<F>};
}

template <auto F>
LRESULT callCode(TWindow& w, WPARAM code, LPARAM) {
    (self<F>(w).*F)(code);
    return 0;
}
template <auto F>
constexpr ResponseEntry childNotifyAll(UINT childId) {
    return {Kind::ChildNotifyAll, childId, 0, &callCode<F>};
}

// A notification the control sends its parent, handled by the control itself
// (a check box's BN_CLICKED); the parent's table is not asked then.
template <auto F>
constexpr ResponseEntry notify(UINT code) {
    return {Kind::SelfNotify, 0, code, &callVoid<F>};
}

}  // namespace fw

#define FW_RESPONSE_TABLE(Class)                                   \
public:                                                            \
    static const ::fw::ResponseEntry responseEntries_[];           \
    static const ::fw::ResponseTable responseTable_;               \
    const ::fw::ResponseTable& GetResponseTable() const override { \
        return responseTable_;                                     \
    }

#define FW_DEFINE_RESPONSE_TABLE(Class, Base, ...)                                        \
    const ::fw::ResponseEntry Class::responseEntries_[] = {__VA_ARGS__};                   \
    const ::fw::ResponseTable Class::responseTable_ = {                                    \
        &Base::responseTable_, Class::responseEntries_,                                    \
        Class::responseEntries_ + sizeof(Class::responseEntries_) / sizeof(::fw::ResponseEntry)}
