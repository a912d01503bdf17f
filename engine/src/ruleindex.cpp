// Finding the rule a typed sequence meets. The answer is the walk over the
// key set's rules in file order: the first rule whose source equals the
// sequence; else "held" when some source agrees with it over their common
// length (a longer source it begins, or a shorter one it runs past); else
// "none". Per key set an index, a trie over the sources' codes, gives the
// same answer in time independent of the number of rules: each node holds
// the first rule in order whose source ends there and whether a longer
// source goes on below. The index lives in shareable global memory like
// every store of the engine; where it is missing or no longer fits its key
// set's rule pointer and count, the walk answers.
#include <cstring>

#include "hook.h"
#include "ruleindex.h"
#include "tables.h"

namespace {

constexpr int16_t MATCH_PREFIX = -1;
constexpr int16_t MATCH_NONE = -2;

// One key set's index: what it was built for, and its root node.
struct idxEntry {
    const _convertKeyTableElement* elPtr;
    int16_t elNo;
    int16_t elCnt;
    uint32_t root;   // 0: no index
};

struct idxNode {
    int16_t rule;      // first rule in order whose source ends here; -1 none
    uint16_t longer;   // a longer source goes on below
};

// The edges of every trie in one open-addressed table: (parent, code) -> child.
struct idxSlot {
    uint32_t parent;   // 0: free
    uint32_t child;
    keyCd code;
};

struct idxBlock {
    HGLOBAL hdl;
    void* ptr;
    uint32_t cap;   // records
};

idxBlock entryBlk{};
idxBlock nodeBlk{};
idxBlock slotBlk{};
uint32_t entryCnt = 0;
uint32_t nodeCnt = 1;   // node 0 is never used: 0 means "none"
uint32_t slotCnt = 0;

inline idxEntry* entries() { return static_cast<idxEntry*>(entryBlk.ptr); }
inline idxNode* nodes() { return static_cast<idxNode*>(nodeBlk.ptr); }
inline idxSlot* slots() { return static_cast<idxSlot*>(slotBlk.ptr); }

void freeBlock(idxBlock* b)
{
    if (b->hdl != 0) {
        GlobalUnlock(b->hdl);
        GlobalFree(b->hdl);
    }
    *b = idxBlock{};
}

// A block of at least cap records; the first keep records are kept.
bool reserve(idxBlock* b, uint32_t cap, uint32_t recSiz, uint32_t keep)
{
    if (b->cap >= cap)
        return true;
    uint32_t n = b->cap != 0 ? b->cap : 64;
    while (n < cap)
        n *= 2;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, n * recSiz);
    void* p = h != 0 ? GlobalLock(h) : nullptr;
    if (p == nullptr) {
        if (h != 0)
            GlobalFree(h);
        return false;
    }
    if (b->ptr != nullptr && keep != 0)
        std::memcpy(p, b->ptr, static_cast<size_t>(keep) * recSiz);
    freeBlock(b);
    *b = idxBlock{h, p, n};
    return true;
}

inline uint32_t slotOf(uint32_t parent, keyCd code)
{
    uint32_t h = parent * 0x9E3779B1u ^ (static_cast<uint32_t>(code) * 0x85EBCA77u);
    h ^= h >> 15;
    return h & (slotBlk.cap - 1);
}

inline uint32_t childOf(uint32_t parent, keyCd code)
{
    const idxSlot* s = slots();
    const uint32_t mask = slotBlk.cap - 1;
    for (uint32_t i = slotOf(parent, code);; i = (i + 1) & mask) {
        if (s[i].parent == 0)
            return 0;
        if (s[i].parent == parent && s[i].code == code)
            return s[i].child;
    }
}

void putEdge(uint32_t parent, keyCd code, uint32_t child)
{
    idxSlot* s = slots();
    const uint32_t mask = slotBlk.cap - 1;
    uint32_t i = slotOf(parent, code);
    while (s[i].parent != 0)
        i = (i + 1) & mask;
    s[i] = {parent, child, code};
    ++slotCnt;
}

