// Finding a rule through the key sets' index against the walk over their
// rules: arbitrary key sets (sources that share beginnings, equal sources,
// sources longer than the key buffer, rules without a source) and arbitrary
// typed sequences must give the same answer both ways, and a stream of keys
// through the hook must give the same messages with the index as without.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine.h"
#include "fuzzdesk.h"
#include "platform/driver.h"
#include "stores.h"
#include "testsupport/fuzzinput.h"
#include "testsupport/tempdesk.h"

namespace {

std::string root;

using reader = testsupport::fuzzInput;

constexpr HWND hwnds[] = {0x0101, 0x0210, 0x1002};
constexpr int SETS = 3;

// A code of a small alphabet, so that sources share beginnings and typed
// keys meet them; now and then a code with modifiers.
keyCd codeOf(uint8_t b) { return static_cast<keyCd>(((b & 0x30) << 4) | (0x41 + b % 5)); }

// What the hook left after one message: the message itself and the engine's
// state that the next message depends on.
struct step {
    MSG m;
    uint16_t keyCnt, postCnt, upSrc, upDst;
    std::vector<uint32_t> queue;
    bool operator==(const step& o) const
    {
        return m.hwnd == o.m.hwnd && m.message == o.m.message && m.wParam == o.m.wParam &&
               m.lParam == o.m.lParam && keyCnt == o.keyCnt && postCnt == o.postCnt &&
               upSrc == o.upSrc && upDst == o.upDst && queue == o.queue;
    }
};

void resetEngine()
{
    if (globalTimerId != 0)
        KillTimer(0, globalTimerId);
    globalTimerId = 0;
    clearOutput();
    postMsgBufCnt = postMsgBufPtr = 0;
    keyCnt = 0;
    lastVk = lastShiftFlg = shiftFlg = upSrcVk = upDstVk = 0;
    lastHwnd = 0;
    lastTime = 0;
    lastMsg = 0;
    repeatCnt = repeatStop = imeOffFlg = 0;
    noSleepCnt = cutRepeatFlg = altSleepFlg = 0;
    std::memset(VkToOem, 0, sizeof VkToOem);
    BYTE ks[256] = {};
    SetKeyboardState(ks);
    initWinHashTable();
    for (int i = 0; i < SETS; ++i) {
        int slot = ((hwnds[i] >> 8) + (hwnds[i] & 0xFF)) & 0x1FF;
        while (winHashTable[slot].dirNo != WINHASH_EMPTY)
            slot = (slot + 1) & 0x1FF;
        winHashTable[slot] = {hwnds[i], static_cast<int16_t>(i + 1), 0};
    }
}

std::vector<step> runStream(const uint8_t* data, size_t size)
{
    resetEngine();
    std::vector<step> out;
    reader in{data, size};
    DWORD time = 1000;
    while (!in.empty() && out.size() < 400) {
        const uint8_t op = in.byte();
        if ((op & 0xE0) == 0) {   // modifiers held or not
            fuzzdesk::holdModifiers(op);
            continue;
        }
        MSG m{};
        m.hwnd = hwnds[op % SETS];
        m.message = (op & 0x80) ? WM_KEYUP : WM_KEYDOWN;
        m.wParam = 0x41 + in.byte() % 5;
        m.lParam = static_cast<LPARAM>(((op & 0x80) ? 0xC0000001u : 1u) | (0x1Eu << 16));
        time += 10;
        m.time = time;
        HOOKKEYPROC(HC_ACTION, 0, reinterpret_cast<LPARAM>(&m));
        step s{m, keyCnt, postMsgBufCnt, upSrcVk, upDstVk, {}};
        for (int i = 0; i < postMsgBufCnt; ++i)
            s.queue.push_back(postMsgBuf[i].message << 16 | postMsgBuf[i].wParam);
        out.push_back(s);
        // As though the output had been delivered: the next key is matched.
        clearOutput();
        postMsgBufCnt = postMsgBufPtr = 0;
    }
    resetEngine();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    root = fuzzdesk::engineDesktop("swivel-fuzz-ruleindex");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    reader in{data, size};

    // Three key sets of up to 60 rules each, filled in file order as the
    // loader fills them.
    clearCnvKeyTbl();
    for (int k = 0; k < SETS; ++k) {
        _convertKeyTableDirectry* d = cnvKeyTblDirArea->app();
        if (d == nullptr)
            return 0;
        d->filNam = d->exeNam = d->proNam = d->keysetNam = const_cast<char*>("FUZZ");
        d->elNo = static_cast<int16_t>(convertKeyTableArea->recCnt);
        d->status = 1;
        const int rules = in.byte() % 61;
        for (int r = 0; r < rules && !in.empty(); ++r) {
            const uint8_t shape = in.byte();
            // Mostly short sources; some longer than the key buffer, some
            // with no source at all.
            int srcCnt = shape % 6;
            if ((shape & 0xC0) == 0xC0)
                srcCnt = KEYBUF_SIZ - 2 + shape % 5;
            if (cnvKeyElCnt + srcCnt + 1 >= cnvKeyElMax)
                break;
            _convertKeyTableElement* e = convertKeyTableArea->app();
            if (e == nullptr)
                break;
            e->srcCnt = static_cast<int16_t>((shape & 0xC0) == 0x80 && srcCnt == 0 ? -1 : srcCnt);
            e->src = ((shape & 0xE0) == 0x40 && srcCnt == 0) ? nullptr : cnvKeyElArea + cnvKeyElCnt;
            for (int i = 0; i < srcCnt; ++i)
                cnvKeyElArea[cnvKeyElCnt++] = (srcCnt > 20) ? codeOf(0) : codeOf(in.byte());
            e->dstCnt = 1;
            e->dst = cnvKeyElArea + cnvKeyElCnt;
            cnvKeyElArea[cnvKeyElCnt++] = 0x5A;
            ++d->elCnt;
        }
    }
    setAdrOnCnvKeyTblDirArea();
    mkCnvKeyIdx();

    // Typed sequences straight against both, from one code to a full buffer.
    keyCd seq[KEYBUF_SIZ];
    const int probes = in.byte() % 32;
    for (int p = 0; p < probes && !in.empty(); ++p) {
        const uint8_t len = in.byte();
        const uint16_t cnt = static_cast<uint16_t>((len & 0x80) ? KEYBUF_SIZ - len % 3 : 1 + len % 6);
        for (uint16_t i = 0; i < cnt; ++i)
            seq[i] = (cnt > 20) ? codeOf(0) : codeOf(in.byte());
        for (int k = 1; k <= SETS; ++k) {
            const _convertKeyTableDirectry* tbl = cnvKeyTblDirArea->getAdr(k);
            int16_t indexed = 0;
            if (!schRuleIndexed(tbl, seq, cnt, &indexed))
                std::abort();   // every key set was indexed
            if (indexed != schRuleLinear(tbl, seq, cnt))
                std::abort();
        }
    }

    // The same key stream through the hook, with the index and without.
    const uint8_t* rest = in.p;
    const size_t restSize = in.n;
    const std::vector<step> withIndex = runStream(rest, restSize);
    clearCnvKeyIdx();
    if (cnvKeyIdxMade(cnvKeyTblDirArea->getAdr(1)))
        std::abort();
    const std::vector<step> withoutIndex = runStream(rest, restSize);
    if (!(withIndex == withoutIndex))
        std::abort();
    return 0;
}
