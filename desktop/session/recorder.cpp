/*
 * Writes a session down as a script that can be replayed: the settings and definition files, the
 * programs started, the keys and input-method strings with their times, and at the end the text
 * each MEMO should hold. open comes first, as the steps that record do nothing without a file;
 * settings goes before the programs start, listen hooks the input, and finish unhooks it and
 * closes the file. Lines pass through writer_ to write, which keeps the first error for finish to
 * report. Between keys the recorder remembers the replay's focus and held keys, so that the script
 * stays consistent when the user works elsewhere.
 */
#include "recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "memo/memo.h"
#include "platform/win.h"
#include "sim/cp932.h"
#include "sim/keys.h"
#include "sim/script.h"

namespace session {

namespace {

constexpr const char kSettings[] = "SWIVEL.INI";
constexpr const char kDefaultDefs[] = "C:\\SWIVEL\\SWIVEL.DEF";

// The names a profile list call answers: strings ended by zero bytes.
std::vector<std::string> profileNames(const char* section) {
    std::vector<char> buf(64 * 1024);
    // A null section asks for the section names, a section with a null key for its key names.
    int n = GetPrivateProfileString(section, nullptr, "", buf.data(), static_cast<int>(buf.size()), kSettings);
    std::vector<std::string> names;
    for (int i = 0; i < n;) {
        std::string s(buf.data() + i);
        if (s.empty()) break;
        // Steps over the name and its zero byte: "A" at 0 is followed by the next name at 2.
        i += static_cast<int>(s.size()) + 1;
        names.push_back(s);
    }
    return names;
}

std::string profileValue(const std::string& section, const std::string& key) {
    std::vector<char> buf(4096);
    GetPrivateProfileString(section.c_str(), key.c_str(), "", buf.data(), static_cast<int>(buf.size()),
                            kSettings);
    return buf.data();
}

bool isText(const std::string& cp932) { return sim::cp932Valid(cp932) == cp932.size(); }

}  // namespace

// The writer calls back through this object's address, so the recorder must stay where it was
// built.
Recorder::Recorder() : writer_([this](const std::string& l) { write(l); }) {}

Recorder::~Recorder() {
    if (file_) std::fclose(file_);
}

bool Recorder::open(const std::string& hostFile, emu::Layout layout, int width, int height,
                    std::string* why) {
    // Owner-only from the first byte, and so again if the file was there.
    int fd = ::open(hostFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The mode given to open counts only for a file it creates; fchmod sets it on one that was
    // already there.
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        *why = "cannot write the recording " + hostFile + ": " + std::strerror(errno);
        // Closed only after the message is made, since close may change errno.
        if (fd >= 0) ::close(fd);
        return false;
    }
    // From here the stream owns the descriptor and fclose closes both; if fdopen fails, the
    // descriptor is still ours to close.
    file_ = ::fdopen(fd, "w");
    if (!file_) {
        *why = "cannot write the recording " + hostFile + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    path_ = hostFile;
    // Needs file_ set, because write drops lines while there is no file.
    writer_.begin(layout == emu::Layout::us101 ? "us101" : "jp106", width, height);
    return true;
}

void Recorder::write(const std::string& line) {
    if (!file_) return;
    if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF) {
        // The first error is kept, as later writes may fail for other reasons or succeed; EIO
        // stands for a failure that left errno at 0.
        if (!error_) error_ = errno ? errno : EIO;
    }
}

void Recorder::settings() {
    if (!file_) return;
    // The settings first: the editor reads them as it starts.
    for (const std::string& section : profileNames(nullptr)) {
        for (const std::string& key : profileNames(section.c_str())) {
            const std::string value = profileValue(section, key);
            if (!isText(section) || !isText(key) || !isText(value)) {
                writer_.note("a setting of " + std::string(kSettings) +
                             " holds bytes that are no Shift-JIS text: not recorded");
                continue;
            }
            writer_.profile(kSettings, sim::cp932ToUtf8(section), sim::cp932ToUtf8(key),
                            sim::cp932ToUtf8(value));
        }
    }
    // The definition files the engine will load, as it finds them.
    std::vector<std::string> defs;
    // Numbers count from 0 and end at the first one missing or empty: with 0, 1 and 3 set, only 0
    // and 1 are taken.
    for (int n = 0;; ++n) {
        std::string path = profileValue("SWIVEL", "LoadDefineFile" + std::to_string(n));
        if (path.empty()) break;
        defs.push_back(path);
    }
    if (defs.empty()) defs.push_back(kDefaultDefs);
    for (const std::string& dos : defs) {
        const std::string host = emu::hostPath(dos);
        std::ifstream f(host, std::ios::binary);
        const std::string shown = sim::cp932ToUtf8(dos);
        if (host.empty() || !f) {
            writer_.note(shown + " is not on the drive: the replay has none either");
            continue;
        }
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // Remembered before the text check, so checkFiles also watches a file whose contents are
        // not recorded.
        files_.push_back(Recorded{shown, host, bytes});
        if (!isText(bytes) || bytes.find('\0') != std::string::npos) {
            writer_.note(shown + " holds bytes that are no Shift-JIS text: not recorded, so the replay "
                                 "loads what its drive has there");
            continue;
        }
        std::vector<std::string> lines;
        size_t at = 0;
        while (at < bytes.size()) {
            size_t nl = bytes.find('\n', at);
            // "a\r\nb" gives "a" and "b"; a break at the very end adds no empty line, as the loop
            // stops once at reaches the size.
            std::string l = bytes.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(sim::cp932ToUtf8(l));
            if (nl == std::string::npos) break;
            at = nl + 1;
        }
        writer_.file(shown, lines);
    }
    std::fflush(file_);
}

// Compares each definition file with the bytes settings read and notes a difference once per file.
// A file that can no longer be read counts as empty, so it is noted unless it was empty before.
void Recorder::checkFiles() {
    for (Recorded& r : files_) {
        if (r.changed) continue;
        std::ifstream f(r.hostPath, std::ios::binary);
        std::string now((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (now == r.bytes) continue;
        r.changed = true;
        writer_.note(r.dosPath + " changed here (saved from the editor): the replay goes on with it as it was "
                                 "at the start, so what follows may differ");
    }
}

void Recorder::started(const std::string& dosPath, HINSTANCE inst) {
    if (!file_) return;
    programs_.push_back(Program{sim::programName(dosPath), inst});
    writer_.start(dosPath);
    std::fflush(file_);
}

void Recorder::listen() {
    if (!file_) return;
    // Fills typed_ with the character each key gives without Shift, for keyName to use; where
    // several characters share a key, the lowest code wins.
    for (int ch = 0x21; ch < 0x7F; ++ch) {
        emu::LayoutKey lk{};
        BYTE shift = 0;
        if (emu::keyForChar(static_cast<BYTE>(ch), &lk, &shift) && shift == 0 && !typed_[lk.vk & 0xFF])
            typed_[lk.vk & 0xFF] = static_cast<char>(ch);
    }
    writer_.at(emu::now());
    emu::onInput([this](const emu::InputNote& n) { input(n); });
}

// A name is used only if parsing it leads back to the same key, directly or through the character
// it types without Shift. Otherwise the code itself is written, so 0x1D becomes "#1D".
std::string Recorder::keyName(WORD vk) const {
    const std::string name = sim::keyName(vk, typed_[vk & 0xFF]);
    sim::Key k;
    std::string why;
    if (sim::parseKey(name, &k, &why)) {
        if (k.vk == vk) return name;
        emu::LayoutKey lk{};
        BYTE shift = 0;
        if (k.ch && emu::keyForChar(static_cast<BYTE>(k.ch), &lk, &shift) && shift == 0 && lk.vk == vk)
            return name;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X", vk & 0xFFu);
    return hex;
}

const Recorder::Program* Recorder::focused() {
    HWND h = GetFocus();
    if (!h) h = GetActiveWindow();
    if (!h) return nullptr;
    HINSTANCE inst = GetWindowWord(h, GWW_HINSTANCE);
    for (const Program& p : programs_)
        if (p.inst == inst) return &p;
    char module[260] = {};
    if (adoptFolder_.empty() || GetModuleFileName(inst, module, sizeof module) <= 0) return nullptr;
    const std::string path = module;
    if (path.size() <= adoptFolder_.size() || lstrcmpi(path.substr(0, adoptFolder_.size()).c_str(),
                                                       adoptFolder_.c_str()) != 0)
        return nullptr;
    programs_.push_back(Program{sim::programName(path), inst, true});
    writer_.note(programs_.back().name +
                 " is a program the replay does not run: MEMO stands in for it, under its name and so "
                 "with its key set; what the program itself showed is not checked");
    writer_.start(sim::cp932ToUtf8(path));
    return &programs_.back();
}

// The replay moves the focus to MEMO's windows, and to the stand-ins' MEMO.
bool Recorder::replayable(const Program* p) const { return p && (p->standIn || memo::find(p->inst)); }

void Recorder::input(const emu::InputNote& n) {
    if (!file_) return;
    switch (n.kind) {
    case emu::InputNote::Kind::key:
        key(n);
        break;
    case emu::InputNote::Kind::text:
        writer_.at(n.time);
        if (away_) break;
        if (!isText(n.text)) {
            writer_.note("an input-method string of bytes that are no Shift-JIS text: not recorded");
            break;
        }
        writer_.commit(sim::cp932ToUtf8(n.text));
        break;
    case emu::InputNote::Kind::mouse:
        if (!n.down) break;   // moves and releases: the press said it
        writer_.at(n.time);
        // Makes the next key in a replayable window check the definition files, since the click
        // may have saved one.
        clicked_ = true;
        writer_.note("a mouse button pressed at " + std::to_string(n.pt.x) + "," + std::to_string(n.pt.y) +
                     " on the screen: clicks are not replayed; what it did there (a caret moved, a "
                     "menu chosen) the replay does not do");
        break;
    }
    std::fflush(file_);
}

// Keeps the script's keyboard whole across focus changes: held_ tells which keys the script has
// down, heldAway_ which were pressed where the replay cannot follow. Going away is noted once, and
// coming back writes the focus before the key.
void Recorder::key(const emu::InputNote& n) {
    const WORD vk = n.vk & 0xFF;
    writer_.at(n.time);
    const Program* p = focused();
    if (!replayable(p)) {
        if (!away_) {
            writer_.note("the focus went to " + (p ? p->name : std::string("a window of no program started")) +
                         ", where the replay cannot put it: the keys typed there are left out");
            away_ = true;
        }
        // A key held from before is still let go, so that none stays down.
        if (!n.down && held_[vk]) {
            writer_.key(keyName(vk), false, false);
            held_[vk] = false;
        }
        heldAway_[vk] = n.down;
        return;
    }
    // What was done away or by a click may have saved a key set.
    if (away_ || clicked_) checkFiles();
    clicked_ = false;
    if (away_ || p->name != focus_) {
        writer_.focus(p->name);
        focus_ = p->name;
        away_ = false;
        // Keys pressed elsewhere and held still come down here.
        for (int k = 0; k < 256; ++k) {
            // With Shift pressed elsewhere and then A pressed here, the script gets the focus,
            // Shift down and A down. The present key is skipped because its own line follows
            // below.
            if (heldAway_[k] && !held_[k] && k != vk) {
                writer_.key(keyName(static_cast<WORD>(k)), true, false);
                held_[k] = true;
            }
            heldAway_[k] = false;
        }
    }
    if (!n.down && !held_[vk]) return;   // pressed before the recording, or away
    // A repeat counts only if the script already has the key down: a key held since elsewhere may
    // arrive here first as a repeat, and is then written as a fresh press.
    writer_.key(keyName(vk), n.down, n.down && n.repeat && held_[vk]);
    held_[vk] = n.down;
}

bool Recorder::finish(std::string* why) {
    if (!file_) return true;
    // Unhooked first, so that no input is written behind the closing lines or after the file is
    // closed.
    emu::onInput(nullptr);
    writer_.at(emu::now());
    checkFiles();
    for (const Program& p : programs_) {
        const memo::State* st = memo::find(p.inst);
        if (p.standIn) {
            writer_.note(p.name + " is not compared by its text: MEMO stood in for it; swivel-sim --compare "
                                  "tells what it received");
            continue;
        }
        if (!st) {
            writer_.note(p.name + " is not compared: the replay checks what MEMO windows hold");
            continue;
        }
        if (!isText(st->edit.text)) {
            writer_.note(p.name + " holds bytes that are no Shift-JIS text: its text is not checked");
            continue;
        }
        writer_.expectText(p.name, sim::cp932ToUtf8(st->edit.text));
    }
    writer_.note("the end of the session");
    // Output is buffered, so a full disk may show only at this flush or at the close; either one,
    // or an earlier failed write, makes the result false.
    bool ok = std::fflush(file_) == 0 && !error_;
    int err = error_ ? error_ : errno;
    if (std::fclose(file_) != 0) ok = false;
    // Keeps the destructor from closing the file again and lets a second finish return true at
    // once.
    file_ = nullptr;
    if (!ok) *why = "the recording " + path_ + " is not whole: " + std::strerror(err ? err : EIO);
    return ok;
}

}  // namespace session