// Room for that many more edges, the table kept at most half full. A trie
// is searched as soon as it has a root, so the table exists even for a key
// set without a source: a search then meets a free slot at once.
bool reserveEdges(uint32_t edges)
{
    const uint32_t want = (slotCnt + edges) * 2 + 1;
    if (slotBlk.cap >= want)
        return true;
    idxBlock old = slotBlk;
    slotBlk = idxBlock{};
    if (!reserve(&slotBlk, want, sizeof(idxSlot), 0)) {
        slotBlk = old;
        return false;
    }
    slotCnt = 0;
    const auto* o = static_cast<const idxSlot*>(old.ptr);
    for (uint32_t i = 0; i < old.cap; ++i) {
        if (o[i].parent != 0)
            putEdge(o[i].parent, o[i].code, o[i].child);
    }
    freeBlock(&old);
    return true;
}

inline int srcDepth(const _convertKeyTableElement& r)
{
    // Deeper than the key buffer no sequence can reach: below it only the
    // fact that the source goes on counts.
    return r.srcCnt < KEYBUF_SIZ ? r.srcCnt : KEYBUF_SIZ;
}

// Builds one key set's trie; its root, or 0 when the memory cannot be had.
uint32_t buildSet(const _convertKeyTableDirectry* rec)
{
    const _convertKeyTableElement* rules = rec->elPtr;
    const int16_t cnt = rules != nullptr ? rec->elCnt : 0;
    uint32_t codes = 0;
    for (int16_t i = 0; i < cnt; ++i) {
        if (rules[i].srcCnt > 0 && rules[i].src != nullptr)
            codes += static_cast<uint32_t>(srcDepth(rules[i]));
    }
    // Every node and edge is had before the first is written.
    if (!reserve(&nodeBlk, nodeCnt + codes + 1, sizeof(idxNode), nodeCnt) || !reserveEdges(codes))
        return 0;
    idxNode* nd = nodes();
    const uint32_t root = nodeCnt++;
    nd[root] = {-1, 0};
    // Every source starts at the root: its children found last, by code, are
    // kept at hand (child 0: none kept).
    struct rootChild {
        keyCd code;
        uint32_t child;
    };
    rootChild firsts[256] = {};
    // A new node below node for code.
    const auto grow = [&](uint32_t node, keyCd code) {
        const uint32_t next = nodeCnt++;
        nd[next] = {-1, 0};
        putEdge(node, code, next);
        return next;
    };
    for (int16_t i = 0; i < cnt; ++i) {
        const _convertKeyTableElement& r = rules[i];
        if (r.srcCnt <= 0 || r.src == nullptr)
            continue;   // no source: never typed
        const keyCd* const src = r.src;
        const int depth = srcDepth(r);
        nd[root].longer = 1;
        rootChild& kept = firsts[(src[0] ^ src[0] >> 8) & 0xFF];
        uint32_t node = kept.child != 0 && kept.code == src[0] ? kept.child : childOf(root, src[0]);
        if (node == 0)
            node = grow(root, src[0]);
        kept = {src[0], node};
        for (int d = 1; d < depth; ++d) {
            nd[node].longer = 1;
            const uint32_t next = childOf(node, src[d]);
            node = next != 0 ? next : grow(node, src[d]);
        }
        if (r.srcCnt > KEYBUF_SIZ)
            nd[node].longer = 1;
        else if (nd[node].rule < 0)
            nd[node].rule = i;
    }
    return root;
}

inline bool fits(const idxEntry& e, const _convertKeyTableDirectry* rec)
{
    return e.root != 0 && e.elNo == rec->elNo && e.elCnt == rec->elCnt;
}

}  // namespace

int16_t schRuleLinear(const _convertKeyTableDirectry* tbl, const keyCd* seq, uint16_t cnt)
{
    int16_t result = MATCH_NONE;
    const _convertKeyTableElement* rules = tbl->elPtr;
    if (rules == nullptr || cnt == 0)
        return result;
    const keyCd first = seq[0];
    const int16_t elCnt = tbl->elCnt;
    for (int16_t i = 0; i < elCnt; ++i) {
        const _convertKeyTableElement& r = rules[i];
        // A rule without a source can never be typed. Most rules differ in
        // their first code.
        if (r.srcCnt <= 0 || r.src == nullptr || r.src[0] != first)
            continue;
        const int n = r.srcCnt < cnt ? r.srcCnt : cnt;
        int j = 1;
        while (j < n && r.src[j] == seq[j])
            ++j;
        if (j < n)
            continue;
        if (r.srcCnt == cnt)
            return i;
        result = MATCH_PREFIX;
    }
    return result;
}

