// Definition files: reading every file of the load list into the conversion
// tables, with the code pool's growth and the reload it needs.
#include <cstdio>
#include <cstring>

#include "engine.h"
#include "linereader.h"
#include "loadobserver.h"
#include "tokenmemo.h"
#include "locallib/etc.h"
#include "locallib/kanji.h"
#include "locallib/strtoken.h"

namespace {

// Room for any token of a line, or a path, in a message.
constexpr int kMsgSiz = kLineSiz + 200;

char emptyName[] = "";

// The observer of the load in progress: null for the engine's own loads.
loadObserver* obs = nullptr;

// The notation splits a token at its "+" in place: put back as written.
void unsplit(char* tok, size_t len)
{
    for (size_t i = 0; i < len; ++i) {
        if (tok[i] == '\0')
            tok[i] = '+';
    }
}

// The bytes of a literal token that make whole characters: a lead byte
// without its second byte has no character to give.
size_t wholeChars(const char* tok, size_t len)
{
    size_t i = 0;
    while (i < len) {
        const size_t step = isKanjiSJis(static_cast<unsigned char>(tok[i])) ? 2 : 1;
        if (i + step > len)
            break;
        i += step;
    }
    return i;
}

// A pool copy, or the empty string when the pool cannot hold it: the editor
// reads every name, so none is ever null.
char* poolStr(const char* s)
{
    char* p = cnvKeyStrArea->appStr(s);
    return p != nullptr ? p : emptyName;
}

// The rest of the line after the last token, without its line feed and
// leading blanks.
char* restOf(const lineReader& rd)
{
    char* p = rd.afterLast();
    if (rd.atEnd())
        return p;
    cutBtmLf(p);
    uint16_t n = static_cast<uint16_t>(std::strlen(p));
    return cutSpace(p, &n, 0);
}

bool isLf(const char* tok) { return tok[0] == '\n'; }
bool isComment(const char* tok) { return tok[0] == '/' && tok[1] == '/'; }
// Of a token of three bytes: its terminator, just stored, is not read back.
bool isArrow(const char* tok) { return tok[0] == '-' && tok[1] == '-' && tok[2] == '>'; }

bool sameNameIcase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
        if (x == '\0')
            return true;
    }
}

void upperCase(char* s)
{
    for (; *s != '\0'; ++s) {
        if (*s >= 'a' && *s <= 'z')
            *s = static_cast<char>(*s - 'a' + 'A');
    }
}

// A box lets other programs run, and their hook calls walk the rules of the
// key sets in use: the rule array may have moved since the last file ended,
// so the key sets' rule addresses are set first, and the key sets loaded so
// far are indexed (not when memory is what ran out: the walk answers then).
void loaderMsgBox(const char* text, bool index = true)
{
    setAdrOnCnvKeyTblDirArea();
    if (index)
        mkCnvKeyIdx();
    if (obs != nullptr)
        obs->message(text);
    errMsgBox(text);
}

// The pool is full: it grows, keeping what it holds, so that the load goes
// on where it is; false when it cannot.
bool poolRoom()
{
    return cnvKeyElCnt < cnvKeyElMax || growCnvKeyElArea() == 0;
}

void showMsg(const char* format, const char* arg)
{
    char msg[kMsgSiz];
    std::snprintf(msg, sizeof msg, format, arg);
    loaderMsgBox(msg);
}

enum class sideEnd { arrow, line, full };

