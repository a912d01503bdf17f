#include "menus.h"

namespace sim {
namespace {

std::string itemText(HMENU menu, int position) {
    char buf[256];
    int n = GetMenuString(menu, static_cast<UINT>(position), buf, sizeof buf, MF_BYPOSITION);
    return std::string(buf, static_cast<size_t>(n > 0 ? n : 0));
}

// The label without its '&' marks ("&&" stays one '&').
std::string withoutMarks(const std::string& label) {
    std::string out;
    for (const char* p = label.c_str(); *p;) {
        const char* next = AnsiNext(p);
        if (*p == '&') {
            if (p[1] == '&') out += '&';
            p = p[1] == '&' ? p + 2 : next;
            continue;
        }
        out.append(p, next);
        p = next;
    }
    return out;
}

bool matches(const std::string& text, const std::string& wanted) {
    std::string label = text.substr(0, text.find('\t'));
    if (wanted == text || wanted == label || wanted == withoutMarks(label)) return true;
    // "ﾌｧｲﾙ(&F)" is also "ﾌｧｲﾙ", "開く(&O)..." also "開く...".
    size_t open = label.find("(&");
    if (open == std::string::npos || open + 3 >= label.size() || label[open + 3] != ')') return false;
    return wanted == withoutMarks(label.substr(0, open) + label.substr(open + 4));
}

}  // namespace

bool findMenuPath(HMENU bar, const std::vector<std::string>& texts, std::vector<int>* positions,
                  std::string* why) {
    positions->clear();
    HMENU menu = bar;
    std::string where = "the menu bar";
    for (size_t k = 0; k < texts.size(); ++k) {
        if (!menu) {
            *why = "\"" + texts[k - 1] + "\" is an item, not a popup";
            return false;
        }
        int found = -1;
        for (int i = 0; i < GetMenuItemCount(menu) && found < 0; ++i) {
            if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) continue;
            if (matches(itemText(menu, i), texts[k])) found = i;
        }
        if (found < 0) {
            *why = "no item \"" + texts[k] + "\" in " + where;
            return false;
        }
        positions->push_back(found);
        where = "\"" + texts[k] + "\"";
        menu = GetSubMenu(menu, found);
    }
    if (menu) {
        *why = "\"" + texts.back() + "\" is a popup: name an item in it";
        return false;
    }
    return true;
}

char menuMnemonic(HMENU menu, int position) {
    std::string label = itemText(menu, position);
    label = label.substr(0, label.find('\t'));
    for (const char* p = label.c_str(); *p; p = AnsiNext(p)) {
        if (*p != '&') continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        return IsDBCSLeadByte(static_cast<BYTE>(p[1])) ? 0 : p[1];
    }
    return 0;
}

}  // namespace sim
