// The programs' small C runtime on DOS paths. Text mode is done here over a
// binary host stream: "\n" goes to disk as "\r\n", a "\r" before "\n" is
// dropped on reading, and a Ctrl-Z ends the text as it did for DOS programs.
// Positions are the host stream's byte offsets, so dftell's answers are good
// for dfseek in both modes. Read-only is the file's write permission; it is
// checked here, so it holds even for a superuser.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kernel.h"
#include "platform/win.h"

struct DOSFILE {
    FILE* fp = nullptr;
    bool text = true;
    bool canRead = false;
    bool canWrite = false;
    bool eof = false;
    enum class Op { none, reading, writing } last = Op::none;
    // Bytes read ahead from the host stream and not yet taken: reading goes
    // through them, anything else first puts the stream back where reading
    // stands.
    static constexpr size_t bufSiz = 4096;
    unsigned char buf[bufSiz] = {};
    size_t pos = 0;
    size_t len = 0;
    long bufAt = 0;   // where buf's bytes start in the host stream, while len != 0
};

namespace {

constexpr int ctrlZ = 0x1A;

using emu::kernel::setError;

int hostError(int err) {
    if (err == ENOENT || err == ENOTDIR) return DERR_NOENT;
    if (err == ENOSPC || err == EFBIG || err == EDQUOT) return DERR_NOSPC;
    return DERR_ACCES;
}

// Text written in append mode follows a Ctrl-Z left at the end, which would
// hide it from every reader: the Ctrl-Z goes first.
void dropTrailingCtrlZ(const std::string& host) {
    FILE* fp = std::fopen(host.c_str(), "rb");
    if (!fp) return;
    long size = -1;
    int last = EOF;
    if (std::fseek(fp, -1, SEEK_END) == 0) {
        last = std::getc(fp);
        size = std::ftell(fp);
    }
    std::fclose(fp);
    if (last == ctrlZ && size > 0) {
        if (truncate(host.c_str(), size - 1) != 0) return;
    }
}

// The host stream back at the first byte not yet taken.
void dropReadAhead(DOSFILE* f) {
    if (f->pos < f->len) std::fseek(f->fp, -static_cast<long>(f->len - f->pos), SEEK_CUR);
    f->pos = f->len = 0;
}

// The next byte read ahead, or EOF at the stream's end.
int nextByte(DOSFILE* f) {
    if (f->pos == f->len) {
        f->pos = 0;
        f->bufAt = std::ftell(f->fp);
        f->len = std::fread(f->buf, 1, DOSFILE::bufSiz, f->fp);
        if (f->len == 0) return EOF;
    }
    return f->buf[f->pos++];
}

bool toReading(DOSFILE* f) {
    if (!f || !f->canRead) return false;
    if (f->last == DOSFILE::Op::writing) std::fseek(f->fp, 0, SEEK_CUR);
    f->last = DOSFILE::Op::reading;
    return true;
}

bool toWriting(DOSFILE* f) {
    if (!f || !f->canWrite) return false;
    if (f->last == DOSFILE::Op::reading) {
        dropReadAhead(f);
        std::fseek(f->fp, 0, SEEK_CUR);
    }
    f->last = DOSFILE::Op::writing;
    return true;
}

// One byte of the file's text, or EOF at its end.
int readText(DOSFILE* f) {
    int c = nextByte(f);
    if (c == EOF || (f->text && c == ctrlZ)) {
        if (c == ctrlZ) --f->pos;   // it stays, ending the text for every later read
        f->eof = true;
        return EOF;
    }
    if (f->text && c == '\r') {
        int d = nextByte(f);
        if (d == '\n') return '\n';
        if (d != EOF) --f->pos;
    }
    return c;
}

bool writeText(DOSFILE* f, const char* data, size_t n) {
    if (!f->text) return std::fwrite(data, 1, n, f->fp) == n;
    for (size_t i = 0; i < n; ++i) {
        if (data[i] == '\n' && std::putc('\r', f->fp) == EOF) return false;
        if (std::putc(static_cast<unsigned char>(data[i]), f->fp) == EOF) return false;
    }
    return true;
}

// Whether a write may start; an injected failure answers as a full disk.
bool mayWrite(DOSFILE* f) {
    if (!toWriting(f)) {
        setError(DERR_ACCES);
        return false;
    }
    if (emu::kernel::takeWriteFailure()) {
        setError(DERR_NOSPC);
        return false;
    }
    return true;
}

}  // namespace