// Reads one side of a rule into the pool from cnvKeyElCnt on. Returns how it
// ended; *bad is set at an invalid token, which has been reported.
inline sideEnd readSideWith(lineReader& rd, int16_t* cnt, bool* bad)
{
    *cnt = 0;
    while (char* tok = rd.next()) {
        if (isLf(tok) || isComment(tok))
            return sideEnd::line;
        const size_t len = rd.len;
        if (len == 3 && isArrow(tok))
            return sideEnd::arrow;
        // The key notation splits the token in place; the message names it
        // as written, so the split is undone before it is shown.
        const keyCd cd = tokenKeyCd(tok, len);
        if (obs != nullptr) {
            unsplit(tok, len);
            obs->token(tok, cd);
        }
        if (cd == 0) {
            unsplit(tok, len);
            showMsg(swivellb_txt::TXT_BAD_KEY, tok);
            *bad = true;
            return sideEnd::line;
        }
        // A literal stores every byte of its token. A full pool grows; one
        // that cannot ends the load at once, the code that filled it being
        // the last one stored.
        // A key with room for it and one more code behind it: what the loop
        // below would do, with nothing to grow.
        if (cd != KEYCD_CHR && cnvKeyElCnt + 1u < cnvKeyElMax) {
            cnvKeyElArea[cnvKeyElCnt] = cd;
            ++cnvKeyElCnt;
            ++*cnt;
            continue;
        }
        size_t n = (cd == KEYCD_CHR) ? len : 1;
        if (cd == KEYCD_CHR && wholeChars(tok, len) != len) {
            // A lone lead byte would join the next key typed into a wrong
            // character: it is dropped, and said so.
            showMsg(swivellb_txt::TXT_BAD_KEY, tok);
            n = wholeChars(tok, len);
            if (obs != nullptr)
                obs->literalCut(tok, n);
        }
        for (size_t i = 0; i < n; ++i) {
            if (!poolRoom())
                return sideEnd::full;   // a pool left full by a failed growth takes nothing
            cnvKeyElArea[cnvKeyElCnt] =
                (cd == KEYCD_CHR) ? static_cast<keyCd>(KEYCD_CHR | static_cast<unsigned char>(tok[i]))
                                  : cd;
            ++cnvKeyElCnt;
            ++*cnt;
            if (!poolRoom())
                return sideEnd::full;
        }
    }
    return sideEnd::line;
}

sideEnd readSide(lineReader& rd, int16_t* cnt, bool* bad) { return readSideWith(rd, cnt, bad); }

int16_t readDestination(lineReader& rd, _convertKeyTableDirectry* blk, uint16_t src, int16_t srcCnt);

// One rule line; -2 when the pool filled up, else 0. A line that lost its
// end in the buffer is no rule: cut, it would convert other than written.
int16_t readRule(lineReader& rd, _convertKeyTableDirectry* blk, bool cut)
{
    if (cut) {
        char head[40];
        const char* tok = rd.next();
        std::snprintf(head, sizeof head, "%s", tok != nullptr ? tok : "");
        showMsg(swivellb_txt::TXT_LONG_LINE, head);
        if (obs != nullptr)
            obs->ruleDropped(ruleDrop::longLine);
        return 0;
    }
    // The pool may move as it grows: the sides are kept as places in it.
    bool bad = false;
    const uint16_t src = cnvKeyElCnt;
    int16_t srcCnt = 0;
    sideEnd e = readSide(rd, &srcCnt, &bad);
    if (e == sideEnd::full)
        return -2;
    if (bad) {
        if (obs != nullptr)
            obs->ruleDropped(ruleDrop::badToken);
        return 0;
    }
    // Without the arrow there is no destination: the editor never writes
    // such a line and drops it when saving, so it converts nothing here.
    if (e != sideEnd::arrow) {
        // The rest of a bare "list:" line is no rule line at all.
        if (obs != nullptr && srcCnt > 0)
            obs->ruleDropped(ruleDrop::noArrow);
        return 0;
    }
    return readDestination(rd, blk, src, srcCnt);
}

