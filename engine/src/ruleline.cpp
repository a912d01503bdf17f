// Rule lines: the two sides of a rule read into the code pool, and the rule
// kept or dropped as the line says.
#include "ruleline.h"

#include <cstdio>
#include <cstring>

#include "loadobserver.h"
#include "locallib/kanji.h"
#include "tables.h"
#include "notation.h"
#include "swivellb_txt/texts.h"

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

enum class sideEnd { arrow, line, full };

// Reads one side of a rule into the pool from cnvKeyElCnt on. Returns how it
// ended; *bad is set at an invalid token, which has been reported.
sideEnd readSide(lineReader& rd, int16_t* cnt, bool* bad)
{
    *cnt = 0;
    while (char* tok = rd.next()) {
        if (isLf(tok) || isComment(tok))
            return sideEnd::line;
        const size_t len = rd.len;
        if (len == 3 && isArrow(tok))
            return sideEnd::arrow;
        // The key notation splits the token in place; it is told and named
        // as written, so the split is undone first.
        const keyCd cd = tokenKeyCd(tok, len);
        unsplit(tok, len);
        obs->token(tok, cd);
        if (cd == 0) {
            showMsg(swivellb_txt::TXT_BAD_KEY, tok);
            *bad = true;
            return sideEnd::line;
        }
        // A literal stores every byte of its token.
        size_t n = (cd == KEYCD_CHR) ? len : 1;
        if (cd == KEYCD_CHR && wholeChars(tok, len) != len) {
            // A lone lead byte would join the next key typed into a wrong
            // character: it is dropped, and said so.
            showMsg(swivellb_txt::TXT_BAD_KEY, tok);
            n = wholeChars(tok, len);
            obs->literalCut(tok, n);
        }
        // A full pool grows; one that cannot ends the load at once, the code
        // that filled it being the last one stored.
        for (size_t i = 0; i < n; ++i) {
            if (!poolRoom())
                return sideEnd::full;   // a pool left full by a failed growth takes nothing
            cnvKeyElArea[cnvKeyElCnt] =
                (cd == KEYCD_CHR) ? static_cast<keyCd>(KEYCD_CHR | static_cast<unsigned char>(tok[i])) : cd;
            ++cnvKeyElCnt;
            ++*cnt;
            if (!poolRoom())
                return sideEnd::full;
        }
    }
    return sideEnd::line;
}

// What ends every rule line that has its arrow: the rule kept, or why not.
void endRule(_convertKeyTableDirectry* blk, uint16_t src, int16_t srcCnt, uint16_t dst, int16_t dstCnt, bool bad)
{
    // An empty source would hold every typed key back; an empty destination
    // is what the editor never saves. Neither is a rule.
    if (bad || srcCnt == 0 || dstCnt == 0) {
        obs->ruleDropped(bad           ? ruleDrop::badToken
                         : srcCnt == 0 ? ruleDrop::emptySource
                                       : ruleDrop::emptyDestination);
        return;
    }
    _convertKeyTableElement* el = convertKeyTableArea->app();
    if (el == nullptr) {
        obs->ruleDropped(ruleDrop::noRecord);
        return;   // no record: the rule is lost, the load goes on
    }
    el->srcCnt = srcCnt;
    el->src = cnvKeyElArea + src;
    el->dstCnt = dstCnt;
    el->dst = cnvKeyElArea + dst;
    ++blk->elCnt;
    obs->ruleKept(*el);
}

// The pool could not grow: told, and the load ends.
int16_t poolFull()
{
    obs->poolFull(cnvKeyElCnt);
    return -2;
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
        obs->ruleDropped(ruleDrop::longLine);
        return 0;
    }
    // The pool may move as it grows: the sides are kept as places in it.
    bool bad = false;
    const uint16_t src = cnvKeyElCnt;
    int16_t srcCnt = 0;
    const sideEnd e = readSide(rd, &srcCnt, &bad);
    if (e == sideEnd::full)
        return poolFull();
    if (bad) {
        obs->ruleDropped(ruleDrop::badToken);
        return 0;
    }
    // Without the arrow there is no destination: the editor never writes
    // such a line and drops it when saving, so it converts nothing here.
    if (e != sideEnd::arrow) {
        // The rest of a bare "list:" line is no rule line at all.
        if (srcCnt > 0)
            obs->ruleDropped(ruleDrop::noArrow);
        return 0;
    }
    const uint16_t dst = cnvKeyElCnt;
    int16_t dstCnt = 0;
    if (readSide(rd, &dstCnt, &bad) == sideEnd::full)
        return poolFull();
    endRule(blk, src, srcCnt, dst, dstCnt, bad);
    return 0;
}

}  // namespace ruleline
