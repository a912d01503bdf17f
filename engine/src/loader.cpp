// Definition files: reading every file of the load list into the conversion
// tables, with the code pool's growth and the reload it needs.
#include <cstdio>
#include <cstring>

#include "engine.h"
#include "loadobserver.h"
#include "ruleline.h"
#include "locallib/etc.h"
#include "locallib/strtoken.h"

namespace {

// The engine's own loads are told to no one.
loadObserver quietLoad;

}  // namespace

loadObserver* ruleline::obs = &quietLoad;

using ruleline::isComment;
using ruleline::isLf;
using ruleline::loaderMsgBox;
using ruleline::obs;
using ruleline::readRule;
using ruleline::showMsg;

namespace {

// Room for any token of a line, or a path, in a message.
constexpr int kMsgSiz = kLineSiz + 200;

char emptyName[] = "";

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

}  // namespace

// A box lets other programs run, and their hook calls walk the rules of the
// key sets in use: the rule array may have moved since the last file ended,
// so the key sets' rule addresses are set first, and the key sets loaded so
// far are indexed (not when memory is what ran out: the walk answers then).
void ruleline::loaderMsgBox(const char* text, bool index)
{
    setAdrOnCnvKeyTblDirArea();
    if (index)
        mkCnvKeyIdx();
    obs->message(text);
    errMsgBox(text);
}

void ruleline::showMsg(const char* format, const char* arg)
{
    char msg[kMsgSiz];
    std::snprintf(msg, sizeof msg, format, arg);
    loaderMsgBox(msg);
}

namespace {

// What does not fit the buffer belongs to the line just read and is read
// past, so it never passes for a line of its own; *cut tells that there was
// some.
void readPast(DOSFILE* f, bool* cut)
{
    char rest[256];
    size_t n = 0;
    while (dfgetsn(rest, sizeof rest, f, &n) != nullptr) {
        *cut = true;
        if (n > 0 && rest[n - 1] == '\n')
            break;
    }
}

// The loader's next line, however long; told to the observer with where it
// starts. A line feed ends a whole line; a line ending elsewhere lost its end
// in the buffer. A zero byte ends the line's text, not the line: what is
// stored after it is still this line's.
char* readLine(char* line, DOSFILE* f, bool* cut)
{
    const long at = dftell(f);
    *cut = false;
    size_t stored = 0;
    if (dfgetsn(line, static_cast<int>(kLineSiz), f, &stored) == nullptr)
        return nullptr;
    if (stored != 0 && line[stored - 1] != '\n')
        readPast(f, cut);
    obs->lineRead(at, line, *cut);
    return line;
}

// The observer is the load's for as long as one file is read.
struct observing {
    explicit observing(loadObserver* o) { obs = o != nullptr ? o : &quietLoad; }
    ~observing() { obs = &quietLoad; }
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
    size_t stored = 0;
    if (dfgetsn(line, size, f, &stored) == nullptr)
        return nullptr;
    if (lenOut != nullptr)
        *lenOut = std::strlen(line);
    if (stored != 0 && line[stored - 1] != '\n')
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

enum class startFound { yes, no, crOnly };

// The lines before the first "[start]" are no one's. A file whose lines end
// in a carriage return alone reads as one line that holds them all, and so
// holds no key set: that is told apart, since nothing else would say why.
startFound findStart(char* line, DOSFILE* f)
{
    bool cut = false;
    int lines = 0;
    bool crInFirst = false;
    while (readLine(line, f, &cut) != nullptr) {
        if (++lines == 1)
            crInFirst = std::strchr(line, '\r') != nullptr;
        lineReader rd(line);
        const char* tok = rd.next();
        if (tok != nullptr && sameNameIcase(tok, "[start]"))
            return startFound::yes;
    }
    return lines == 1 && crInFirst ? startFound::crOnly : startFound::no;
}

// A key set's header lines, up to its "list:", into blk; false when the file
// ends first. rd is left on the "list:" line, whose rest is the first rule
// line.
bool readHeader(char* line, DOSFILE* f, lineReader& rd, _convertKeyTableDirectry* blk, bool* cut)
{
    while (readLine(line, f, cut) != nullptr) {
        rd.reset(line);
        const char* tok = rd.next();
        if (tok == nullptr)
            continue;
        if (std::strcmp(tok, "program:") == 0) {
            char* exe = rd.next();
            if (exe == nullptr || isLf(exe)) {
                blk->exeNam = emptyName;
                blk->proNam = emptyName;
                continue;
            }
            upperCase(exe);
            blk->exeNam = poolStr(exe);
            blk->proNam = poolStr(restOf(rd));
        } else if (std::strcmp(tok, "name:") == 0) {
            blk->keysetNam = poolStr(restOf(rd));
        } else if (sameNameIcase(tok, "list:")) {
            return true;
        }
    }
    return false;
}

enum class rulesEnd { file, nextBlock, poolFull };

// A key set's rule lines into blk, from the rest of the "list:" line in rd
// on, up to the next "[start]" or the file's end.
rulesEnd readRules(char* line, DOSFILE* f, lineReader& rd, _convertKeyTableDirectry* blk, bool cut)
{
    for (;;) {
        if (readRule(rd, blk, cut) == -2)
            return rulesEnd::poolFull;
        char* tok = nullptr;
        do {
            if (readLine(line, f, &cut) == nullptr)
                return rulesEnd::file;
            rd.reset(line);
            tok = rd.next();
        } while (tok == nullptr || isLf(tok) || isComment(tok));
        if (rd.len >= 7 && std::memcmp(tok, "[start]", 7) == 0)
            return rulesEnd::nextBlock;
        rd.unread(tok);   // the rule starts with that first token
    }
}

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
    obs->fileStart(path);
    DOSFILE* f = dfopen(path, "r");
    if (f == nullptr) {
        obs->fileNotOpened(path);
        showMsg(swivellb_txt::TXT_CANNOT_OPEN, path);
        return 0;
    }

    char line[kLineSiz];
    const startFound start = findStart(line, f);
    if (start == startFound::crOnly) {
        obs->crOnlyLines();
        showMsg(swivellb_txt::TXT_CR_ONLY, path);
    }
    bool inBlock = start == startFound::yes;
    while (inBlock) {
        obs->blockStart();   // its "[start]" line is the one last read
        _convertKeyTableDirectry blk{};
        blk.filNam = poolStr(path);
        blk.exeNam = emptyName;
        blk.proNam = emptyName;
        blk.keysetNam = emptyName;
        lineReader rd;
        bool cut = false;
        if (!readHeader(line, f, rd, &blk, &cut)) {
            obs->blockUnfinished();
            break;   // no "list:" before the end: the block is not stored
        }
        obs->headerEnd(blk);
        blk.elNo = static_cast<int16_t>(convertKeyTableArea->recCnt);
        const rulesEnd end = readRules(line, f, rd, &blk, cut);
        if (end == rulesEnd::poolFull) {
            dfclose(f);
            return -2;
        }
        _convertKeyTableDirectry* rec = cnvKeyTblDirArea->app();
        if (rec != nullptr)
            *rec = blk;   // no record: the key set is lost, the load goes on
        obs->blockEnd(blk, rec != nullptr);
        inBlock = end == rulesEnd::nextBlock;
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
    const boxRun boxes;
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