// What ends every rule line that has its arrow: the rule kept, or why not.
int16_t endRule(_convertKeyTableDirectry* blk, uint16_t src, int16_t srcCnt, uint16_t dst, int16_t dstCnt,
                bool bad)
{
    // An empty source would hold every typed key back; an empty destination
    // is what the editor never saves. Neither is a rule.
    if (bad || srcCnt == 0 || dstCnt == 0) {
        if (obs != nullptr)
            obs->ruleDropped(bad           ? ruleDrop::badToken
                             : srcCnt == 0 ? ruleDrop::emptySource
                                           : ruleDrop::emptyDestination);
        return 0;
    }
    _convertKeyTableElement* el = convertKeyTableArea->app();
    if (el == nullptr) {
        if (obs != nullptr)
            obs->ruleDropped(ruleDrop::noRecord);
        return 0;   // no record: the rule is lost, the load goes on
    }
    el->srcCnt = srcCnt;
    el->src = cnvKeyElArea + src;
    el->dstCnt = dstCnt;
    el->dst = cnvKeyElArea + dst;
    ++blk->elCnt;
    if (obs != nullptr)
        obs->ruleKept(*el);
    return 0;
}

// The destination after the arrow, from where the reader stands.
int16_t readDestination(lineReader& rd, _convertKeyTableDirectry* blk, uint16_t src, int16_t srcCnt)
{
    bool bad = false;
    const uint16_t dst = cnvKeyElCnt;
    int16_t dstCnt = 0;
    const sideEnd e = readSide(rd, &dstCnt, &bad);
    if (e == sideEnd::full)
        return -2;
    return endRule(blk, src, srcCnt, dst, dstCnt, bad);
}

// readRule on a whole line of one word, with no observer and room in the
// pool for every byte of the line: nothing can fill the pool, and nothing is
// told but the boxes, so the line is read with its place and the pool's count
// kept at hand. tok is the rule's first token, already read, or null; head
// its first 16 bytes as read.
int16_t readRuleQuick(lineReader& rd, char* tok, uint64_t head[2], _convertKeyTableDirectry* blk)
{
    // The reader's runs at hand, put back before the common way takes over.
    char* const start = rd.start;
    const size_t end = rd.end;
    uint64_t firsts = rd.firsts, lasts = rd.lasts;
    bool lfToken = rd.lfToken;
    size_t len = rd.len, pos = rd.pos;
    keyCd* const pool = cnvKeyElArea;
    uint16_t at = cnvKeyElCnt;
    const uint16_t src = at;
    uint16_t dst = 0;
    bool arrow = false;
    if (tok == nullptr)
        return 0;   // the rest of a bare "list:" line
    for (; tok != nullptr; tok = lineReader::nextRun(start, end, firsts, lasts, lfToken, len, pos, head)) {
        if (isLf(tok) || isComment(tok))
            break;
        if (len == 3 && isArrow(tok)) {
            if (arrow)
                break;   // a second arrow ends the destination
            arrow = true;
            dst = at;
            continue;
        }
        // The line buffer holds 16 bytes from any token's start.
        const keyCd cd = tokenKeyCdHead(tok, len, head);
        if (cd == 0 || (cd == KEYCD_CHR && wholeChars(tok, len) != len)) {
            // The box lets other programs run: the pool's count is set
            // first, and the rest of the line read the common way, from the
            // token as written (a chord read afresh was split in place, and
            // its first part alone may be a key).
            unsplit(tok, len);
            cnvKeyElCnt = at;
            rd.firsts = firsts;
            rd.lasts = lasts;
            rd.lfToken = lfToken;
            rd.len = len;
            rd.pos = pos;
            rd.unread(tok);
            int16_t cnt = 0;
            bool bad = false;
            const sideEnd e = readSide(rd, &cnt, &bad);
            if (e == sideEnd::full)
                return -2;
            if (arrow)   // the destination went on from that token
                return endRule(blk, src, static_cast<int16_t>(dst - src), dst,
                               static_cast<int16_t>(cnvKeyElCnt - dst), bad);
            if (bad || e != sideEnd::arrow)
                return 0;   // no observer to tell why
            return readDestination(rd, blk, src, static_cast<int16_t>(cnvKeyElCnt - src));
        }
        if (cd != KEYCD_CHR) {
            pool[at++] = cd;
            continue;
        }
        for (size_t i = 0; i < len; ++i)
            pool[at++] = static_cast<keyCd>(KEYCD_CHR | static_cast<unsigned char>(tok[i]));
    }
    cnvKeyElCnt = at;
    rd.firsts = firsts;
    rd.lasts = lasts;
    rd.lfToken = lfToken;
    rd.len = len;
    rd.pos = pos;
    if (!arrow)
        return 0;   // no destination
    return endRule(blk, src, static_cast<int16_t>(dst - src), dst, static_cast<int16_t>(at - dst), false);
}

