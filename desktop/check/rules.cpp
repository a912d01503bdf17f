// The rules of each stored key set judged as the hook will meet them: which
// can never fire, and what the program receives for each destination.
#include "rules.h"

#include <map>

#include "cp932.h"
#include "delivery.h"
#include "outsource.h"
#include "locallib/kanji.h"

namespace check {
namespace {

// Counted in pauses of 0.1 s: four go unreported, the fifth makes the half second.
constexpr int kNoticedPauses = 5;

std::string utf8(const std::string& cp932) { return sim::cp932ToUtf8(cp932); }
std::string quoted(const std::string& utf8Text) { return "\"" + utf8Text + "\""; }

// What judging one key set needs. It holds references, so it must not outlive the set, the names
// or the result it was made from.
struct Judge {
    const std::vector<std::string>& names;
    Result& out;
    const KeySet& set;

    // Findings made here are warnings: the loader accepted these rules, and what is judged is how
    // they will behave. They belong to a key set even when its name is empty, which inKeyset tells
    // apart from none.
    void add(int line, const char* code, const std::string& message)
    {
        Finding f;
        f.file = set.file;
        f.line = line;
        f.severity = Severity::warning;
        f.code = code;
        f.message = message;
        f.keyset = utf8(set.name);
        f.inKeyset = true;
        out.findings.push_back(std::move(f));
    }
    std::string at(size_t file, int line) const { return names[file] + ":" + std::to_string(line); }
};

// What in a source the hook never sees typed, or "" when all can be.
std::string untypable(const std::vector<keyCd>& src)
{
    // The flags are tested before the low byte, which names a virtual key just when none of them
    // is set. A pause of 16 tenths would otherwise pass for VK_SHIFT, which is 0x10.
    for (keyCd c : src) {
        if (c & KEYCD_SLEEP)
            return "a pause";
        if (c & (KEYCD_CHR | KEYCD_IMEON))
            return "literal text";
        // The mask drops the modifier bits, so Esc held with a modifier is judged as Esc.
        switch (c & 0xFF) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
            return "a modifier key alone (Shift, Ctrl and Alt are never part of a sequence)";
        case VK_ESCAPE:
            return "Esc (never converted, nor held)";
        }
    }
    return {};
}

// The literal runs of a destination, each as the input-method strings the
// engine makes of it: whole characters, as many as its string block holds.
std::vector<std::vector<std::string>> literalRuns(const std::vector<keyCd>& dst)
{
    // A run is an unbroken stretch of plain literal codes; a key, a pause or a code with
    // KEYCD_IMEON ends it. Text on both sides of a pause therefore gives two runs, and neither
    // counts as split on account of the other.
    std::vector<std::vector<std::string>> runs;
    for (size_t i = 0; i < dst.size();) {
        if ((dst[i] & (KEYCD_SLEEP | KEYCD_IMEON | KEYCD_CHR)) != KEYCD_CHR) {
            ++i;
            continue;
        }
        size_t n = 0;
        while (i + n < dst.size() && (dst[i + n] & (KEYCD_SLEEP | KEYCD_IMEON | KEYCD_CHR)) == KEYCD_CHR)
            ++n;
        std::vector<std::string> pieces;
        for (size_t next = 0; next < n;) {
            // The length may fall short of the limit to keep a two-byte character whole. For 50
            // such characters, 100 bytes, the first piece takes 78 and not 79, and the second the
            // other 22.
            const uint32_t len = sjisFit(dst.data() + i + next, static_cast<uint32_t>(n - next), IMESTR_SIZ - 1);
            // Nothing fits, so next would not advance and the loop would not end; the rest of the
            // run is left out of the pieces.
            if (len == 0)
                break;
            std::string piece;
            for (uint32_t k = 0; k < len; ++k)
                piece += static_cast<char>(dst[i + next + k] & 0xFF);
            pieces.push_back(std::move(piece));
            next += len;
        }
        runs.push_back(std::move(pieces));
        // Steps over the whole run, however much of it the pieces cover.
        i += n;
    }
    return runs;
}

// The last few characters of a string, for saying where it breaks.
std::string tail(const std::string& sjis)
{
    // Character starts are found from the front, since the second byte of a Shift_JIS character
    // can have the value of a first byte; stepping back from the end could cut one in half.
    std::vector<size_t> starts;
    for (size_t i = 0; i < sjis.size(); i += isKanjiSJis(static_cast<unsigned char>(sjis[i])) ? 2 : 1)
        starts.push_back(i);
    // With 39 two-byte characters the fourth start from the end is 70, so the last 8 bytes are
    // shown after an ellipsis. Four characters or fewer are shown whole, without one.
    const size_t from = starts.size() > 4 ? starts[starts.size() - 4] : 0;
    return (from > 0 ? "…" : "") + utf8(sjis.substr(from));
}

// The pauses the hook's Alt chords bring: one after every press with Alt,
// and one after the press that follows it.
int altPauses(const std::vector<keyCd>& dst)
{
    // Alt+A followed by B gives 2: one for the chord and one for B. Alt+A, Alt+B, C gives 4, as
    // Alt+B counts both as a chord and as the press after one.
    int n = 0;
    bool prevAlt = false;
    for (keyCd d : dst) {
        // Skipped without clearing prevAlt: in Alt+A, a pause, B, the press of B still counts as
        // the one after the chord.
        if (d & (KEYCD_SLEEP | KEYCD_IMEON | KEYCD_CHR))
            continue;
        const bool alt = (d & KEYCD_ALT) != 0;
        // Alt pressed by itself is no chord and adds nothing here.
        n += (alt && (d & 0xFF) != VK_MENU) ? 1 : 0;
        n += prevAlt ? 1 : 0;
        prevAlt = alt;
    }
    return n;
}

// Literal splits are judged from the destination as written, the flood guard and the pauses from
// the delivery worked out for it. A rule can get a split finding for more than one run, and then
// one of the other two at most.
void judgeDestination(Judge& j, const StoredRule& r, const Delivery& d)
{
    const auto runs = literalRuns(r.dst);
    size_t strings = 0;
    for (const auto& pieces : runs) {
        // Added up before the short runs are skipped: the flood message below compares this total
        // with the strings that arrived, and runs of one piece count there too.
        strings += pieces.size();
        if (pieces.size() < 2)
            continue;
        size_t bytes = 0;
        std::string breaks;
        // The last piece is left out, as the text ends there and does not break. Pieces of 78, 78
        // and 44 bytes give the breaks "78, 156" and a total of 200.
        for (size_t k = 0; k + 1 < pieces.size(); ++k) {
            bytes += pieces[k].size();
            breaks += (k ? ", " : "") + std::to_string(bytes);
        }
        size_t total = bytes + pieces.back().size();
        j.add(r.line, "literal-split",
              "the literal text of " + std::to_string(total) + " bytes reaches the program as " +
                  std::to_string(pieces.size()) +
                  " input-method strings, as the engine's string holds at most 79 bytes: it breaks "
                  "after byte " + breaks + ", the first string ending " + quoted(tail(pieces[0])));
    }

    if (d.flooded) {
        // With 17 strings sent and 15 delivered, the message says 2 of 17 are lost. When no string
        // is missing, what was cut must be other messages, so no number is given.
        size_t got = 0;
        for (const sim::Message& e : d.entries)
            got += e.message == WM_IME_REPORT ? 1 : 0;
        const std::string lost =
            strings > got ? std::to_string(strings - got) + " of its " + std::to_string(strings) +
                                " input-method strings never reach the program"
                          : "some of its messages never reach the program";
        j.add(r.line, "flood-guard",
              "the destination meets the engine's flood guard, which takes 15 equal messages in a "
              "row for a key held down and cuts them: " + lost +
                  ", and the automatic pauses stop");
        // Once the guard has cut in, the automatic pauses stop, so counting them would describe
        // the output wrongly.
        return;
    }
    // Both count what the delivery holds, whoever asked for the pause, since the time the output
    // takes includes the written and the Alt pauses too.
    int pauses = 0;
    int tenths = 0;
    for (const sim::Message& e : d.entries) {
        if (e.wParam & KEYCD_SLEEP) {
            ++pauses;
            tenths += e.wParam & 0xFF;
        }
    }
    // Written pauses and those of Alt chords are taken off, leaving the engine's own. Nine pauses
    // delivered, one of them written and two from a chord and the key after it, leave six, which
    // is reported.
    int written = 0;
    for (keyCd c : r.dst)
        written += (c & KEYCD_SLEEP) ? 1 : 0;
    // One or two pauses of a tenth pass unnoticed; from half a second on the
    // program is seen to stall in the middle of the output.
    const int automatic = pauses - written - altPauses(r.dst);
    if (automatic >= kNoticedPauses) {
        char secs[32];
        // Integer arithmetic on tenths: 37 is written "3.7".
        std::snprintf(secs, sizeof secs, "%d.%d", tenths / 10, tenths % 10);
        j.add(r.line, "auto-pause",
              "the program receives its " + std::to_string(d.entries.size() - pauses) +
                  " messages with " + std::to_string(automatic) +
                  " automatic pauses of 0.1 s, one after every 11 the engine queues: the output "
                  "takes at least " + secs + " s, and keys typed meanwhile wait for it");
    }
}

// The reasons a rule cannot fire are tried in order. One that is never typed or too long is not
// also compared with other rules, but a rule that passes both tests can be shadowed and a
// duplicate at once. The destination is judged in every case.
void judgeSet(Judge& j, bool explain, const std::array<char, 256>& typed)
{
    // Filled from the whole set before judging starts, because a shorter source shadows a longer
    // one even when its rule comes later. emplace leaves an existing entry alone, so a repeated
    // source keeps its lowest index.
    std::map<std::vector<keyCd>, size_t> first;   // a source, and its first rule
    for (size_t i = 0; i < j.set.rules.size(); ++i)
        first.emplace(j.set.rules[i].src, i);

    for (size_t i = 0; i < j.set.rules.size(); ++i) {
        const StoredRule& r = j.set.rules[i];
        const std::string never = untypable(r.src);
        if (!never.empty()) {
            j.add(r.line, "never-typed",
                  "the source holds " + never + ", which the engine never sees typed: the rule "
                  "never fires");
        } else if (r.src.size() > static_cast<size_t>(KEYBUF_SIZ)) {
            // A source of exactly KEYBUF_SIZ keys still fits and goes on to the comparisons below.
            j.add(r.line, "source-too-long",
                  "the source has " + std::to_string(r.src.size()) + " keys, more than the " +
                      std::to_string(KEYBUF_SIZ) +
                      " the engine holds while a sequence is typed: the rule never fires, the "
                      "keys reach the program as typed");
        } else {
            // Typing the source key by key, the first rule whose source
            // equals what is typed so far converts it.
            for (size_t k = 1; k < r.src.size(); ++k) {
                // Prefixes run from one key to one short of the whole source, so the rule does not
                // find itself. For "Ctrl+X h" just "Ctrl+X" is looked up. The shortest match is
                // the one typing reaches first, so the search stops there.
                auto it = first.find(std::vector<keyCd>(r.src.begin(), r.src.begin() + k));
                if (it == first.end())
                    continue;
                const StoredRule& w = j.set.rules[it->second];
                j.add(r.line, "shadowed",
                      "the rule never fires: typing " + quoted(notation(w.src)) +
                          " already completes the rule at line " + std::to_string(w.line));
                break;
            }
            const size_t f = first[r.src];
            if (f != i)
                j.add(r.line, "duplicate-source",
                      "the source " + quoted(notation(r.src)) + " is also the rule's at line " +
                          std::to_string(j.set.rules[f].line) +
                          ": the engine uses that one, this one never fires");
        }

        // Worked out for rules that cannot fire as well, so --explain shows what they would send.
        const Delivery d = deliver(r);
        judgeDestination(j, r, d);
        if (explain) {
            // Added in the order of the set's rules, on which the merge in printText relies.
            RuleView v;
            v.file = j.set.file;
            v.line = r.line;
            v.keyset = utf8(j.set.name);
            v.source = notation(r.src);
            v.destination = notation(r.dst);
            for (const sim::Message& e : d.entries)
                v.posts.push_back(entryWord(e, typed));
            j.out.rules.push_back(std::move(v));
        }
    }
}

}  // namespace

