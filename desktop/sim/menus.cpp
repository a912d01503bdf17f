/*
 * Turns a list of item texts into positions by walking from the menu bar down. findMenuPath reads
 * the items of the current menu through itemText, lets matches compare them with the wanted text,
 * then moves into the popup under the first hit. menuMnemonic reads its text through the same
 * helper, so both work on the same bytes.
 */
#include "menus.h"

#include "platform/driverres.h"

namespace sim {
namespace {

// Text beyond 255 bytes is cut off, and a failed read gives an empty string.
std::string itemText(HMENU menu, int position) {
    char buf[256];
    int n = GetMenuString(menu, static_cast<UINT>(position), buf, sizeof buf, MF_BYPOSITION);
    return std::string(buf, static_cast<size_t>(n > 0 ? n : 0));
}

bool matches(const std::string& text, const std::string& wanted) {
    std::string label = text.substr(0, text.find('\t'));
    if (wanted == text || wanted == label || wanted == emu::menuPlainText(label)) return true;
    // "ﾌｧｲﾙ(&F)" is also "ﾌｧｲﾙ", "開く(&O)..." also "開く...".
    size_t open = label.find("(&");
    // In "Open(&O)..." open is 4 and the closing bracket stands at 7, so four bytes go and
    // "Open..." is left. The size test keeps a label that ends in "(&" from being read past its
    // end.
    if (open == std::string::npos || open + 3 >= label.size() || label[open + 3] != ')') return false;
    return wanted == emu::menuPlainText(label.substr(0, open) + label.substr(open + 4));
}

}  // namespace

bool findMenuPath(HMENU bar, const std::vector<std::string>& texts, std::vector<int>* positions,
                  std::string* why, bool popup) {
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
        // Null when the item has no popup: a further text then fails at the top of the loop, and
        // after the last one the checks below decide by it.
        menu = GetSubMenu(menu, found);
    }
    if (popup && !menu) {
        *why = "\"" + texts.back() + "\" is an item, not a popup";
        return false;
    }
    if (menu && !popup) {
        *why = "\"" + texts.back() + "\" is a popup: name an item in it";
        return false;
    }
    return true;
}

char menuMnemonic(HMENU menu, int position) { return emu::menuMnemonic(itemText(menu, position)); }

}  // namespace sim
