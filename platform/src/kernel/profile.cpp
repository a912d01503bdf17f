// Private profile files, through one cache for every program of the desktop.
// A write goes to "<name>.$$$" beside the file and is renamed over it, so an
// interrupted write leaves the old file whole. A program's writes are kept
// in the cache and written back once, when it next waits for a message (it
// yields) or ends, so that the many writes of one command rewrite the file
// once; the driver's own calls write through at once. Between two turns the
// cache holds only what could not be written back: every turn reads the
// files afresh, so a change made on the disk is seen.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "kernel.h"
#include "platform/driver.h"
#include "platform/win.h"

namespace {

using Lines = std::vector<std::string>;

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The host file of a profile name: a bare name lives in the Windows directory.
std::string profileHostOf(LPCSTR file) {
    if (!file || !*file) return {};
    std::string name = file;
    if (name.find_first_of("\\/:") == std::string::npos) name = "C:\\WINDOWS\\" + name;
    return emu::kernel::resolve(name);
}

bool readLines(const std::string& host, Lines& lines) {
    lines.clear();
    int fd = open(host.c_str(), O_RDONLY);
    if (fd < 0) return false;
    std::string data;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) data.append(buf, static_cast<size_t>(n));
    close(fd);
    if (!data.empty() && data.back() == 0x1A) data.pop_back();
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return true;
}

bool isSection(const std::string& line, std::string* name) {
    // Most lines are keys: tell them apart before copying anything.
    size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos || line[b] != '[') return false;
    if (!name) return true;
    std::string t = trim(line);
    size_t end = t.find(']');
    *name = trim(t.substr(1, end == std::string::npos ? std::string::npos : end - 1));
    return true;
}