// What does not fit the buffer belongs to the line just read and is read
// past, so it never passes for a line of its own; *cut tells that there was
// some.
void readPast(DOSFILE* f, bool* cut)
{
    char rest[256];
    while (dfgets(rest, sizeof rest, f) != nullptr) {
        *cut = true;
        const size_t n = std::strlen(rest);
        if (n > 0 && rest[n - 1] == '\n')
            break;
    }
}

// The loader's next line, however long, with its separators found; told to
// the observer with where it starts. A line feed ends a whole line; a line
// ending elsewhere (or a zero byte in it) lost its end in the buffer.
char* readLine(char* line, DOSFILE* f, bool* cut, lineBits* bits)
{
    const long at = obs != nullptr ? dftell(f) : 0;
    *cut = false;
    size_t stored = 0;
    if (dfgetsn(line, static_cast<int>(kLineSiz), f, &stored) == nullptr)
        return nullptr;
    bits->scan(line, stored);
    if (bits->len != 0 && line[bits->len - 1] != '\n')
        readPast(f, cut);
    if (obs != nullptr)
        obs->lineRead(at, line, *cut);
    return line;
}

// The observer is the load's for as long as one file is read.
struct observing {
    explicit observing(loadObserver* o) { obs = o; }
    ~observing() { obs = nullptr; }
    observing(const observing&) = delete;
    observing& operator=(const observing&) = delete;
};

}  // namespace

// One line of the file, however long: what does not fit the buffer belongs
// to the line and is read past, so it never passes for a line of its own.
// *cut tells that the line lost its end.
char* readWholeLine(char* line, int size, DOSFILE* f, bool* cut, size_t* lenOut)
{
    *cut = false;
    if (dfgets(line, size, f) == nullptr)
        return nullptr;
    const size_t len = std::strlen(line);
    if (lenOut != nullptr)
        *lenOut = len;
    if (len != 0 && line[len - 1] != '\n')
        readPast(f, cut);
    return line;
}

int16_t memOver(int16_t result)
{
    // The pool grows as a load fills it: a full pool here is one that could
    // not grow.
    if (result != -2)
        return 0;
    loaderMsgBox(swivellb_txt::TXT_NO_MEMORY_EL, false);
    return -1;
}

