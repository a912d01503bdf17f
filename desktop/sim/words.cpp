/*
 * Turns recorded window messages into readable text, one word per message or per double-byte
 * character pair. receivedWords walks the list in order, gets each word from messageWord or, for a
 * joined pair, straight from charWord, and packs the words into lines by time and width. Widths
 * are measured in display columns rather than bytes, since the words are UTF-8 while the character
 * data arrives in code page 932. Nothing is kept between calls.
 */
#include "words.h"

#include <cstdio>

#include "cp932.h"
#include "keys.h"
#include "script.h"

namespace sim {
namespace {

constexpr unsigned kKeyDown = 0x0100, kKeyUp = 0x0101, kChar = 0x0102;
constexpr unsigned kSysKeyDown = 0x0104, kSysKeyUp = 0x0105, kSysChar = 0x0106;
constexpr unsigned kImeReport = 0x0280, kImeString = 0x0140;
constexpr size_t kWidth = 72;   // columns before a line is wrapped

// First byte of a two-byte code page 932 character. The gap from 0xA0 to 0xDF is left out because
// half-width katakana there are single bytes.
bool isLeadByte(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// A character message's text, quoted as in a script's strings; control
// characters by their escapes.
std::string charWord(const std::string& sjis) {
    if (sjis.size() == 1) {
        unsigned char c = static_cast<unsigned char>(sjis[0]);
        switch (c) {
        case '\r': return "'\\r'";
        case '\n': return "'\\n'";
        case '\t': return "'\\t'";
        case '\b': return "'\\b'";
        case '\'': return "'\\''";
        case '\\': return "'\\\\'";
        }
        if (c < 0x20 || c == 0x7F) {
            char hex[12];
            std::snprintf(hex, sizeof hex, "'\\x%02X'", c);
            return hex;
        }
    }
    return "'" + cp932ToUtf8(sjis) + "'";
}

// Columns a person sees: wide characters count two.
size_t columns(const std::string& utf8) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = c;
        size_t len = 1;
        if (c >= 0xF0) len = 4, cp = c & 0x07;
        else if (c >= 0xE0) len = 3, cp = c & 0x0F;
        else if (c >= 0xC0) len = 2, cp = c & 0x1F;
        // The bound on i + k keeps a sequence cut off at the end from reading past the string. For
        // E3 81 93 the bits join to 0x3053, which counts as two columns.
        for (size_t k = 1; k < len && i + k < utf8.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += len;
        bool wide = (cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xFF01 && cp <= 0xFF60);
        n += wide ? 2 : 1;
    }
    return n;
}

}  // namespace

std::string messageWord(const Message& m, const TypedChars& typed) {
    // Masked to a byte, so it can index the 256 entries of typed.
    const unsigned vk = m.wParam & 0xFF;
    switch (m.message) {
    case kKeyDown:
    case kSysKeyDown:
    case kKeyUp:
    case kSysKeyUp: {
        if ((m.wParam & 0xFFFF) == 0) return "(swallowed)";
        const bool down = m.message == kKeyDown || m.message == kSysKeyDown;
        return (down ? "\xE2\x86\x93" : "\xE2\x86\x91") + keyName(static_cast<uint16_t>(vk), typed[vk]);
    }
    case kChar:
    case kSysChar:
        return charWord(std::string(1, static_cast<char>(m.wParam & 0xFF)));
    case kImeReport:
        // Other input-method reports fall through to the hex form below.
        if (m.wParam == kImeString) return quote(cp932ToUtf8(m.text));
        break;
    }
    char hex[24];
    std::snprintf(hex, sizeof hex, "0x%04X:%04X", m.message & 0xFFFF, m.wParam & 0xFFFF);
    return hex;
}

std::vector<std::string> receivedWords(const std::vector<Message>& messages,
                                       const TypedChars& typed, bool times) {
    std::vector<std::string> lines;
    if (messages.empty()) return lines;
    const uint32_t first = messages.front().time;
    // Matches the 11 columns of the "%6u ms  " head, so wrapped lines align under the first word.
    const std::string indent = times ? std::string(11, ' ') : "";
    std::string line;
    size_t width = 0;
    bool started = false;
    uint32_t lineTime = 0;
    for (size_t i = 0; i < messages.size(); ++i) {
        const Message& m = messages[i];
        std::string word;
        // A double-byte character comes as two character messages.
        if (m.message == kChar && isLeadByte(m.wParam & 0xFF) && i + 1 < messages.size() &&
            messages[i + 1].message == kChar) {
            word = charWord(std::string{static_cast<char>(m.wParam & 0xFF),
                                        static_cast<char>(messages[i + 1].wParam & 0xFF)});
            // Skips the second byte, already used; otherwise it would be printed again as a
            // character of its own.
            ++i;
        } else {
            word = messageWord(m, typed);
        }
        const size_t w = columns(word);
        // started marks the first message, whose time may equal the initial lineTime of 0.
        if (!started || m.time != lineTime) {
            if (started) lines.push_back(line);
            started = true;
            lineTime = m.time;
            line.clear();
            if (times) {
                char head[16];
                std::snprintf(head, sizeof head, "%6u ms  ", static_cast<unsigned>(m.time - first));
                line = head;
            }
            line += word;
            width = indent.size() + w;
            continue;
        }
        // The 1 is the joining space: at width 60 a word of 11 columns still fits, one of 12
        // wraps. A word too wide for any line is kept whole.
        if (width + 1 + w > kWidth) {
            lines.push_back(line);
            line = indent + word;
            width = indent.size() + w;
            continue;
        }
        line += " " + word;
        width += 1 + w;
    }
    // The list is not empty here, so a last line is always pending.
    lines.push_back(line);
    return lines;
}

}  // namespace sim
