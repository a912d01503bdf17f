// A recording written from arbitrary text and read back: whatever a session
// typed or a drive's file held, the writer's lines read as the commands it
// meant, with the same texts and file lines; and the unified diff of two
// arbitrary line lists, applied to the first, gives the second.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "replay.h"
#include "script.h"
#include "session/script_writer.h"

namespace {

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= s.size()) {
        size_t e = s.find(by, at);
        if (e == std::string::npos) e = s.size();
        out.push_back(s.substr(at, e - at));
        at = e + 1;
    }
    return out;
}

// The hunks applied to a; aborts where a hunk does not fit.
std::vector<std::string> patch(const std::vector<std::string>& a, const std::vector<std::string>& diff) {
    std::vector<std::string> b;
    size_t ia = 0;
    for (size_t k = 2; k < diff.size(); ++k) {
        const std::string& l = diff[k];
        if (l.compare(0, 4, "@@ -") == 0) {
            long start = std::strtol(l.c_str() + 4, nullptr, 10);
            size_t comma = l.find(',', 4), space = l.find(' ', 4);
            long count = comma < space ? std::strtol(l.c_str() + comma + 1, nullptr, 10) : 1;
            size_t to = static_cast<size_t>(count == 0 ? start : start - 1);
            if (to < ia || to > a.size()) std::abort();
            while (ia < to) b.push_back(a[ia++]);
        } else if (!l.empty() && (l[0] == ' ' || l[0] == '-')) {
            if (ia >= a.size() || a[ia] != l.substr(1)) std::abort();
            if (l[0] == ' ') b.push_back(a[ia]);
            ++ia;
        } else if (!l.empty() && l[0] == '+') {
            b.push_back(l.substr(1));
        } else {
            std::abort();
        }
    }
    while (ia < a.size()) b.push_back(a[ia++]);
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> f = split(in, '\0');
    while (f.size() < 3) f.push_back("");

    // The file's lines as a recording holds them: no line end inside, and no
    // carriage return at the end (the recorder takes it off).
    std::vector<std::string> lines = split(f[0], '\n');
    for (std::string& l : lines)
        while (!l.empty() && l.back() == '\r') l.pop_back();
    std::string script;
    session::ScriptWriter w([&](const std::string& l) { script += l + "\n"; });
    w.begin("jp106", 800, 600);
    w.file("C:\\SWIVEL\\SWIVEL.DEF", lines);
    w.start("C:\\APPS\\MEMO.EXE");
    w.commit(f[1]);
    w.note(f[2]);
    w.expectText("MEMO.EXE", f[2]);
    std::vector<sim::Command> cmds;
    sim::ScriptError err;
    if (!sim::parseScript(script, &cmds, &err)) std::abort();
    std::vector<const sim::Command*> real;
    for (const sim::Command& c : cmds)
        if (c.op != sim::Op::Heading) real.push_back(&c);
    if (real.size() != 7 || real[3]->lines != lines || real[5]->text != f[1] || real[6]->text != f[2])
        std::abort();

    // Two line lists: the first field's lines against the second's.
    const std::vector<std::string> a = split(f[0], '\n'), b = split(f[1], '\n');
    const std::vector<std::string> d = sim::unifiedDiff(a, b, "a", "b");
    if (d.empty() != (a == b)) std::abort();
    if (!d.empty() && patch(a, d) != b) std::abort();
    return 0;
}
