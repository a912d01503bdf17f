// The X input method protocol side of the bridge: an XIM server on its own
// X connection, built on libxcb-imdkit. It tells its owner about clients'
// input contexts, their focus and their key events, and carries back
// forwarded key events and committed text. Every key event a client hands
// over is answered, so that no client waits on the bridge.
#pragma once
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

struct _xcb_im_t;
struct _xcb_im_input_context_t;
struct _xcb_im_client_t;

namespace xim {

using Context = _xcb_im_input_context_t*;
using Client = _xcb_im_client_t*;

struct ServerEvents {
    std::function<void(Client, Context)> created;
    std::function<void(Context)> destroyed;   // the context is gone after the call
    std::function<void(Context, bool in)> focus;
    std::function<void(Context, const xcb_key_press_event_t&)> key;
    std::function<void(Context)> synced;   // the client answered the last sync
};

class Server {
public:
    enum class Opened { Ok, NoDisplay, NameTaken };

    Server() = default;
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Connects to the display (empty: $DISPLAY) and takes the input method's
    // name.
    Opened open(const std::string& display, const std::string& name, ServerEvents events,
                std::string* why);
    // Gives the name up and disconnects; nothing is told any more.
    void close();
    int fd() const;
    // Handles every event waiting; false once the X connection is gone.
    bool pump();
    // Whether an event waits that the connection has already read (while
    // waiting for the answer to a request): the descriptor no longer shows
    // it, so a wait on the descriptor alone would sit on it.
    bool eventQueued();
    bool connected() const;

    void forward(Context ic, const xcb_key_press_event_t& ev);
    void commit(Context ic, const std::string& utf8);
    // Answers the key event the context handed over last, when nothing else
    // has.
    void answer(Context ic);
    // The process that owns the context's client window (its _NET_WM_PID,
    // found on that window or the top-level window it is inside); 0 when
    // not known.
    unsigned pidOf(Context ic);
    xcb_window_t focusWindow(Context ic) const;
    // The keys held now (bit k of byte k / 8 for key code k).
    bool keymap(char keys[32]);
    void flush();

    // The library's requests, as its callback hands them over.
    void request(Client client, Context ic, int opcode, void* arg);

private:
    void destroyClient(Client client);

    xcb_connection_t* conn_ = nullptr;
    xcb_generic_event_t* queued_ = nullptr;   // taken by eventQueued, handled first by pump
    _xcb_im_t* im_ = nullptr;
    xcb_window_t window_ = 0;
    bool opened_ = false;
    xcb_atom_t pidAtom_ = 0;
    ServerEvents events_;
    std::map<Client, std::set<Context>> contexts_;
};

}  // namespace xim
