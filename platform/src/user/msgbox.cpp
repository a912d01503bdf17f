// Message boxes. The caller runs a modal loop over its own messages while the
// other programs go on; under the driver a box is answered when the desktop
// is otherwise idle, from the queued answers or by its default button.
#include <algorithm>

#include "desktop.h"

namespace emu::user {
namespace {

int defaultAnswer(UINT style) {
    static const int ok[] = {IDOK};
    static const int okCancel[] = {IDOK, IDCANCEL};
    static const int abortRetryIgnore[] = {IDABORT, IDRETRY, IDIGNORE};
    static const int yesNoCancel[] = {IDYES, IDNO, IDCANCEL};
    static const int yesNo[] = {IDYES, IDNO};
    static const int retryCancel[] = {IDRETRY, IDCANCEL};
    const int* buttons = ok;
    int n = 1;
    switch (style & 0x0F) {
    case MB_OKCANCEL: buttons = okCancel; n = 2; break;
    case MB_ABORTRETRYIGNORE: buttons = abortRetryIgnore; n = 3; break;
    case MB_YESNOCANCEL: buttons = yesNoCancel; n = 3; break;
    case MB_YESNO: buttons = yesNo; n = 2; break;
    case MB_RETRYCANCEL: buttons = retryCancel; n = 2; break;
    default: break;
    }
    int def = static_cast<int>((style >> 8) & 0x0F);
    return buttons[std::min(def, n - 1)];
}

void answer(OpenBox* b) {
    Desktop& d = *gDesk;
    if (d.answers.empty()) {
        b->rec.answer = defaultAnswer(b->rec.style);
    } else {
        b->rec.answer = d.answers.front();
        d.answers.pop_front();
    }
    b->answered = true;
    d.boxRecords.push_back(b->rec);
    if (d.boxListener) d.boxListener(b->rec);
}

struct BoxOpen {
    OpenBox* box;
    explicit BoxOpen(OpenBox* b) : box(b) { gDesk->openBoxes.push_back(b); }
    ~BoxOpen() {
        if (!gDesk) return;
        auto& v = gDesk->openBoxes;
        v.erase(std::remove(v.begin(), v.end(), box), v.end());
    }
};

}  // namespace

bool answerOneBox() {
    // The oldest box that is the innermost of its task.
    auto& v = gDesk->openBoxes;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i]->answered) continue;
        bool inner = true;
        for (size_t j = i + 1; j < v.size(); ++j)
            if (v[j]->task == v[i]->task) inner = false;
        if (!inner) continue;
        answer(v[i]);
        return true;
    }
    return false;
}

void clearBoxes() { gDesk->openBoxes.clear(); }

}  // namespace emu::user

using namespace emu::user;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    if (!gDesk) return 0;
    Task* t = currentTask();
    OpenBox box;
    box.task = t;
    box.rec = emu::MessageBoxRecord{owner, caption ? caption : "", text ? text : "", style, 0};
    if (t->driver) {
        answer(&box);
        return box.rec.answer;
    }
    BoxOpen open(&box);
    bool disabled = win(owner) && IsWindowEnabled(owner);
    if (disabled) EnableWindow(owner, FALSE);
    bool quit = false;
    int quitCode = 0;
    while (!box.answered) {
        if (t->killed) {
            if (mustNotUnwind(t)) break;
            throw TaskEnd{};
        }
        MSG m;
        if (retrieveOnce(t, &m, 0, 0, 0, true)) {
            if (m.message == WM_QUIT) {
                quit = true;
                quitCode = static_cast<int>(m.wParam);
                continue;
            }
            TranslateMessage(&m);
            DispatchMessage(&m);
            continue;
        }
        t->waitBox = &box;
        yieldTask(t, TaskState::Waiting);
        t->waitBox = nullptr;
    }
    if (disabled && win(owner)) EnableWindow(owner, TRUE);
    if (quit) PostQuitMessage(quitCode);
    return box.rec.answer;
}

namespace emu {

void queueAnswer(int id) {
    if (gDesk) gDesk->answers.push_back(id);
}

const std::vector<MessageBoxRecord>& messageBoxes() {
    static const std::vector<MessageBoxRecord> none;
    return gDesk ? gDesk->boxRecords : none;
}

void onMessageBoxAnswered(std::function<void(const MessageBoxRecord&)> listener) {
    if (gDesk) gDesk->boxListener = std::move(listener);
}

}  // namespace emu
