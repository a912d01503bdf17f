#include "delivery.h"

#include <cstring>

#include "cp932.h"
#include "notation.h"
#include "outqueue.h"
#include "outsource.h"

namespace check {
namespace {

// Any window: the queue only compares it.
constexpr HWND kTarget = 0x0101;

bool isKeyCd(keyCd c) { return (c & (KEYCD_SLEEP | KEYCD_IMEON | KEYCD_CHR)) == 0; }

void take(Delivery& d, const _messageBuffer& e)
{
    sim::Message out;
    out.message = e.message;
    out.wParam = e.wParam;
    out.lParam = static_cast<uint32_t>(e.lParam);
    if (e.message == WM_IME_REPORT) {
        const auto* codes = reinterpret_cast<const keyCd*>(e.lParam);
        for (uint32_t i = 0; i < e.strLen; ++i)
            out.text += static_cast<char>(codes[i] & 0xFF);
    }
    d.entries.push_back(std::move(out));
}

}  // namespace

Delivery deliver(const StoredRule& rule)
{
    clearOutput();
    noSleepCnt = 0;
    cutRepeatFlg = 0;
    altSleepFlg = 0;
    std::vector<keyCd> dst = rule.dst;
    _convertKeyTableElement el{};
    el.srcCnt = static_cast<int16_t>(rule.src.size());
    el.src = const_cast<keyCd*>(rule.src.data());
    el.dstCnt = static_cast<int16_t>(dst.size());
    el.dst = dst.data();
    // The key that completed the source, with the modifiers then held.
    const keyCd last = rule.src.empty() ? 0 : rule.src.back();
    startDstOutput(kTarget, el, last, static_cast<uint16_t>((last >> 8) & 7), 0);

    Delivery d;
    // The first entry takes the place of the typed key's message; each later
    // one is posted when the one before has come back, the queue topped up
    // from the destination first.
    if (postMsgBufCnt > 0) {
        take(d, postMsgBuf[0]);
        if (postMsgBufCnt == 1)
            postMsgBufCnt = postMsgBufPtr = 0;
        else
            postMsgBufPtr = 1;
    }
    for (;;) {
        fillMsgBuf();
        d.flooded = d.flooded || cutRepeatFlg != 0;
        if (postMsgBufPtr >= postMsgBufCnt) {
            postMsgBufCnt = postMsgBufPtr = 0;
            if (outputPending())
                continue;
            break;
        }
        take(d, postMsgBuf[postMsgBufPtr++]);
    }
    clearOutput();
    return d;
}

std::string notation(const std::vector<keyCd>& codes)
{
    std::string s;
    for (keyCd c : codes) {
        char buf[40] = "";
        keySymStr(buf, c);
        if (isKeyCd(c)) {
            // keySymStr writes a key without a name as its code's byte; the
            // notation reads it back by the character the key types.
            char name[40] = "";
            vkCodeToSym(name, c & 0xFF);
            // '?' stands for "no character" unless it is the key of "?".
            const size_t n = std::strlen(buf);
            const bool typesChar =
                name[0] != '?' || (vkKeyScanOfSwivel('?') & 0xFF) == (c & 0xFF);
            if (std::strlen(name) == 1 && typesChar && n >= 2)
                buf[n - 2] = name[0];
        }
        s += buf;
    }
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return sim::cp932ToUtf8(s);
}

std::string entryWord(const sim::Message& e, const std::array<char, 256>& typed)
{
    if (e.wParam & KEYCD_SLEEP) {
        std::vector<keyCd> pause{static_cast<keyCd>(e.wParam)};
        return notation(pause);
    }
    return sim::messageWord(e, typed);
}

}  // namespace check
