// Message boxes. The caller runs the modal loop over its own messages while
// the other programs go on; under the driver a box is answered when the
// desktop is otherwise idle, from the queued answers or by its default button.
#include <algorithm>

#include "desktop.h"
#include "modal.h"
#include "msgbox.h"
#include "tasks.h"

namespace emu::user {

BoxState& boxes() {
    static auto* b = new BoxState;   // never destroyed: in use until the very end
    return *b;
}

namespace {

BoxPresenter gPresenter = nullptr;   // set at static initialisation, kept across desktops

}  // namespace

int boxButtons(UINT style, const int** ids) {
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
    *ids = buttons;
    return n;
}

int defaultBoxAnswer(UINT style) {
    const int* buttons = nullptr;
    int n = boxButtons(style, &buttons);
    int def = static_cast<int>((style >> 8) & 0x0F);
    return buttons[std::min(def, n - 1)];
}

void setBoxPresenter(BoxPresenter presenter) { gPresenter = presenter; }

void answerBox(OpenBox* b, int id) {
    if (b->answered) return;
    BoxState& d = boxes();
    b->rec.answer = id;
    b->answered = true;
    d.boxRecords.push_back(b->rec);
    if (d.boxListener) d.boxListener(b->rec);
}

namespace {

// The first button queued; a file queued for a file dialog is passed over
// and stays for the dialog.
void answer(OpenBox* b) {
    BoxState& d = boxes();
    int id = defaultBoxAnswer(b->rec.style);
    for (auto it = d.answers.begin(); it != d.answers.end(); ++it)
        if (!it->file) {
            id = it->id;
            d.answers.erase(it);
            break;
        }
    answerBox(b, id);
}

bool answered(void* box) { return static_cast<OpenBox*>(box)->answered; }

}  // namespace

BoxOpen::BoxOpen(OpenBox* b) : box(b) { boxes().openBoxes.push_back(b); }

BoxOpen::~BoxOpen() {
    auto& v = boxes().openBoxes;
    v.erase(std::remove(v.begin(), v.end(), box), v.end());
}

void recordFileDialog(const FileDialogRecord& rec) {
    BoxState& d = boxes();
    d.fileRecords.push_back(rec);
    if (d.fileListener) d.fileListener(rec);
}

bool answerOneBox() {
    if (!desk().config.answerWhenIdle) return false;
    // The oldest box that is the innermost of its task.
    auto& v = boxes().openBoxes;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i]->answered) continue;
        bool inner = true;
        for (size_t j = i + 1; j < v.size(); ++j)
            if (v[j]->task == v[i]->task) inner = false;
        if (!inner) continue;
        if (v[i]->fromQueue) {
            if (v[i]->fromQueue(v[i], &boxes().answers)) return true;
            continue;
        }
        answer(v[i]);
        return true;
    }
    return false;
}

}  // namespace emu::user

using namespace emu::user;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    if (!deskUp()) return 0;
    Task* t = currentTask();
    OpenBox box;
    box.task = t;
    box.rec = emu::MessageBoxRecord{owner, caption ? caption : "", text ? text : "", style, 0};
    if (t->driver) {
        answer(&box);
        return box.rec.answer;
    }
    BoxOpen open(&box);
    if (gPresenter) gPresenter(&box, owner);
    else runModalLoop(owner, answered, &box);
    return box.rec.answer;
}

namespace emu {

void queueAnswer(int id) {
    if (deskUp()) boxes().answers.push_back(QueuedAnswer{id, false, ""});
}

void queueFileAnswer(const std::string& dosPath) {
    if (deskUp()) boxes().answers.push_back(QueuedAnswer{IDOK, true, dosPath});
}

const std::vector<FileDialogRecord>& fileDialogs() {
    static const std::vector<FileDialogRecord> none;
    return deskUp() ? boxes().fileRecords : none;
}

void onFileDialogAnswered(std::function<void(const FileDialogRecord&)> listener) {
    if (deskUp()) boxes().fileListener = std::move(listener);
}

const std::vector<MessageBoxRecord>& messageBoxes() {
    static const std::vector<MessageBoxRecord> none;
    return deskUp() ? boxes().boxRecords : none;
}

void onMessageBoxAnswered(std::function<void(const MessageBoxRecord&)> listener) {
    if (deskUp()) boxes().boxListener = std::move(listener);
}

}  // namespace emu
