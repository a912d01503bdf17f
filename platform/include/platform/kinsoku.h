// The line-breaking rule of Japanese text in code page 932: no line begins
// with a closing mark (the comma and full stop, closing brackets, the small
// kana, the prolonged sound mark, ! ? and the like) and none ends with an
// opening bracket. The system's word break (DrawText) and the help viewer
// follow it. A character is given as its bytes: lead and trail, or one
// single byte with trail 0.
#pragma once

namespace kinsoku {

inline bool closing(unsigned char lead, unsigned char trail) {
    if (trail == 0) {
        switch (lead) {
        case ')': case ']': case '}': case ',': case '.': case '!': case '?': case ':': case ';':
        case 0xA1: case 0xA3: case 0xA4: case 0xA5:   // half-width 。」、・
        case 0xB0: case 0xDE: case 0xDF:              // half-width ー ゛ ゜
            return true;
        default:
            return lead >= 0xA7 && lead <= 0xAF;      // half-width small kana
        }
    }
    if (lead == 0x81) {
        switch (trail) {
        case 0x41: case 0x42: case 0x43: case 0x44: case 0x45: case 0x46: case 0x47: case 0x48:
        case 0x49: case 0x4A: case 0x4B:              // 、。，．・：；？！゛゜
        case 0x52: case 0x53: case 0x54: case 0x55:   // ヽヾゝゞ
        case 0x58: case 0x5B:                         // 々 ー
        case 0x66: case 0x68: case 0x6A: case 0x6C: case 0x6E: case 0x70: case 0x72: case 0x74:
        case 0x76: case 0x78: case 0x7A:              // ’ ” ） 〕 ］ ｝ 〉 》 」 』 】
        case 0x8B: case 0x8C: case 0x8D: case 0x8E:   // ° ′ ″ ℃
            return true;
        default:
            return false;
        }
    }
    if (lead == 0x82) {   // ぁ ぃ ぅ ぇ ぉ っ ゃ ゅ ょ ゎ
        switch (trail) {
        case 0x9F: case 0xA1: case 0xA3: case 0xA5: case 0xA7: case 0xC1: case 0xE1: case 0xE3:
        case 0xE5: case 0xEC:
            return true;
        default:
            return false;
        }
    }
    if (lead == 0x83) {   // ァ ィ ゥ ェ ォ ッ ャ ュ ョ ヮ ヵ ヶ
        switch (trail) {
        case 0x40: case 0x42: case 0x44: case 0x46: case 0x48: case 0x62: case 0x83: case 0x85:
        case 0x87: case 0x8E: case 0x94: case 0x95:
            return true;
        default:
            return false;
        }
    }
    return false;
}

inline bool opening(unsigned char lead, unsigned char trail) {
    if (trail == 0) return lead == '(' || lead == '[' || lead == '{' || lead == 0xA2;   // 0xA2: half-width 「
    if (lead != 0x81) return false;
    switch (trail) {
    case 0x65: case 0x67: case 0x69: case 0x6B: case 0x6D: case 0x6F: case 0x71: case 0x73:
    case 0x75: case 0x77: case 0x79:   // ‘ “ （ 〔 ［ ｛ 〈 《 「 『 【
        return true;
    default:
        return false;
    }
}

}  // namespace kinsoku