namespace {

// One file into the tables. Its key sets get their rule addresses at its end
// unless the caller sets them once after a run of files (nothing reads them
// between files, and a box sets them itself).
int16_t readDefineFile(const char* path, loadObserver* observer, bool setAdr)
{
    observing watch(observer);
    if (path == nullptr || cnvKeyTblDirArea == nullptr || convertKeyTableArea == nullptr ||
        cnvKeyStrArea == nullptr)
        return 0;
    initWinHashTable();
    // Without a code pool nothing can be stored: one more try to get it,
    // else the file contributes nothing.
    if (cnvKeyElArea == nullptr && allocCnvKeyElArea() != 0) {
        loaderMsgBox(swivellb_txt::TXT_NO_MEMORY_EL, false);
        return 0;
    }
    if (obs != nullptr)
        obs->fileStart(path);
    DOSFILE* f = dfopen(path, "r");
    if (f == nullptr) {
        if (obs != nullptr)
            obs->fileNotOpened(path);
        showMsg(swivellb_txt::TXT_CANNOT_OPEN, path);
        return 0;
    }

    // Every byte of the buffer set once: the line scan reads whole steps.
    char line[kLineBuf] = {};
    lineBits bits;
    bool cut = false;
    bool inBlock = false;
    while (readLine(line, f, &cut, &bits) != nullptr) {
        lineReader rd(line, bits);
        const char* tok = rd.next();
        if (tok != nullptr && sameNameIcase(tok, "[start]")) {
            inBlock = true;
            break;
        }
    }

    while (inBlock) {
        if (obs != nullptr)
            obs->blockStart();   // its "[start]" line is the one last read
        _convertKeyTableDirectry blk{};
        blk.filNam = poolStr(path);
        blk.exeNam = emptyName;
        blk.proNam = emptyName;
        blk.keysetNam = emptyName;

        bool listFound = false;
        lineReader rd;
        while (readLine(line, f, &cut, &bits) != nullptr) {
            rd.reset(line, bits);
            const char* tok = rd.next();
            if (tok == nullptr)
                continue;
            if (std::strcmp(tok, "program:") == 0) {
                char* exe = rd.next();
                if (exe == nullptr || isLf(exe)) {
                    blk.exeNam = emptyName;
                    blk.proNam = emptyName;
                    continue;
                }
                upperCase(exe);
                blk.exeNam = poolStr(exe);
                blk.proNam = poolStr(restOf(rd));
            } else if (std::strcmp(tok, "name:") == 0) {
                blk.keysetNam = poolStr(restOf(rd));
            } else if (sameNameIcase(tok, "list:")) {
                listFound = true;
                break;
            }
        }
        if (!listFound) {
            if (obs != nullptr)
                obs->blockUnfinished();
            break;   // no "list:" before the end: the block is not stored
        }
        if (obs != nullptr)
            obs->headerEnd(blk);

        blk.elNo = static_cast<int16_t>(convertKeyTableArea->recCnt);
        blk.elCnt = 0;
        blk.status = 0;
        // The rest of the "list:" line is the first rule line.
        bool more = true;
        bool nextBlock = false;
        uint64_t head[2];   // of the first token held, as read
        while (more) {
            // The first token of the line is held in the reader, but on the
            // "list:" line.
            const bool quick = obs == nullptr && !cut && rd.runs && cnvKeyElCnt + 64u < cnvKeyElMax;
            if ((quick ? readRuleQuick(rd, rd.next(head), head, &blk) : readRule(rd, &blk, cut)) == -2) {
                dfclose(f);
                return -2;
            }
            more = false;
            while (readLine(line, f, &cut, &bits) != nullptr) {
                rd.reset(line, bits);
                char* tok = rd.next(head);
                if (tok != nullptr && rd.len >= 7 && std::memcmp(tok, "[start]", 7) == 0) {
                    nextBlock = true;
                    break;
                }
                if (tok == nullptr || isLf(tok) || isComment(tok))
                    continue;
                rd.unread(tok);   // the rule starts with that first token
                more = true;
                break;
            }
        }
        _convertKeyTableDirectry* rec = cnvKeyTblDirArea->app();
        if (rec != nullptr)
            *rec = blk;   // no record: the key set is lost, the load goes on
        if (obs != nullptr)
            obs->blockEnd(blk, rec != nullptr);
        inBlock = nextBlock;
    }

    if (setAdr)
        setAdrOnCnvKeyTblDirArea();
    dfclose(f);
    return 0;
}

}  // namespace

int16_t setDefineFileSub(const char* path, loadObserver* observer)
{
    return readDefineFile(path, observer, true);
}

extern "C" int16_t setDefineFile() { return loadDefineFiles(nullptr); }

int16_t loadDefineFiles(loadObserver* observer)
{
    if (ldDefLs == nullptr)
        return 0;
    mkCharKeyTbl();
    clearCnvKeyTbl();
    // The pool grows as the files fill it, so every file is read once.
    for (int32_t i = 0; i < ldDefLs->cnt && i <= 0x7FFF; ++i) {
        const int16_t result = readDefineFile(ldDefLs->getStr(static_cast<int16_t>(i)), observer, false);
        if (result < 0 && memOver(result) != 0) {
            // Loading stops; what was loaded stays usable in the pool kept.
            setAdrOnCnvKeyTblDirArea();
            return 0;
        }
    }
    setAdrOnCnvKeyTblDirArea();
    mkCnvKeyIdx();
    return 0;
}