bool isKey(const std::string& line, std::string* key, std::string* value) {
    std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[') return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    std::string k = trim(t.substr(0, eq));
    if (k.empty()) return false;
    if (key) *key = k;
    if (value) *value = trim(t.substr(eq + 1));
    return true;
}

// Index of the header of the first section named so, or lines.size().
size_t findSection(const Lines& lines, const std::string& section, size_t from = 0) {
    std::string name;
    for (size_t i = from; i < lines.size(); ++i)
        if (isSection(lines[i], &name) && emu::kernel::sameName(name, section)) return i;
    return lines.size();
}

// One past the last line of the section whose header is at head.
size_t sectionEnd(const Lines& lines, size_t head) {
    size_t i = head + 1;
    while (i < lines.size() && !isSection(lines[i], nullptr)) ++i;
    return i;
}

bool findValue(const Lines& lines, LPCSTR section, LPCSTR key, std::string& value) {
    if (!section || !key) return false;
    size_t head = findSection(lines, section);
    if (head == lines.size()) return false;
    std::string k;
    for (size_t i = head + 1, end = sectionEnd(lines, head); i < end; ++i)
        if (isKey(lines[i], &k, &value) && emu::kernel::sameName(k, key)) return true;
    return false;
}

int copyOut(const std::string& s, LPSTR buffer, int size) {
    size_t n = std::min(s.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// Names each ended by NUL, then one more NUL; a list that does not fit is cut
// and still ends in two NULs, and the answer is then size - 2.
int listOut(const std::vector<std::string>& names, LPSTR buffer, int size) {
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    size_t pos = 0, room = static_cast<size_t>(size) - 1;   // the last byte is the closing NUL
    for (const auto& n : names) {
        if (pos + n.size() + 1 > room) {
            // What fits of this name; none when the names before it filled
            // the room exactly (the closing NULs then overwrite the last end).
            size_t fit = pos + 1 < room ? room - 1 - pos : 0;
            std::memcpy(buffer + pos, n.data(), std::min(fit, n.size()));
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + pos, n.data(), n.size());
        pos += n.size();
        buffer[pos++] = '\0';
    }
    buffer[pos] = '\0';
    return static_cast<int>(pos);
}

bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// The new contents go to a scratch file that replaces the old one only once
// it is complete.
bool replaceFile(const std::string& host, const Lines& lines) {
    std::string data;
    for (const auto& l : lines) data += l + "\r\n";
    struct stat st;
    mode_t mode = stat(host.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0666;
    std::string scratch = host + ".$$$";
    int fd = open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (fd < 0) return false;
    size_t half = data.size() / 2;
    bool ok = writeAll(fd, data.data(), half) && !emu::kernel::takeWriteFailure() &&
              writeAll(fd, data.data() + half, data.size() - half) && emu::kernel::syncHostFile(fd);
    ok = close(fd) == 0 && ok;
    ok = ok && rename(scratch.c_str(), host.c_str()) == 0;
    if (!ok) unlink(scratch.c_str());
    return ok;
}

struct Cached {
    Lines lines;
    Lines onDisk;         // the file as read or last written
    bool dirty = false;   // holds writes the file may not have yet
};

std::mutex gMutex;
std::map<std::string, Cached> gCache;   // by host path
std::atomic<bool> gCacheUsed{false};
// A program's turn finds each name's host file once (gMutex held): looking
// names up on the disk costs more than the rest of a call.
std::map<std::string, std::string> gHosts;
thread_local bool tDeferring = false;

std::string profileHost(LPCSTR file) {
    if (!tDeferring || !file) return profileHostOf(file);
    auto it = gHosts.find(file);
    if (it == gHosts.end()) {
        it = gHosts.emplace(file, profileHostOf(file)).first;
        gCacheUsed = true;   // so that the next yield forgets it
    }
    return it->second;
}
std::map<std::string, int> gWriteBacks;   // files replaced, by host path

// The file as the cache has it, read when it is not there (gMutex held).
// The driver's calls always read the disk, unless writes are pending.
Cached& cached(const std::string& host) {
    auto it = gCache.find(host);
    if (it != gCache.end() && (tDeferring || it->second.dirty)) return it->second;
    Cached& c = gCache[host];
    readLines(host, c.lines);
    c.onDisk = c.lines;
    gCacheUsed = true;
    return c;
}

bool writeBack(const std::string& host, Cached& c) {
    // Writes that came back to what the file holds (a key deleted and
    // written again as it was) leave it untouched.
    if (c.lines == c.onDisk) {
        c.dirty = false;
        return true;
    }
    if (!replaceFile(host, c.lines)) return false;
    c.onDisk = c.lines;
    c.dirty = false;
    ++gWriteBacks[host];
    return true;
}

// A program's write is refused at once where the file cannot be written at
// all: read-only, or in a folder that is not there.
bool writable(const std::string& host) {
    if (emu::kernel::hostReadOnly(host)) return false;
    const size_t slash = host.rfind('/');
    struct stat st;
    return slash == std::string::npos || (stat(host.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

// Writes back what is pending, of one file (host) or of all (empty); true
// when none failed (gMutex held).
bool flushLocked(const std::string& host) {
    bool ok = true;
    for (auto& [h, c] : gCache)
        if (c.dirty && (host.empty() || h == host)) ok = writeBack(h, c) && ok;
    return ok;
}

}  // namespace

namespace emu::kernel {

void deferProfileWrites(bool on) { tDeferring = on; }

bool flushProfiles() {
    if (!gCacheUsed) return true;
    std::lock_guard lock(gMutex);
    const bool ok = flushLocked({});
    // What is written is on the disk: the next turn reads it there.
    for (auto it = gCache.begin(); it != gCache.end();) it = it->second.dirty ? std::next(it) : gCache.erase(it);
    gHosts.clear();
    gCacheUsed = !gCache.empty();
    return ok;
}

void resetProfiles() {
    std::lock_guard lock(gMutex);
    gCache.clear();
    gHosts.clear();
    gWriteBacks.clear();
    gCacheUsed = false;
}

int profileWriteBacks(const std::string& dosPath) {
    std::lock_guard lock(gMutex);
    auto it = gWriteBacks.find(profileHost(dosPath.c_str()));
    return it == gWriteBacks.end() ? 0 : it->second;
}

}  // namespace emu::kernel

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, int size,
                            LPCSTR file) {
    if (!buffer || size <= 0) return 0;
    std::lock_guard lock(gMutex);
    const std::string host = profileHost(file);
    const Lines& lines = cached(host).lines;
    if (!section || !key) {
        std::vector<std::string> names;
        std::string name, value;
        if (!section) {
            for (const auto& l : lines)
                if (isSection(l, &name)) names.push_back(name);
        } else {
            size_t head = findSection(lines, section);
            if (head < lines.size())
                for (size_t i = head + 1, end = sectionEnd(lines, head); i < end; ++i)
                    if (isKey(lines[i], &name, &value)) names.push_back(name);
        }
        return listOut(names, buffer, size);
    }
    std::string value;
    if (findValue(lines, section, key, value)) return copyOut(value, buffer, size);
    return copyOut(def ? def : "", buffer, size);
}

// A leading decimal number, with its sign; none reads as 0.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file) {
    std::lock_guard lock(gMutex);
    const std::string host = profileHost(file);
    std::string value;
    if (!findValue(cached(host).lines, section, key, value)) return static_cast<UINT>(def);
    size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
    long n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        if (n < 0x7FFFFFFF / 10) n = n * 10 + (value[i] - '0');
    return static_cast<UINT>(negative ? -n : n);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    // With everything null the cache is written back now (of the file, or
    // of every file when it is null too): the answer says whether the
    // writes before reached the disk.
    if (!section) {
        if (key || value) return FALSE;
        std::lock_guard lock(gMutex);
        return flushLocked(file ? profileHost(file) : std::string()) ? TRUE : FALSE;
    }
    std::lock_guard lock(gMutex);
    std::string host = profileHost(file);
    if (host.empty()) return FALSE;
    Cached& entry = cached(host);
    // A program's change goes into the cache; the driver's is made on a copy
    // that replaces the cached one once the file holds it.
    Lines copy;
    if (!tDeferring) copy = entry.lines;
    Lines& lines = tDeferring ? entry.lines : copy;
    if (tDeferring && !writable(host)) return FALSE;
    bool changed = false;
    size_t head = findSection(lines, section);
    if (!key) {
        while (head < lines.size()) {
            lines.erase(lines.begin() + static_cast<long>(head),
                        lines.begin() + static_cast<long>(sectionEnd(lines, head)));
            changed = true;
            head = findSection(lines, section, head);
        }
    } else if (!value) {
        if (head < lines.size()) {
            std::string k;
            for (size_t i = head + 1, end = sectionEnd(lines, head); i < end;) {
                if (isKey(lines[i], &k, nullptr) && emu::kernel::sameName(k, key)) {
                    lines.erase(lines.begin() + static_cast<long>(i));
                    --end;
                    changed = true;
                } else {
                    ++i;
                }
            }
        }
    } else {
        std::string line = std::string(key) + "=" + value;
        if (head == lines.size()) {
            if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
            lines.push_back("[" + std::string(section) + "]");
            lines.push_back(line);
            changed = true;
        } else {
            size_t end = sectionEnd(lines, head), found = end, lastText = head;
            std::string k;
            for (size_t i = head + 1; i < end; ++i) {
                if (!trim(lines[i]).empty()) lastText = i;
                if (found == end && isKey(lines[i], &k, nullptr) && emu::kernel::sameName(k, key))
                    found = i;
            }
            if (found < end) {
                changed = lines[found] != line;
                lines[found] = line;
            } else {
                lines.insert(lines.begin() + static_cast<long>(lastText) + 1, line);
                changed = true;
            }
        }
    }
    if (!changed) return TRUE;
    if (tDeferring) {
        entry.dirty = true;
        return TRUE;
    }
    if (emu::kernel::hostReadOnly(host)) return FALSE;
    // Pending writes of programs go with it, so that none is lost.
    Lines pending = std::move(entry.lines);
    entry.lines = std::move(copy);
    if (writeBack(host, entry)) return TRUE;
    entry.lines = std::move(pending);
    return FALSE;
}