void judgeKeySets(const std::vector<KeySet>& sets, const std::vector<std::string>& names,
                  bool explain, const std::array<char, 256>& typed, Result& out)
{
    // The engine's directory is in load order: file by file, block by block.
    std::vector<const KeySet*> loaded;
    // Key sets the engine did not store are passed over: they have no rules in use and cannot
    // compete for a program.
    for (const KeySet& s : sets) {
        if (!s.stored)
            continue;
        // The pointers stay good because sets is not changed while they are held.
        loaded.push_back(&s);
        Judge j{names, out, s};
        judgeSet(j, explain, typed);
    }
    // A second pass, as the first key set by name may be loaded after the one being judged. Its
    // findings land behind those of the rules, so out.findings is not in line order on return,
    // while printText needs that order.
    for (size_t i = 0; i < loaded.size(); ++i) {
        const KeySet& s = *loaded[i];
        // Key sets without a program would otherwise all count as sharing one.
        if (s.exe.empty())
            continue;
        const KeySet* firstLoaded = nullptr;
        // Starts from the key set itself and moves just for a name that sorts strictly lower, so
        // equal names leave the choice where it is.
        const KeySet* byName = &s;   // the one the editor chooses at first
        for (const KeySet* o : loaded) {
            // Compared byte for byte, unlike the names below, which lstrcmpi compares without
            // regard to case.
            if (o->exe != s.exe)
                continue;
            if (firstLoaded == nullptr)
                firstLoaded = o;
            if (lstrcmpi(o->name.c_str(), byName->name.c_str()) < 0)
                byName = o;
        }
        // The first one loaded is not reported; the later ones point back to it. Three key sets
        // for one program give two findings.
        if (firstLoaded == &s)
            continue;
        Judge j{names, out, s};
        j.add(s.line, "same-program",
              "key set " + quoted(utf8(s.name)) + " is for " + utf8(s.exe) + ", as is " +
                  quoted(utf8(firstLoaded->name)) + " (" + j.at(firstLoaded->file, firstLoaded->line) +
                  "): the editor switches on one key set per program, at first " +
                  quoted(utf8(byName->name)) + " (the first by name); were both on, the engine "
                  "would use " + quoted(utf8(firstLoaded->name)) + ", loaded first");
    }
}

}  // namespace check
