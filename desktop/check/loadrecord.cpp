#include "loadrecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp932.h"
#include "notation.h"
#include "swivellb_txt/texts.h"

namespace check {
namespace {

std::string utf8(const std::string& cp932) { return sim::cp932ToUtf8(cp932); }

std::string quoted(const std::string& cp932) { return "\"" + utf8(cp932) + "\""; }

}  // namespace

void Recorder::add(Severity s, const char* code, const std::string& message, int line)
{
    Finding f;
    f.file = file_;
    f.line = line < 0 ? line_ : line;
    f.severity = s;
    f.code = code;
    f.message = message;
    if (current_ >= 0) {
        f.keyset = utf8(keysets[static_cast<size_t>(current_)].name);
        f.inKeyset = true;
    }
    findings.push_back(std::move(f));
}

int Recorder::lineLength(long at) const
{
    const std::string& b = files_[file_].bytes;
    const size_t from = static_cast<size_t>(at);
    size_t end = b.find('\n', from);
    if (end == std::string::npos)
        end = b.size();
    if (end > from && b[end - 1] == '\r')
        --end;
    return static_cast<int>(end - from);
}

void Recorder::fileStart(const char* path)
{
    size_t i = 0;
    while (i < files_.size() && files_[i].dosPath != path)
        ++i;
    // A load that begins again (the code pool grew) reads every file anew:
    // what was told of this file and the later ones is told again.
    auto later = [i](const auto& x) { return x.file >= i; };
    findings.erase(std::remove_if(findings.begin(), findings.end(), later), findings.end());
    keysets.erase(std::remove_if(keysets.begin(), keysets.end(), later), keysets.end());
    keptCount.resize(files_.size());
    droppedCount.resize(files_.size());
    for (size_t k = i; k < files_.size(); ++k)
        keptCount[k] = droppedCount[k] = 0;
    file_ = i;
    line_ = 0;
    lineAt_ = 0;
    countedTo_ = 0;
    ends_ = 0;
    current_ = -1;
    lastMessage_.clear();
}

void Recorder::fileNotOpened(const char*)
{
    add(Severity::error, "cannot-open", "the engine cannot open the file", 0);
}

void Recorder::crOnlyLines()
{
    add(Severity::error, "cr-only",
        "the lines end in a carriage return alone, with no line feed: the engine reads the whole "
        "file as one line, loads nothing from it and says so in a box; save it with CR LF or LF "
        "line ends",
        1);
}

void Recorder::lineRead(long at, const char*, bool)
{
    // The line's number is one more than the line ends before it.
    const std::string& b = files_[file_].bytes;
    const long to = std::min(at, static_cast<long>(b.size()));
    if (to > countedTo_)
        ends_ += static_cast<int>(std::count(b.begin() + countedTo_, b.begin() + to, '\n'));
    countedTo_ = std::max(countedTo_, to);
    line_ = ends_ + 1;
    lineAt_ = at;
}

void Recorder::message(const char* text) { lastMessage_ = text; }

void Recorder::token(const char* written, keyCd cd)
{
    if ((cd & KEYCD_SLEEP) && sleepCapped(written)) {
        add(Severity::warning, "pause-capped",
            quoted(written) + " is held at the engine's longest pause, 25.5 seconds");
        return;
    }
    if (cd != 0 && (cd & (KEYCD_SLEEP | KEYCD_CHR)) == 0 && (cd & 0xFF) == 0xFF)
        add(Severity::warning, "no-key",
            "no key of the " + layout_ + " layout types " + quoted(written) +
                ": the engine reads it as the key 0xFF, which no program knows");
}

void Recorder::literalCut(const char* written, size_t kept)
{
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(written[kept]));
    add(Severity::error, "literal-cut",
        utf8(lastMessage_) + ": the literal's last byte " + byte +
            " begins a character without its second byte; the engine drops that byte and keeps "
            "the rest of the rule");
}

void Recorder::blockStart()
{
    KeySet k;
    k.file = file_;
    k.line = line_;
    keysets.push_back(std::move(k));
    current_ = static_cast<long>(keysets.size() - 1);
}

void Recorder::headerEnd(const _convertKeyTableDirectry& blk)
{
    if (current_ < 0)
        return;
    KeySet& k = keysets[static_cast<size_t>(current_)];
    k.exe = blk.exeNam != nullptr ? blk.exeNam : "";
    k.name = blk.keysetNam != nullptr ? blk.keysetNam : "";
    if (k.exe.empty())
        add(Severity::error, "no-program",
            "key set " + quoted(k.name) +
                " names no program (no \"program:\" line with a file name): it converts in none",
            k.line);
}

void Recorder::blockUnfinished()
{
    if (current_ < 0)
        return;
    const KeySet& k = keysets[static_cast<size_t>(current_)];
    add(Severity::warning, "no-list",
        "the key set begun here has no \"list:\" line before the end of the file: the engine does "
        "not store it",
        k.line);
    keysets.pop_back();
    current_ = -1;
}

void Recorder::blockEnd(const _convertKeyTableDirectry&, bool stored)
{
    if (current_ >= 0)
        keysets[static_cast<size_t>(current_)].stored = stored;
    current_ = -1;
}

void Recorder::ruleKept(const _convertKeyTableElement& rule)
{
    ++keptCount[file_];
    if (current_ < 0)
        return;
    StoredRule r;
    r.line = line_;
    r.src.assign(rule.src, rule.src + rule.srcCnt);
    r.dst.assign(rule.dst, rule.dst + rule.dstCnt);
    keysets[static_cast<size_t>(current_)].rules.push_back(std::move(r));
}

void Recorder::ruleDropped(ruleDrop why)
{
    ++droppedCount[file_];
    switch (why) {
    case ruleDrop::noArrow:
        add(Severity::warning, "no-arrow",
            "rule line without \"-->\": it has no destination, the engine drops it");
        break;
    case ruleDrop::emptySource:
        add(Severity::warning, "empty-source",
            "rule with nothing before \"-->\": the engine drops it");
        break;
    case ruleDrop::emptyDestination:
        add(Severity::warning, "empty-destination",
            "rule with nothing after \"-->\": the engine drops it");
        break;
    case ruleDrop::badToken:
        add(Severity::error, "bad-token", utf8(lastMessage_) + ": the engine drops the line");
        break;
    case ruleDrop::longLine:
        add(Severity::warning, "long-line",
            "the line is " + std::to_string(lineLength(lineAt_)) +
                " bytes long, more than the 999 the engine reads of a line: it refuses the rule (" +
                utf8(lastMessage_) + ")");
        break;
    case ruleDrop::noRecord:
        add(Severity::error, "no-room", "the engine had no room left for this rule");
        break;
    }
}

void Recorder::poolFull(uint32_t codes)
{
    const std::string name = current_ >= 0 ? quoted(keysets[static_cast<size_t>(current_)].name) : "\"\"";
    add(Severity::error, "pool-full",
        "the engine's code pool is full at this line, holding " + std::to_string(codes) +
            " codes, and cannot grow (its count is 16 bits: it doubles from 1000 codes up to 64000 at "
            "most): the engine shows \"" + utf8(swivellb_txt::TXT_NO_MEMORY_EL) + "\", drops key set " + name +
            " whole and reads nothing after this line");
}

}  // namespace check
