// The words of a command line: numbers, seconds, coordinates, the programs
// and windows a command names, a control's description; and a program's name.

#include "script_internal.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "platform/win.h"

namespace sim {
namespace script {

std::string upper(std::string s) {
    AnsiUpper(s.data());
    return s;
}

bool sameWord(const std::string& a, const char* b) {
    return a.size() == std::strlen(b) && lstrcmpi(a.c_str(), b) == 0;
}

// A whole decimal number within [lo, hi].
bool readNumber(const std::string& s, long lo, long hi, long* value) {
    if (s.empty() || s.size() > 9) return false;
    long v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return false;
    *value = v;
    return true;
}

// Seconds with up to three decimals, as milliseconds.
bool readSeconds(const std::string& s, long* ms) {
    size_t dot = s.find('.');
    std::string whole = s.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
    if (whole.empty() && frac.empty()) return false;
    if (frac.size() > 3 || (dot != std::string::npos && frac.empty())) return false;
    long w = 0, f = 0;
    if (!whole.empty() && !readNumber(whole, 0, 3600, &w)) return false;
    if (!frac.empty() && !readNumber(frac, 0, 999, &f)) return false;
    for (size_t i = frac.size(); i < 3; ++i) f *= 10;
    *ms = w * 1000 + f;
    return *ms <= 3600 * 1000;
}

// PROGRAM or PROGRAM:N.
bool readTarget(const std::string& s, bool childAllowed, bool childNeeded, Target* t,
                std::string* why) {
    if (s.find('\\') != std::string::npos) {
        *why = "\"" + s + "\": a program is named by the file name of its module, e.g. MEMO.EXE";
        return false;
    }
    size_t colon = s.rfind(':');
    std::string name = s;
    if (colon != std::string::npos) {
        long n = 0;
        if (!readNumber(s.substr(colon + 1), 1, 9999, &n)) {
            *why = "\"" + s + "\": after \":\" comes the number of a child window, from 1";
            return false;
        }
        if (!childAllowed) {
            *why = "\"" + s + "\": name the program, not one of its child windows";
            return false;
        }
        name = s.substr(0, colon);
        t->child = static_cast<int>(n);
    } else if (childNeeded) {
        *why = "\"" + s + "\": name a child window as PROGRAM:N";
        return false;
    }
    if (name.empty() || name.find('\\') != std::string::npos) {
        *why = "\"" + s + "\": a program is named by the file name of its module, e.g. MEMO.EXE";
        return false;
    }
    t->program = upper(name);
    return true;
}

// screen, PROGRAM, PROGRAM:N or PROGRAM#ID: where pointer coordinates count from.
bool readWindowTarget(const std::string& s, Target* t, std::string* why) {
    if (sameWord(s, "screen")) {
        t->screen = true;
        return true;
    }
    size_t hash = s.rfind('#');
    if (hash != std::string::npos) {
        if (!readNumber(s.substr(hash + 1), 0, 65535, &t->id)) {
            *why = "\"" + s + "\": after \"#\" comes a control id from 0 to 65535";
            return false;
        }
        return readTarget(s.substr(0, hash), false, false, t, why);
    }
    return readTarget(s, true, false, t, why);
}

// A pixel coordinate, negative ones included (a point left of a client area).
bool readCoord(const std::string& s, int16_t* v) {
    bool neg = !s.empty() && s[0] == '-';
    long n = 0;
    if (!readNumber(neg ? s.substr(1) : s, 0, 32767, &n)) return false;
    *v = static_cast<int16_t>(neg ? -n : n);
    return true;
}

// A standard control for start: its class, its style (a number, 0x for
// hex) and the rest of the line its text.
bool readControlSpec(const std::string& s, std::string* why) {
    std::istringstream in(s);
    std::string cls, style;
    in >> cls >> style;
    long n = 0;
    bool hex = style.size() > 2 && style[0] == '0' && (style[1] == 'x' || style[1] == 'X');
    bool ok = !cls.empty() && !style.empty();
    if (ok && hex) {
        for (size_t i = 2; i < style.size(); ++i) ok = ok && std::isxdigit(static_cast<unsigned char>(style[i]));
        ok = ok && style.size() <= 10;
    } else if (ok) {
        ok = readNumber(style, 0, 0xFFFF, &n);
    }
    if (!ok) *why = "\"" + s + "\": a control is \"CLASS STYLE TEXT\", the style a number (0x for hex)";
    return ok;
}

}  // namespace script

using script::upper;

std::string programName(const std::string& dosPath) {
    size_t cut = dosPath.find_last_of(":\\");
    return upper(cut == std::string::npos ? dosPath : dosPath.substr(cut + 1));
}

}  // namespace sim