DOSFILE* dfopen(LPCSTR path, LPCSTR mode) {
    if (!path || !mode) return nullptr;
    char kind = mode[0];
    if (kind != 'r' && kind != 'w' && kind != 'a') return nullptr;
    bool plus = false, binary = false;
    for (const char* m = mode + 1; *m; ++m) {
        if (*m == '+') plus = true;
        else if (*m == 'b') binary = true;
        else if (*m != 't') return nullptr;
    }
    std::string host = emu::kernel::resolve(path);
    if (host.empty()) {
        setError(DERR_NOENT);
        return nullptr;
    }
    struct stat st;
    bool exists = stat(host.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        setError(DERR_ACCES);
        return nullptr;
    }
    if (exists && (kind != 'r' || plus) && (st.st_mode & S_IWUSR) == 0) {
        setError(DERR_ACCES);
        return nullptr;
    }
    if (kind == 'r' && !exists) {
        setError(DERR_NOENT);
        return nullptr;
    }
    if (exists && kind == 'a' && !binary) dropTrailingCtrlZ(host);
    std::string hostMode(1, kind);
    if (plus) hostMode += '+';
    hostMode += 'b';
    FILE* fp = std::fopen(host.c_str(), hostMode.c_str());
    if (!fp) {
        setError(hostError(errno));
        return nullptr;
    }
    auto* f = new DOSFILE;
    f->fp = fp;
    f->text = !binary;
    f->canRead = kind == 'r' || plus;
    f->canWrite = kind != 'r' || plus;
    return f;
}

namespace {

// The common line, whole in the bytes read ahead, taken at once: its text,
// then a line feed (a carriage return before it dropped), with no Ctrl-Z and
// no other carriage return in it. False, taking nothing, for any other.
inline bool takeWholeLine(char* buffer, int size, DOSFILE* f, size_t* stored) {
    if (!f->text || f->pos >= f->len || size <= 1) return false;
    const unsigned char* p = f->buf + f->pos;
    size_t room = f->len - f->pos;
    if (room > static_cast<size_t>(size - 1)) room = static_cast<size_t>(size - 1);
    const auto* nl = static_cast<const unsigned char*>(std::memchr(p, '\n', room));
    if (nl == nullptr) return false;
    const size_t seg = static_cast<size_t>(nl - p);
    const size_t text = (seg > 0 && p[seg - 1] == '\r') ? seg - 1 : seg;
    if (std::memchr(p, ctrlZ, seg) != nullptr || std::memchr(p, '\r', text) != nullptr) return false;
    std::memcpy(buffer, p, text);
    buffer[text] = '\n';
    buffer[text + 1] = '\0';
    f->pos += seg + 1;
    *stored = text + 1;
    return true;
}

// Of the bytes read ahead, the run up to room bytes that holds no line feed
// (and in text, no carriage return or Ctrl-Z): copied as it is.
inline size_t copyPlainRun(char* out, size_t room, DOSFILE* f) {
    if (f->pos >= f->len) return 0;
    const unsigned char* p = f->buf + f->pos;
    if (room > f->len - f->pos) room = f->len - f->pos;
    size_t run = 0;
    if (f->text) {
        while (run < room && p[run] != '\n' && p[run] != '\r' && p[run] != ctrlZ) ++run;
    } else {
        while (run < room && p[run] != '\n') ++run;
    }
    std::memcpy(out, p, run);
    f->pos += run;
    return run;
}

// dfgets, telling how many bytes it stored: a line may hold a zero byte, so
// its length is not always the string's.
inline char* getLine(char* buffer, int size, DOSFILE* f, size_t* stored) {
    *stored = 0;
    if (!buffer || size <= 0 || !toReading(f)) return nullptr;
    if (takeWholeLine(buffer, size, f, stored)) return buffer;
    // Plain bytes are copied as a run; a line feed, a carriage return and a
    // Ctrl-Z (in text) take the byte-wise way.
    const size_t limit = static_cast<size_t>(size - 1);
    size_t n = 0;
    while (n < limit) {
        n += copyPlainRun(buffer + n, limit - n, f);
        if (n >= limit) break;
        const int c = readText(f);
        if (c == EOF) break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (n == 0 && size > 1) return nullptr;
    buffer[n] = '\0';
    *stored = n;
    return buffer;
}

}  // namespace

char* dfgets(char* buffer, int size, DOSFILE* f) { return dfgetsn(buffer, size, f, nullptr); }

char* dfgetsn(char* buffer, int size, DOSFILE* f, size_t* stored) {
    size_t n;
    char* r = getLine(buffer, size, f, &n);
    if (stored) *stored = n;
    return r;
}

size_t dfread(void* data, size_t size, size_t count, DOSFILE* f) {
    if (!data || size == 0 || count == 0 || !toReading(f)) return 0;
    auto* out = static_cast<unsigned char*>(data);
    size_t total = size * count, n = 0;
    if (!f->text) {
        while (n < total && f->pos < f->len) out[n++] = f->buf[f->pos++];
        if (n == total) return n / size;
        f->pos = f->len = 0;   // the rest comes from the stream itself
        n += std::fread(out + n, 1, total - n, f->fp);
        if (n < total) f->eof = true;
    } else {
        for (int c; n < total && (c = readText(f)) != EOF;) out[n++] = static_cast<unsigned char>(c);
    }
    return n / size;
}

int dfputs(LPCSTR s, DOSFILE* f) {
    if (!s || !mayWrite(f)) return EOF;
    if (!writeText(f, s, std::strlen(s))) {
        setError(hostError(errno));
        return EOF;
    }
    return 0;
}

size_t dfwrite(const void* data, size_t size, size_t count, DOSFILE* f) {
    if (!data || size == 0 || count == 0 || !mayWrite(f)) return 0;
    if (!writeText(f, static_cast<const char*>(data), size * count)) {
        setError(hostError(errno));
        return 0;
    }
    return count;
}

// Within the bytes read ahead, the place is known without asking the host
// (which costs a system call a line).
long dftell(DOSFILE* f) {
    if (!f) return -1L;
    if (f->len != 0) return f->bufAt + static_cast<long>(f->pos);
    return std::ftell(f->fp);
}

int dfseek(DOSFILE* f, long offset, int whence) {
    if (!f || (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)) return -1;
    dropReadAhead(f);
    if (std::fseek(f->fp, offset, whence) != 0) return -1;
    f->eof = false;
    f->last = DOSFILE::Op::none;
    return 0;
}

int dftruncate(DOSFILE* f) {
    if (!f) return -1;
    if (!f->canWrite) {
        setError(DERR_ACCES);
        return -1;
    }
    dropReadAhead(f);
    std::fflush(f->fp);
    long pos = std::ftell(f->fp);
    if (pos < 0 || ftruncate(fileno(f->fp), pos) != 0) {
        setError(DERR_ACCES);
        return -1;
    }
    f->last = DOSFILE::Op::none;
    return 0;
}

int dfeof(DOSFILE* f) { return f && f->eof ? 1 : 0; }

int dfclose(DOSFILE* f) {
    if (!f) return EOF;
    int r = std::fclose(f->fp);
    if (r != 0) setError(hostError(errno));
    delete f;
    return r == 0 ? 0 : EOF;
}

int dremove(LPCSTR path) {
    std::string host = path ? emu::kernel::resolve(path) : std::string();
    struct stat st;
    if (host.empty() || lstat(host.c_str(), &st) != 0) {
        setError(DERR_NOENT);
        return -1;
    }
    if (S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR) == 0 || unlink(host.c_str()) != 0) {
        setError(DERR_ACCES);
        return -1;
    }
    return 0;
}

