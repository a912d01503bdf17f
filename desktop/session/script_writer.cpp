/*
 * Turns the events of a session into lines of simulator script and hands each one to the sink
 * given at construction. begin writes the header and so comes first; at is called before the event
 * it times, since it writes the wait that leads up to it. file and profile check that a name fits
 * in a script line and leave a note when it does not, while start, key, focus and expectText write
 * names as they are given.
 */
#include "script_writer.h"

#include "sim/script.h"

namespace session {

const char kWarning[] =
    "# A swivel session recording: it holds everything typed, passwords included. Keep it to "
    "yourself.";

namespace {

constexpr uint32_t kLongestWait = 3600 * 1000;   // what one wait line may hold

// A word of a script line: no blank, no quote, not empty.
bool isWord(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c == ' ' || c == '\t' || c == '"' || c == '\n' || c == '\r') return false;
    return true;
}

}  // namespace

void ScriptWriter::begin(const std::string& layout, int width, int height) {
    line(kWarning);
    line("# Replay it with swivel-sim; try an edited key set on it with --with or --compare.");
    line("layout " + layout);
    line("screen " + std::to_string(width) + " " + std::to_string(height));
    line("keytime 0");
}

// The blank after "#" matters: a line starting with "##" would be printed by the simulator. Empty
// text still gives one comment line, as the loop runs at least once.
void ScriptWriter::note(const std::string& text) {
    // One comment line each, so that no line of it is read as a command.
    size_t at = 0;
    do {
        size_t nl = text.find('\n', at);
        line("# " + text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
        at = nl == std::string::npos ? nl : nl + 1;
    } while (at != std::string::npos);
}

bool ScriptWriter::file(const std::string& dosPath, const std::vector<std::string>& lines) {
    if (!isWord(dosPath)) {
        note(dosPath + " has a name no script line can hold: not recorded");
        return false;
    }
    // A tag that no line of the file is, blanks aside.
    std::string tag = "END_OF_FILE";
    // A line "  END_OF_FILE " clashes, so the tag becomes END_OF_FILE_2 and all lines are searched
    // again; a line that merely contains the tag does not count.
    for (int n = 2;; ++n) {
        bool clash = false;
        for (const std::string& l : lines) {
            size_t b = l.find_first_not_of(" \t"), e = l.find_last_not_of(" \t");
            if (b != std::string::npos && l.compare(b, e + 1 - b, tag) == 0) clash = true;
        }
        if (!clash) break;
        tag = "END_OF_FILE_" + std::to_string(n);
    }
    line("file " + dosPath + " <<" + tag);
    for (const std::string& l : lines) line(l);
    line(tag);
    return true;
}

bool ScriptWriter::profile(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& value) {
    // A script string has an escape for a newline but none for a carriage return, so such a value
    // is refused.
    if (!isWord(file) || !isWord(section) || !isWord(key) || value.find('\r') != std::string::npos) {
        note("the setting [" + section + "] " + key + " of " + file +
             " cannot be written as a script line: not recorded");
        return false;
    }
    line("profile " + file + " " + section + " " + key + " " + sim::quote(value));
    return true;
}

void ScriptWriter::start(const std::string& dosPath) { line("start " + dosPath); }

// The first call only sets the starting time. A gap of 5400000 ms becomes "wait 3600" and "wait
// 1800", and a gap of 0 writes nothing. The unsigned subtraction stays right when the millisecond
// count wraps past 32 bits.
void ScriptWriter::at(uint32_t ms) {
    if (timed_) {
        uint32_t gap = ms - last_;
        while (gap > 0) {
            uint32_t step = gap < kLongestWait ? gap : kLongestWait;
            line("wait " + seconds(step));
            gap -= step;
        }
    }
    timed_ = true;
    last_ = ms;
}

void ScriptWriter::key(const std::string& name, bool down, bool repeat) {
    line(std::string(!down ? "up " : repeat ? "again " : "down ") + name);
}

void ScriptWriter::commit(const std::string& utf8) { line("ime commit " + sim::quote(utf8)); }

void ScriptWriter::focus(const std::string& program) { line("focus " + program); }

void ScriptWriter::expectText(const std::string& program, const std::string& utf8) {
    line("expect text " + program + " " + sim::quote(utf8));
}

std::string ScriptWriter::seconds(uint32_t ms) {
    std::string s = std::to_string(ms / 1000);
    uint32_t frac = ms % 1000;
    if (frac == 0) return s;
    // Adding 1000 keeps the leading zeros: 5 gives "1005", then "005". As frac is not 0 here, the
    // trimming stops at a nonzero digit.
    std::string f = std::to_string(1000 + frac).substr(1);   // three digits
    while (f.back() == '0') f.pop_back();
    return s + "." + f;
}

}  // namespace session
