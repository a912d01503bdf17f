// The bridge: real X programs' key events through the engine on the
// emulated desktop and back. Each client is a stand-in task; its keys go
// into the desktop's keyboard as the X11 front end's do, and what its
// windows then receive goes back to the client, paced as the engine paces
// it (the desktop runs on the real clock). A window goes back to its own
// client only: what the engine delivers to a window whose client has gone
// is dropped.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "keyback.h"
#include "keyinput.h"
#include "standin.h"
#include "ximserver.h"

namespace xim {

constexpr const char kServerName[] = "swivel";

class Bridge {
public:
    explicit Bridge(emu::Layout layout) : layout_(layout) {}
    ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // On a booted desktop: takes the input method name on the display.
    Server::Opened open(const std::string& display, std::string* why);
    int fd() const { return server_.fd(); }
    // Handles what the clients sent and runs the desktop until idle; false
    // once the X connection is gone.
    bool pump();
    // Waits up to waitMs for a client or the desktop's next timer, then
    // pumps; extraFd, when not -1, also ends the wait.
    bool wait(int waitMs, int extraFd = -1);

    // Key events taken from clients, and what went back.
    uint64_t keysTaken() const { return keysTaken_; }
    uint64_t keysForwarded() const { return keysForwarded_; }
    uint64_t textsCommitted() const { return textsCommitted_; }

private:
    struct Input {   // an input context and the stand-in window it types into
        HWND window = 0;
        xcb_key_press_event_t last{};   // the client's last event: the pattern of ours
        // The sequence numbers of the client's last press and release: an
        // event handed back with another would be handed to the bridge again.
        uint16_t pressSequence = 0, releaseSequence = 0;
        bool seenKey = false;
        Modifiers modifiers;
        // What goes back, in order, one at a time: a client that gets a key
        // back before it has taken the one before hands that one to the
        // bridge again, and out of order.
        struct Item {
            bool text = false;
            xcb_key_press_event_t key{};
            std::string utf8;
        };
        std::deque<Item> outgoing;
        bool awaiting = false;        // a sync is out, not yet answered
        uint64_t awaitingSince = 0;   // steady-clock microseconds
    };
    void created(Client client, Context ic);
    void destroyed(Context ic);
    void focus(Context ic, bool in);
    void key(Context ic, const xcb_key_press_event_t& ev);
    void received(const Received& r);
    HWND windowOf(Context ic);   // its stand-in window, made when first needed
    void feed(Context ic, const xcb_key_press_event_t& ev);
    // Sends the next item when the client has answered; a client that does
    // not answer within kSyncWaitUs gets the next item all the same.
    void send(Context ic, Input& in);
    void sync(Context ic, Input& in);
    static constexpr uint64_t kSyncWaitUs = 20000;

    emu::Layout layout_;
    Server server_;
    std::unique_ptr<x11::KeyInput> keys_;
    std::map<Context, Input> inputs_;
    std::map<HWND, Context> byWindow_;
    std::map<Client, HWND> taskWindow_;   // a window of the client's stand-in task
    std::map<Context, Client> clientOf_;
    // Key events waiting their turn: taken one at a time, each run through
    // the desktop before the next.
    std::deque<std::pair<Context, xcb_key_press_event_t>> waiting_;
    // The event being fed and whether the window received it back as it was.
    Context feeding_ = nullptr;
    std::optional<xcb_key_press_event_t> fed_;
    HWND restoreFocus_ = 0;   // the desktop's own window focused before a client took it
    uint32_t lastPressTime_ = 0;   // the desktop's clock at the last press fed
    uint64_t keysTaken_ = 0, keysForwarded_ = 0, textsCommitted_ = 0;
};

}  // namespace xim