// As on DOS, an existing target is not replaced: access denied.
int drename(LPCSTR from, LPCSTR to) {
    std::string src = from ? emu::kernel::resolve(from) : std::string();
    std::string dst = to ? emu::kernel::resolve(to) : std::string();
    struct stat st;
    if (src.empty() || dst.empty() || lstat(src.c_str(), &st) != 0) {
        setError(DERR_NOENT);
        return -1;
    }
    if (src == dst) return 0;
    if ((st.st_mode & S_IWUSR) == 0 || lstat(dst.c_str(), &st) == 0) {
        setError(DERR_ACCES);
        return -1;
    }
    if (std::rename(src.c_str(), dst.c_str()) != 0) {
        setError(errno == ENOENT || errno == ENOTDIR ? DERR_NOENT : DERR_ACCES);
        return -1;
    }
    return 0;
}

// The one step that puts a finished file in place of another: the host's
// rename swaps the name over at once, so the old file or the new one is there
// at every moment. The new file's bytes reach the disk before its name does.
int dreplace(LPCSTR from, LPCSTR to) {
    std::string src = from ? emu::kernel::resolve(from) : std::string();
    std::string dst = to ? emu::kernel::resolve(to) : std::string();
    struct stat st;
    if (src.empty() || dst.empty() || lstat(src.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        setError(DERR_NOENT);
        return -1;
    }
    if (src == dst) return 0;
    if ((st.st_mode & S_IWUSR) == 0) {
        setError(DERR_ACCES);
        return -1;
    }
    // A read-only target can no more be replaced than removed.
    if (lstat(dst.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR) == 0)) {
        setError(DERR_ACCES);
        return -1;
    }
    if (emu::kernel::takeReplaceFailure()) {
        setError(DERR_ACCES);
        return -1;
    }
    // The new contents reach the disk before they take the old ones' place:
    // a sync that fails refuses the replacement as a write fault.
    int fd = open(src.c_str(), O_RDONLY);
    const bool synced = fd >= 0 && emu::kernel::syncHostFile(fd);
    if (fd >= 0) close(fd);
    if (!synced) {
        setError(DERR_IO);
        return -1;
    }
    if (std::rename(src.c_str(), dst.c_str()) != 0) {
        setError(errno == ENOENT || errno == ENOTDIR ? DERR_NOENT : DERR_ACCES);
        return -1;
    }
    return 0;
}

BOOL dexists(LPCSTR path) {
    std::string host = path ? emu::kernel::resolve(path) : std::string();
    struct stat st;
    return !host.empty() && stat(host.c_str(), &st) == 0 ? TRUE : FALSE;
}

int dsetreadonly(LPCSTR path, BOOL readOnly) {
    std::string host = path ? emu::kernel::resolve(path) : std::string();
    struct stat st;
    if (host.empty() || stat(host.c_str(), &st) != 0) {
        setError(DERR_NOENT);
        return -1;
    }
    mode_t mode = st.st_mode & 07777;
    mode = readOnly ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    if (chmod(host.c_str(), mode) != 0) {
        setError(DERR_ACCES);
        return -1;
    }
    return 0;
}

