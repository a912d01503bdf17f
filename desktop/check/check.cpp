// The files given, read as bytes, put on the desktop's drive and read there by
// the engine's loader; what their bytes say before any line is read.
#include "check.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "boundedread.h"
#include "cp932.h"
#include "lifecycle.h"
#include "loader.h"
#include "loadrecord.h"
#include "rules.h"

namespace check {
namespace {

namespace fs = std::filesystem;

std::string layoutName(emu::Layout l) { return l == emu::Layout::us101 ? "us101" : "jp106"; }

Finding fileFinding(size_t file, int line, Severity s, const char* code, std::string message)
{
    Finding f;
    f.file = file;
    f.line = line;
    f.severity = s;
    f.code = code;
    f.message = std::move(message);
    return f;
}

// The host file's bytes; false with the reason when it cannot be read.
bool readBytes(const std::string& path, std::string* bytes, std::string* why)
{
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        *why = "it is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = std::strerror(errno);
        return false;
    }
    // Read whole, so bounded: a device or a file that never ends is refused.
    std::string s;
    if (!sim::readBounded(in, &s, sim::kDefinitionMax)) {
        *why = "it is longer than 8 MiB (8388608 bytes), the most a definition file may be";
        return false;
    }
    if (in.bad()) {
        *why = "it cannot be read";
        return false;
    }
    *bytes = std::move(s);
    return true;
}

std::string hexByte(unsigned char c)
{
    char b[8];
    std::snprintf(b, sizeof b, "\\x%02X", c);
    return b;
}

// What the bytes are, line by line, before the loader reads them: text the
// engine reads as far as an end-of-file mark, in code page 932.
void judgeBytes(size_t file, const std::string& bytes, std::vector<Finding>& out)
{
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos) {
        const int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(zero), '\n'));
        out.push_back(fileFinding(file, line, Severity::error, "not-text",
                                  "a zero byte: this is not a text file, and the engine reads "
                                  "the line no further than it"));
    }
    size_t end = bytes.find('\x1A');
    if (end != std::string::npos) {
        const bool more = bytes.find_first_not_of(" \t\r\n\x1A", end) != std::string::npos;
        if (more) {
            const int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(end), '\n'));
            out.push_back(fileFinding(file, line, Severity::warning, "after-eof",
                                      "the engine stops reading at the end-of-file mark "
                                      "(Ctrl+Z) here: what follows it is not read"));
        }
    } else {
        end = bytes.size();
    }
    int line = 1;
    for (size_t at = 0; at < end; ++line) {
        size_t nl = bytes.find('\n', at);
        if (nl == std::string::npos || nl > end)
            nl = end;
        std::string text = bytes.substr(at, nl - at);
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        const size_t good = sim::cp932Valid(text);
        if (good < text.size())
            out.push_back(fileFinding(
                file, line, Severity::warning, "not-cp932",
                "bytes that are not code page 932 text at column " + std::to_string(good + 1) +
                    " (" + hexByte(static_cast<unsigned char>(text[good])) + ")"));
        at = nl + 1;
    }
}

bool byPlace(const Finding& a, const Finding& b)
{
    if (a.file != b.file)
        return a.file < b.file;
    return a.line < b.line;
}

}  // namespace

void loadFiles(const std::vector<LoadedFile>& files, Recorder& rec)
{
    ldDefLs->clear();
    for (const LoadedFile& f : files)
        ldDefLs->app(f.dosPath.c_str());
    loadDefineFiles(&rec);
}

Result checkFiles(const Options& options)
{
    Result result;
    std::vector<LoadedFile> loaded;
    std::vector<size_t> given;   // the index in options.files of each loaded file
    for (size_t i = 0; i < options.files.size(); ++i) {
        std::string bytes;
        std::string why;
        if (!readBytes(options.files[i], &bytes, &why)) {
            result.findings.push_back(fileFinding(i, 0, Severity::error, "cannot-open",
                                                  "cannot open the file: " + why));
            continue;
        }
        judgeBytes(i, bytes, result.findings);
        LoadedFile f;
        f.dosPath = "C:\\CHECK\\F" + std::to_string(loaded.size() + 1) + ".DEF";
        const std::string host = emu::hostPath(f.dosPath);
        std::error_code ec;
        fs::create_directories(fs::path(host).parent_path(), ec);
        std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
        f.bytes = std::move(bytes);
        loaded.push_back(std::move(f));
        given.push_back(i);
    }

    Recorder rec(loaded, layoutName(options.layout));
    loadFiles(loaded, rec);
    // The recorder numbers the files it was given; the report, the files as
    // named on the command line.
    for (Finding& f : rec.findings)
        f.file = given[f.file];
    for (KeySet& k : rec.keysets)
        k.file = given[k.file];

    std::array<char, 256> typed{};
    for (int ch = 0x21; ch < 0x7F; ++ch) {
        emu::LayoutKey lk{};
        BYTE shift = 0;
        if (emu::keyForChar(static_cast<BYTE>(ch), &lk, &shift) && shift == 0 && !typed[lk.vk & 0xFF])
            typed[lk.vk & 0xFF] = static_cast<char>(ch);
    }
    result.findings.insert(result.findings.end(), rec.findings.begin(), rec.findings.end());
    judgeKeySets(rec.keysets, options.files, options.explain, typed, result);
    std::stable_sort(result.findings.begin(), result.findings.end(), byPlace);
    std::stable_sort(result.rules.begin(), result.rules.end(),
                     [](const RuleView& a, const RuleView& b) {
                         return a.file != b.file ? a.file < b.file : a.line < b.line;
                     });
    return result;
}

int exitStatus(const Result& result)
{
    int status = 0;
    for (const Finding& f : result.findings)
        status = std::max(status, f.severity == Severity::error ? 2 : 1);
    return status;
}

}  // namespace check
