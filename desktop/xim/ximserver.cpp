/*
 * Runs an X input method server over XCB: it claims a name on the display, turns the protocol's
 * requests into calls of the owner's ServerEvents, and sends keys and text back to the clients.
 * After open has succeeded, pump feeds each X event to the input method library, which calls
 * onRequest and through it request. The open contexts are kept by client in contexts_, and one is
 * taken out there before the owner is told that it has ended. What is still buffered for the X
 * server goes out with flush or at the end of pump.
 */
#include "ximserver.h"

#include <xcb-imdkit/encoding.h>
#include <xcb-imdkit/imdkit.h>

#include <cstdlib>
#include <cstring>

namespace xim {
namespace {

// The library calls a plain function; self is the Server that open passed as this, so the object
// must stay at its address while the method is open.
void onRequest(xcb_im_t*, xcb_im_client_t* client, xcb_im_input_context_t* ic,
               const xcb_im_packet_header_fr_t* hdr, void*, void* arg, void* self) {
    static_cast<Server*>(self)->request(client, ic, hdr->major_opcode, arg);
}

// Frees an XCB reply on every way out of a scope; a null reply is fine, as free ignores null.
template <typename Reply>
struct Freed {
    Reply* r;
    ~Freed() { std::free(r); }
};

}  // namespace

Server::~Server() { close(); }

void Server::close() {
    // Closing tells of the contexts still open; the owner may be gone by now.
    events_ = ServerEvents{};
    contexts_.clear();
    if (im_) {
        // After a failed open im_ can exist without having been opened; it is then only destroyed.
        if (opened_) xcb_im_close_im(im_);
        xcb_im_destroy(im_);
    }
    im_ = nullptr;
    opened_ = false;
    std::free(queued_);
    queued_ = nullptr;
    // Goes last, because the input method above uses the connection. All members are reset, so a
    // second close, such as the destructor's, finds nothing to do.
    if (conn_) xcb_disconnect(conn_);
    conn_ = nullptr;
}

Server::Opened Server::open(const std::string& display, const std::string& name,
                            ServerEvents events, std::string* why) {
    events_ = std::move(events);
    // Committed text goes out as compound text; the conversion needs this first.
    xcb_compound_text_init();
    int screenNo = 0;
    conn_ = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNo);
    // xcb_connect reports failure through a connection in an error state, so a test for null alone
    // would miss it.
    if (!conn_ || xcb_connection_has_error(conn_)) {
        const char* env = std::getenv("DISPLAY");
        *why = display.empty() && !(env && *env) ? "no X display (DISPLAY is not set)"
                                                  : "cannot open the X display";
        return Opened::NoDisplay;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
    // Steps to the screen the display name chose: for ":0.1" screenNo is 1, and one step reaches
    // the second screen.
    for (int i = 0; i < screenNo && it.rem; ++i) xcb_screen_next(&it);
    xcb_screen_t* screen = it.data;
    window_ = xcb_generate_id(conn_);
    xcb_create_window(conn_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    // The 0 asks for the atom to be made if it does not exist yet, and 11 is the length of its
    // name. If the reply fails, pidAtom_ is left as it was.
    xcb_intern_atom_cookie_t pidCookie = xcb_intern_atom(conn_, 0, 11, "_NET_WM_PID");
    if (xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(conn_, pidCookie, nullptr)) {
        pidAtom_ = r->atom;
        std::free(r);
    }

    // The client draws nothing for us: the engine's text arrives committed.
    static uint32_t styleList[] = {XCB_IM_PreeditNothing | XCB_IM_StatusNothing,
                                   XCB_IM_PreeditNothing | XCB_IM_StatusNone,
                                   XCB_IM_PreeditNone | XCB_IM_StatusNothing,
                                   XCB_IM_PreeditNone | XCB_IM_StatusNone};
    // The count must match the entries in styleList, as must the 1 for the encodings below.
    static xcb_im_styles_t styles = {4, styleList};
    static char compound[] = "COMPOUND_TEXT";
    static xcb_im_encoding_t encodingList[] = {compound};
    static xcb_im_encodings_t encodings = {1, encodingList};
    static xcb_im_trigger_keys_t noKeys = {0, nullptr};
    // Releases as well as presses: held keys and modifiers matter to the engine.
    im_ = xcb_im_create(conn_, screenNo, window_, name.c_str(), XCB_IM_ALL_LOCALES, &styles, &noKeys,
                        &noKeys, &encodings, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                        onRequest, this);
    // Each event handed back waits for the client to have taken the one
    // before: a client handles one at a time and would hand the others to
    // the bridge again.
    if (im_) xcb_im_set_use_sync_mode(im_, true);
    if (!im_ || !xcb_im_open_im(im_)) {
        *why = "the input method name " + name + " is taken: another bridge serves this display";
        return Opened::NameTaken;
    }
    opened_ = true;
    xcb_flush(conn_);
    return Opened::Ok;
}

int Server::fd() const { return conn_ ? xcb_get_file_descriptor(conn_) : -1; }

bool Server::connected() const { return conn_ && !xcb_connection_has_error(conn_); }

bool Server::pump() {
    if (!connected()) return false;
    for (;;) {
        // An event set aside by eventQueued was read before those still waiting, so it is handled
        // first and keys keep their order.
        xcb_generic_event_t* ev = queued_ ? queued_ : xcb_poll_for_event(conn_);
        // Cleared at once, since the event is freed below and must not be handled or freed twice.
        queued_ = nullptr;
        if (!ev) break;
        xcb_im_filter_event(im_, ev);
        std::free(ev);
    }
    xcb_flush(conn_);
    // Asked again because reading or flushing may have shown that the connection is lost.
    return connected();
}

bool Server::eventQueued() {
    // Takes only events XCB has already read, without touching the socket. Waiting for a reply, as
    // pidOf and keymap do, can leave events in that queue, where a poll on fd() would not show
    // them.
    if (!queued_ && connected()) queued_ = xcb_poll_for_queued_event(conn_);
    return queued_ != nullptr;
}

void Server::request(Client client, Context ic, int opcode, void* arg) {
    switch (opcode) {
    case XCB_XIM_CREATE_IC:
        if (!ic) return;
        contexts_[client].insert(ic);
        if (events_.created) events_.created(client, ic);
        break;
    case XCB_XIM_DESTROY_IC:
        if (!ic) return;
        contexts_[client].erase(ic);
        if (events_.destroyed) events_.destroyed(ic);
        break;
    case XCB_XIM_SET_IC_FOCUS:
    case XCB_XIM_UNSET_IC_FOCUS:
        if (ic && events_.focus) events_.focus(ic, opcode == XCB_XIM_SET_IC_FOCUS);
        break;
    case XCB_XIM_FORWARD_EVENT:
        // Releases come this way as well as presses; XCB gives both the same structure, and
        // response_type tells them apart.
        if (ic && arg && events_.key) events_.key(ic, *static_cast<xcb_key_press_event_t*>(arg));
        break;
    case XCB_XIM_SYNC_REPLY:
        if (ic && events_.synced) events_.synced(ic);
        break;
    // A client may leave with contexts still open, so each is reported as destroyed. If both
    // requests come, the second finds no entry and does nothing.
    case XCB_XIM_CLOSE:
    case XCB_XIM_DISCONNECT:
        destroyClient(client);
        break;
    default:
        break;
    }
}

void Server::destroyClient(Client client) {
    auto it = contexts_.find(client);
    if (it == contexts_.end()) return;
    // Works on a copy with the entry already erased, so a callback that leads to a change in
    // contexts_ cannot disturb the loop.
    const std::set<Context> gone = it->second;
    contexts_.erase(it);
    for (Context ic : gone)
        if (events_.destroyed) events_.destroyed(ic);
}

void Server::forward(Context ic, const xcb_key_press_event_t& ev) {
    // The library takes a pointer it could write through, so it gets a copy and the caller's event
    // stays as it was.
    xcb_key_press_event_t copy = ev;
    xcb_im_forward_event(im_, ic, &copy);
}

void Server::commit(Context ic, const std::string& utf8) {
    size_t len = 0;
    char* ct = xcb_utf8_to_compound_text(utf8.data(), utf8.size(), &len);
    // If the text cannot be converted, nothing is committed.
    if (!ct) return;
    xcb_im_commit_string(im_, ic, XCB_XIM_LOOKUP_CHARS, ct, static_cast<uint32_t>(len), 0);
    std::free(ct);
}

void Server::answer(Context ic) { xcb_im_sync_xlib(im_, ic); }

xcb_window_t Server::focusWindow(Context ic) const {
    const xcb_window_t f = xcb_im_input_context_get_focus_window(ic);
    return f ? f : xcb_im_input_context_get_client_window(ic);
}

// Returns the first process number found on the way up, or 0 if there is none. If an inner window
// lacks the property and its parent has it, the second pass returns it. Each pass waits for up to
// two replies from the X server, and the depth limit bounds the climb.
unsigned Server::pidOf(Context ic) {
    xcb_window_t w = xcb_im_input_context_get_client_window(ic);
    if (!w) w = xcb_im_input_context_get_focus_window(ic);
    // Up from the window the context names (an inner one, for some programs)
    // to the top-level window, where a window manager's hints live.
    for (int depth = 0; w && pidAtom_ && depth < 64; ++depth) {
        xcb_get_property_cookie_t pc =
            xcb_get_property(conn_, 0, w, pidAtom_, XCB_ATOM_CARDINAL, 0, 1);
        Freed<xcb_get_property_reply_t> prop{xcb_get_property_reply(conn_, pc, nullptr)};
        // The format and length are checked before the value is read as 32 bits; another client
        // set this property and could have put anything there.
        if (prop.r && prop.r->format == 32 && xcb_get_property_value_length(prop.r) >= 4)
            return *static_cast<uint32_t*>(xcb_get_property_value(prop.r));
        Freed<xcb_query_tree_reply_t> tree{
            xcb_query_tree_reply(conn_, xcb_query_tree(conn_, w), nullptr)};
        // A window directly under the root has just been tested itself, so the search ends there.
        if (!tree.r || tree.r->parent == tree.r->root || tree.r->parent == 0) break;
        w = tree.r->parent;
    }
    return 0;
}

// Fills one bit for each of 256 key codes, set while the key is down: code 38 is bit 6 of keys[4],
// as 38 = 4 * 8 + 6. On failure keys is left untouched.
bool Server::keymap(char keys[32]) {
    Freed<xcb_query_keymap_reply_t> r{xcb_query_keymap_reply(conn_, xcb_query_keymap(conn_), nullptr)};
    if (!r.r) return false;
    std::memcpy(keys, r.r->keys, 32);
    return true;
}

void Server::flush() {
    if (conn_) xcb_flush(conn_);
}

}  // namespace xim
