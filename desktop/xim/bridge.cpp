#include "bridge.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "cp932.h"
#include "programname.h"

namespace xim {

Bridge::~Bridge() {
    server_.close();
    setReceivedSink(nullptr);
}

Server::Opened Bridge::open(const std::string& display, std::string* why) {
    ServerEvents ev;
    ev.created = [this](Client c, Context ic) { created(c, ic); };
    ev.destroyed = [this](Context ic) { destroyed(ic); };
    ev.focus = [this](Context ic, bool in) { focus(ic, in); };
    ev.key = [this](Context ic, const xcb_key_press_event_t& e) { waiting_.emplace_back(ic, e); };
    ev.synced = [this](Context ic) {
        auto it = inputs_.find(ic);
        if (it == inputs_.end()) return;
        it->second.awaiting = false;
        send(ic, it->second);
    };
    const Server::Opened o = server_.open(display, kServerName, std::move(ev), why);
    if (o != Server::Opened::Ok) return o;
    setReceivedSink([this](const Received& r) { received(r); });
    // One keyboard for every client, as for the desktop's own window.
    keys_ = std::make_unique<x11::KeyInput>(layout_, [](const emu::LayoutKey& k, bool down, bool repeat) {
        emu::keyEvent(k.vk, k.scanCode, k.extended, down, repeat);
    });
    return o;
}

void Bridge::created(Client client, Context ic) {
    inputs_[ic] = Input{};
    clientOf_[ic] = client;
}

HWND Bridge::windowOf(Context ic) {
    auto it = inputs_.find(ic);
    if (it == inputs_.end()) return 0;
    Input& in = it->second;
    if (in.window && isStandIn(in.window)) return in.window;
    // Made when first needed: a client may name its window only after it
    // made the context.
    const Client client = clientOf_[ic];
    auto task = taskWindow_.find(client);
    HWND w = 0;
    if (task != taskWindow_.end() && isStandIn(task->second)) {
        w = addStandInWindow(task->second);
    } else {
        const std::string exe = executableOfProcess(server_.pidOf(ic));
        w = startStandIn(exe.empty() ? kUnknownProgram : dosNameOfExecutable(exe));
        if (w) taskWindow_[client] = w;
    }
    in.window = w;
    if (w) byWindow_[w] = ic;
    return w;
}

void Bridge::destroyed(Context ic) {
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [ic](const auto& e) { return e.first == ic; }),
                   waiting_.end());
    if (feeding_ == ic) {
        feeding_ = nullptr;
        fed_.reset();
    }
    auto it = inputs_.find(ic);
    const Client client = clientOf_[ic];
    clientOf_.erase(ic);
    if (it == inputs_.end()) return;
    const HWND w = it->second.window;
    inputs_.erase(it);
    if (!w) return;
    // What the engine still has for the window goes nowhere: its posts to a
    // window that is gone fail, and nothing of it reaches another client.
    byWindow_.erase(w);
    auto task = taskWindow_.find(client);
    if (task != taskWindow_.end() && task->second == w) {
        taskWindow_.erase(task);
        for (const auto& [other, in] : inputs_)
            if (clientOf_[other] == client && in.window) {
                taskWindow_[client] = in.window;
                break;
            }
    }
    closeStandInWindow(w);
}

void Bridge::focus(Context ic, bool in) {
    if (!in) {
        // The real focus has gone elsewhere, perhaps to the desktop's own
        // window: its keys go to the window of the desktop they went to
        // before, not to the program that had them.
        auto it = inputs_.find(ic);
        if (it != inputs_.end() && it->second.window && GetFocus() == it->second.window &&
            restoreFocus_ && IsWindow(restoreFocus_) && !isStandIn(restoreFocus_)) {
            SetFocus(restoreFocus_);
            emu::runUntilIdle();
        }
        return;
    }
    const HWND w = windowOf(ic);
    if (!w) return;
    const HWND before = GetFocus();
    if (before && !isStandIn(before)) restoreFocus_ = before;
    focusStandIn(w);
    // Keys let go while another program had them are let go here too, so
    // that a modifier never stays down for the engine.
    char held[32];
    if (keys_ && server_.keymap(held)) keys_->focusIn(held);
    emu::runUntilIdle();
}