bool schRuleIndexed(const _convertKeyTableDirectry* tbl, const keyCd* seq, uint16_t cnt,
                    int16_t* result)
{
    if (entryCnt == 0 || cnvKeyTblDirArea == nullptr || cnt == 0 || cnt > KEYBUF_SIZ)
        return false;
    const auto at = reinterpret_cast<uintptr_t>(tbl) - reinterpret_cast<uintptr_t>(cnvKeyTblDirArea->area);
    const uintptr_t i = at / sizeof(_convertKeyTableDirectry);
    if (at % sizeof(_convertKeyTableDirectry) != 0 || i >= entryCnt)
        return false;
    const idxEntry& e = entries()[i];
    if (e.root == 0 || e.elPtr != tbl->elPtr || e.elCnt != tbl->elCnt)
        return false;
    const idxNode* nd = nodes();
    uint32_t node = e.root;
    bool shorter = false;   // a complete source ended on the way
    for (uint16_t d = 0; d < cnt; ++d) {
        node = childOf(node, seq[d]);
        if (node == 0) {
            *result = shorter ? MATCH_PREFIX : MATCH_NONE;
            return true;
        }
        if (nd[node].rule >= 0) {
            if (d + 1 == cnt) {
                *result = nd[node].rule;
                return true;
            }
            shorter = true;
        }
    }
    // The node exists but no source ends there: a longer one goes on.
    *result = MATCH_PREFIX;
    return true;
}

int16_t schRule(const _convertKeyTableDirectry* tbl, const keyCd* seq, uint16_t cnt)
{
    int16_t result;
    if (!schRuleIndexed(tbl, seq, cnt, &result))
        result = schRuleLinear(tbl, seq, cnt);
    // A full key buffer: no longer source can be completed, so the sequence
    // is taken as unmatched and replayed rather than held beyond its room.
    if (result == MATCH_PREFIX && cnt >= KEYBUF_SIZ)
        result = MATCH_NONE;
    return result;
}

void mkCnvKeyIdx()
{
    if (cnvKeyTblDirArea == nullptr)
        return;
    const uint32_t n = cnvKeyTblDirArea->recCnt;
    if (!reserve(&entryBlk, n != 0 ? n : 1, sizeof(idxEntry), entryCnt))
        return;
    for (uint32_t i = entryCnt; i < n; ++i)
        entries()[i].root = 0;
    entryCnt = n;
    for (uint32_t i = 0; i < n; ++i) {
        const _convertKeyTableDirectry* rec = cnvKeyTblDirArea->getAdr(static_cast<long>(i));
        idxEntry& e = entries()[i];
        if (fits(e, rec) && e.elPtr == rec->elPtr)
            continue;
        e.root = 0;
        const uint32_t root = buildSet(rec);
        // The entry block does not move while a key set is built.
        idxEntry& built = entries()[i];
        built = {rec->elPtr, rec->elNo, rec->elCnt, root};
    }
}

void refreshCnvKeyIdx()
{
    if (cnvKeyTblDirArea == nullptr) {
        entryCnt = 0;
        return;
    }
    // A key set's rules stay as loaded until the tables are cleared; only the
    // rule array moves as it grows.
    const uint32_t n = cnvKeyTblDirArea->recCnt;
    if (entryCnt > n)
        entryCnt = n;
    for (uint32_t i = 0; i < entryCnt; ++i) {
        const _convertKeyTableDirectry* rec = cnvKeyTblDirArea->getAdr(static_cast<long>(i));
        idxEntry& e = entries()[i];
        if (fits(e, rec))
            e.elPtr = rec->elPtr;
        else
            e.root = 0;
    }
}

void clearCnvKeyIdx()
{
    entryCnt = 0;
    nodeCnt = 1;
    slotCnt = 0;
    if (slotBlk.ptr != nullptr)
        std::memset(slotBlk.ptr, 0, static_cast<size_t>(slotBlk.cap) * sizeof(idxSlot));
}

void freeCnvKeyIdx()
{
    freeBlock(&entryBlk);
    freeBlock(&nodeBlk);
    freeBlock(&slotBlk);
    entryCnt = 0;
    nodeCnt = 1;
    slotCnt = 0;
}

bool cnvKeyIdxMade(const _convertKeyTableDirectry* tbl)
{
    const keyCd probe = 0;
    int16_t r;
    return tbl != nullptr && schRuleIndexed(tbl, &probe, 1, &r);
}
