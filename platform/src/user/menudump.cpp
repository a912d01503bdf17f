// A menu as text for the driver's "show menu".
#include "menudata.h"

namespace emu::user {
namespace {

void dumpInto(const Menu* m, int depth, std::string* out) {
    // The depth sets the indent and also stops the recursion when popups nest too deeply.
    if (!m || depth > 16) return;
    for (const MenuItem& it : m->items) {
        out->append(static_cast<size_t>(2 * depth), ' ');
        // A separator has no text, id or state to show, so its line is the bare word without
        // quotes.
        if (it.flags & MF_SEPARATOR) {
            *out += "separator\n";
            continue;
        }
        *out += '"';
        // Only the tab is rewritten; other bytes pass through unchanged.
        for (char c : it.text) {
            if (c == '\t')
                *out += "\\t";
            else
                *out += c;
        }
        *out += "\" ";
        *out += (it.flags & MF_POPUP) ? std::string("popup") : std::to_string(it.id);
        *out += (it.flags & MF_GRAYED)     ? " greyed"
                : (it.flags & MF_DISABLED) ? " disabled"
                                           : " enabled";
        if (it.flags & MF_CHECKED) *out += " checked";
        *out += '\n';
        // The submenu follows its own item's line, two spaces further in.
        if (it.flags & MF_POPUP) dumpInto(menuOf(it.popup), depth + 1, out);
    }
}

}  // namespace

// A handle that is no menu gives an empty string.
std::string dumpMenu(HMENU h) {
    std::string out;
    dumpInto(menuOf(h), 0, &out);
    return out;
}

}  // namespace emu::user
