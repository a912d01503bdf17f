// Rule lines: the two sides of a rule read into the code pool, and the rule
// kept or dropped as the line says.
#include "ruleline.h"

#include <cstdio>
#include <cstring>

#include "loadobserver.h"
#include "locallib/kanji.h"
#include "tokenmemo.h"

namespace ruleline {

namespace {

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

// Of a token of three bytes: its terminator, just stored, is not read back.
bool isArrow(const char* tok) { return tok[0] == '-' && tok[1] == '-' && tok[2] == '>'; }

// The pool is full: it grows, keeping what it holds, so that the load goes
// on where it is; false when it cannot.
bool poolRoom()
{
    return cnvKeyElCnt < cnvKeyElMax || growCnvKeyElArea() == 0;
}

// A token's codes into the pool at at, with room for them: a key's one, a
// literal's every byte. Answers the place after them.
inline uint16_t putCodes(keyCd* pool, uint16_t at, keyCd cd, const char* tok, size_t len)
{
    if (cd != KEYCD_CHR) {
        pool[at] = cd;
        return static_cast<uint16_t>(at + 1);
    }
    for (size_t i = 0; i < len; ++i)
        pool[at++] = static_cast<keyCd>(KEYCD_CHR | static_cast<unsigned char>(tok[i]));
    return at;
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

// A rule of two sides that are not empty into blk's records; null when
// there is no record for it.
inline const _convertKeyTableElement* keepRule(_convertKeyTableDirectry* blk, uint16_t src, int16_t srcCnt,
                                               uint16_t dst, int16_t dstCnt)
{
    _convertKeyTableElement* el = convertKeyTableArea->app();
    if (el == nullptr)
        return nullptr;
    el->srcCnt = srcCnt;
    el->src = cnvKeyElArea + src;
    el->dstCnt = dstCnt;
    el->dst = cnvKeyElArea + dst;
    ++blk->elCnt;
    return el;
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
    const _convertKeyTableElement* el = keepRule(blk, src, srcCnt, dst, dstCnt);
    if (el == nullptr) {
        if (obs != nullptr)
            obs->ruleDropped(ruleDrop::noRecord);
        return 0;   // no record: the rule is lost, the load goes on
    }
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

}  // namespace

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

// The first line of a view of the file's read-ahead bytes, as dfgets, the
// loader's loop and readRule would read it, reading only what they would
// give the same from: the line's own bytes and the remembered codes.
// Only a short line that dfgets would give whole is taken: ending in a line
// feed, with no other control byte than a carriage return right before it
// and tabs. Nothing is written there, and nothing is kept but at the end;
// whatever needs more (a "[start]" line, a token not remembered, a literal
// cut, a line of another kind) hands the line back untouched, to be read the
// common way.
namespace {

enum class viewLine { read, skipped, handBack };

inline viewLine readRuleView(const char* view, size_t avail, _convertKeyTableDirectry* blk, size_t* step)
{
    const viewBits vb = bitsOf64(view);
    if (vb.ends == 0)
        return viewLine::handBack;
    const size_t n = static_cast<size_t>(__builtin_ctzll(vb.ends));
    if (n >= 63 || n >= avail)
        return viewLine::handBack;   // not a line read as runs, or not whole here
    size_t took;
    if (view[n] == '\n')
        took = n + 1;
    else if (view[n] == '\r' && n + 1 < avail && view[n + 1] == '\n')
        took = n + 2;
    else
        return viewLine::handBack;
    // Any other control byte before the end was taken for it, and handed
    // back above.
    const uint64_t mask = (1ull << n) - 1;
    const uint64_t bits = ~vb.blank & mask;
    uint64_t firsts = bits & ~(bits << 1), lasts = bits & ~(bits >> 1);
    *step = took;
    if (firsts == 0)
        return viewLine::skipped;   // blanks only
    keyCd* const pool = cnvKeyElArea;
    uint16_t at = cnvKeyElCnt;
    const uint16_t src = at;
    uint16_t dst = 0;
    bool arrow = false;
    // A line that starts with a comment has no rule; one that starts a new
    // key set is the loader's.
    {
        const char* tok = view + __builtin_ctzll(firsts);
        const size_t len = static_cast<size_t>(__builtin_ctzll(lasts)) + 1 - static_cast<size_t>(tok - view);
        if (len >= 2 && isComment(tok))
            return viewLine::skipped;
        if (len >= 7 && std::memcmp(tok, "[start]", 7) == 0)
            return viewLine::handBack;
    }
    while (firsts != 0) {
        const char* tok = view + __builtin_ctzll(firsts);
        const size_t len = static_cast<size_t>(__builtin_ctzll(lasts)) + 1 - static_cast<size_t>(tok - view);
        firsts &= firsts - 1;
        lasts &= lasts - 1;
        // Past the token's length stands what follows it (its terminator
        // in the common way).
        if (len >= 2 && isComment(tok))
            break;
        if (len == 3 && isArrow(tok)) {
            if (arrow)
                break;   // a second arrow ends the destination
            arrow = true;
            dst = at;
            continue;
        }
        if (len > kMemoText)
            return viewLine::handBack;
        uint64_t head[2];
        std::memcpy(head, tok, 16);
        const keyCd cd = memoCd(len, head);
        if (cd == 0 || (cd == KEYCD_CHR && wholeChars(tok, len) != len))
            return viewLine::handBack;
        at = putCodes(pool, at, cd, tok, len);
    }
    cnvKeyElCnt = at;
    // As endRule keeps a rule, with no observer to tell of one dropped.
    if (arrow && dst != src && at != dst)
        keepRule(blk, src, static_cast<int16_t>(dst - src), dst, static_cast<int16_t>(at - dst));
    return viewLine::read;
}

}  // namespace

size_t readRuleViews(const char* view, size_t avail, _convertKeyTableDirectry* blk)
{
    size_t taken = 0, step = 0;
    while (taken < avail && cnvKeyElCnt + 64u < cnvKeyElMax &&
           readRuleView(view + taken, avail - taken, blk, &step) != viewLine::handBack)
        taken += step;
    return taken;
}

}  // namespace ruleline