void Bridge::feed(Context ic, const xcb_key_press_event_t& ev) {
    auto it = inputs_.find(ic);
    const HWND w = windowOf(ic);
    if (it == inputs_.end() || !w) {
        server_.forward(ic, ev);   // nothing to convert with: as it came
        server_.answer(ic);
        return;
    }
    Input& in = it->second;
    // A client may hand over again a key the bridge made: it goes back to the
    // client as it is, not through the engine once more. The bridge's keys
    // carry a time just before the real key they follow, and a client's real
    // keys never go back in time.
    if (in.seenKey && static_cast<int32_t>(ev.time - in.last.time) < 0) {
        Input::Item again;
        again.key = ev;
        in.outgoing.push_back(again);
        send(ic, in);
        return;
    }
    in.last = ev;
    in.seenKey = true;
    if ((ev.response_type & 0x7F) == XCB_KEY_PRESS) in.pressSequence = ev.sequence;
    else in.releaseSequence = ev.sequence;
    ++keysTaken_;
    focusStandIn(w);
    feeding_ = ic;
    fed_ = ev;
    if ((ev.response_type & 0x7F) == XCB_KEY_PRESS) {
        // The hook takes a press with the time of the one before as the same
        // message seen again: presses faster than the clock's millisecond
        // wait for the next one.
        while (emu::now() == lastPressTime_) std::this_thread::sleep_for(std::chrono::microseconds(100));
        lastPressTime_ = emu::now();
        keys_->press(ev.detail);
    } else {
        keys_->release(ev.detail);
    }
    emu::runUntilIdle();
    // A key the engine kept (or had no key of the layout) is answered all
    // the same, or the client would wait for it.
    feeding_ = nullptr;
    fed_.reset();
    auto after = inputs_.find(ic);
    if (after == inputs_.end()) return;
    if (!after->second.awaiting) {
        if (after->second.outgoing.empty()) sync(ic, after->second);
        else send(ic, after->second);
    }
}

namespace {
uint64_t nowUs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}
}  // namespace

void Bridge::sync(Context ic, Input& in) {
    server_.answer(ic);
    in.awaiting = true;
    in.awaitingSince = nowUs();
}

void Bridge::send(Context ic, Input& in) {
    if (in.awaiting || in.outgoing.empty()) return;
    const Input::Item item = std::move(in.outgoing.front());
    in.outgoing.pop_front();
    if (item.text) server_.commit(ic, item.utf8);
    else server_.forward(ic, item.key);
    sync(ic, in);
}

void Bridge::received(const Received& r) {
    auto w = byWindow_.find(r.window);
    if (w == byWindow_.end()) return;
    const Context ic = w->second;
    Input& in = inputs_[ic];
    if (r.kind == Received::Text) {
        Input::Item item;
        item.text = true;
        item.utf8 = sim::cp932ToUtf8(r.text);
        in.outgoing.push_back(std::move(item));
        send(ic, in);
        ++textsCommitted_;
        return;
    }
    unsigned keycode = 0;
    const bool known = xKeycodeOf(layout_, r.vk, r.scanCode, r.extended, &keycode);
    const uint8_t type = r.down ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    xcb_key_press_event_t out = in.last;
    out.response_type = type;
    out.detail = static_cast<xcb_keycode_t>(keycode);
    out.state = in.modifiers.over(in.last.state);
    out.sequence = r.down ? in.pressSequence : in.releaseSequence;
    out.time = in.last.time - 1;   // marks it as the bridge's
    in.modifiers.apply(r.vk, r.down);
    if (!known || !in.seenKey) return;
    // The key being fed, come through unchanged: it goes back exactly as it came.
    if (feeding_ == ic && fed_ && fed_->detail == out.detail &&
        (fed_->response_type & 0x7F) == type && fed_->state == out.state) {
        out = *fed_;
        fed_.reset();
    }
    Input::Item item;
    item.key = out;
    in.outgoing.push_back(item);
    send(ic, in);
    ++keysForwarded_;
}

bool Bridge::pump() {
    if (!server_.pump()) return false;
    while (!waiting_.empty()) {
        auto [ic, ev] = waiting_.front();
        waiting_.pop_front();
        feed(ic, ev);
        server_.flush();
    }
    emu::runUntilIdle();
    const uint64_t now = nowUs();
    for (auto& [ic, in] : inputs_)
        if (in.awaiting && now - in.awaitingSince > kSyncWaitUs) {
            in.awaiting = false;
            send(ic, in);
        }
    server_.flush();
    return server_.connected();
}

bool Bridge::wait(int waitMs, int extraFd) {
    int timeout = waitMs;
    for (const auto& [ic, in] : inputs_)
        if (in.awaiting) timeout = std::min(timeout, static_cast<int>(kSyncWaitUs / 1000));
    uint32_t due = 0;
    if (emu::nextTimer(&due))
        timeout = std::clamp(static_cast<int>(static_cast<int32_t>(due - emu::now())), 0, timeout);
    if (server_.eventQueued()) timeout = 0;
    pollfd p[2] = {{server_.fd(), POLLIN, 0}, {extraFd, POLLIN, 0}};
    if (timeout > 0) poll(p, extraFd >= 0 ? 2 : 1, timeout);
    return pump();
}

}  // namespace xim
