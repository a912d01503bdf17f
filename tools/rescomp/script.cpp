// The resource script reader: one statement a line, blocks closed by "end".
// It works on code page 932 bytes, so a trail byte 5C inside a double-byte
// character is never taken for a backslash.
#include "script.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

#include "styles.h"

namespace rescomp {
namespace {

// Turns script lines into a Script, or into one FILE:LINE message. The parser walks the lines with
// a single index, n_, shared by the main loop and the block readers: a reader starts on its
// opening line and returns with n_ on the closing "end", so the main loop's increment lands on the
// next statement. Lines are split into tokens, which small checking helpers then read by position.
// Any error is thrown as a Failure from whatever depth and becomes text in parseScript. Results go
// straight into the caller's Script, so after an error it holds what was read so far.
constexpr uint16_t kPopup = 0x0010, kSeparator = 0x0800, kGrayed = 0x0001, kDisabled = 0x0002,
                   kChecked = 0x0008;
constexpr int kPictureSize = 32;

// The lead byte ranges of code page 932. A1 to DF, between them, are single-byte katakana. The
// argument is unsigned because a plain char may be negative for these bytes.
bool isLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The quoted flag keeps a text "end" apart from the keyword end, and lets an empty text count as a
// token.
struct Token {
    bool quoted = false;
    std::string text;
};

// The line counts from 1. This is not a std::exception, so it has to be caught by its own type.
struct Failure {
    int line;
    std::string what;
};

[[noreturn]] void fail(int line, const std::string& what) { throw Failure{line, what}; }

// Splits a line at blanks and at quotes. No blank is needed around a text: ab"cd" gives the word
// ab and the text cd. Escapes work only inside quotes.
std::vector<Token> tokenize(const std::string& s, int line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                unsigned char b = static_cast<unsigned char>(s[i]);
                // This test must come before the backslash test, so that both bytes are copied
                // together: 83 5C stays one character. A lead byte at the very end of the line has
                // no partner and is copied alone below.
                if (isLead(b) && i + 1 < s.size()) {
                    t.text += s.substr(i, 2);
                    i += 2;
                } else if (b == '\\') {
                    if (i + 1 >= s.size()) fail(line, "a backslash ends the line inside a text");
                    char e = s[i + 1];
                    if (e == 't')
                        t.text += '\t';
                    else if (e == 'n')
                        t.text += '\n';
                    else if (e == '\\' || e == '"')
                        t.text += e;
                    else
                        fail(line, std::string("unknown escape \\") + e + " in a text");
                    i += 2;
                } else if (b == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    t.text += s[i++];
                }
            }
            if (!closed) fail(line, "a text is not closed with \"");
        } else {
            // Bytes can be tested singly here, because a trail byte is 40 or higher and so never
            // equals a blank, tab, return or quote.
            while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r' && s[i] != '"')
                t.text += s[i++];
        }
        out.push_back(std::move(t));
    }
    return out;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Takes decimal or 0x numbers and succeeds only if the whole word is used up, so "12a" fails. Base
// 10 is forced without the prefix, so "010" is 10, not octal 8. *v may be written even on failure.
bool parseInt(const std::string& s, long* v) {
    if (s.empty()) return false;
    char* end = nullptr;
    int base = (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) ? 16 : 10;
    *v = std::strtol(s.c_str(), &end, base);
    return *end == 0;
}

class Parser {
public:
    Parser(const std::vector<std::string>& lines, Script* out) : lines_(lines), out_(out) {}

    // Takes the statements outside blocks. Keywords are matched exactly as written, so "Menu" is
    // unknown. Each handler called here moves n_ itself, except that strings and the others share
    // the same rule of stopping on their "end".
    void run() {
        for (n_ = 0; n_ < lines_.size(); ++n_) {
            auto toks = statement();
            if (toks.empty()) continue;
            std::string kw = word(toks, 0);
            if (kw == "menu")
                menu(toks);
            else if (kw == "dialog")
                dialog(toks);
            else if (kw == "icon")
                picture(toks, Kind::Icon);
            else if (kw == "cursor")
                picture(toks, Kind::Cursor);
            else if (kw == "strings")
                strings(toks);
            else
                fail(line(), "unknown statement '" + kw + "'");
        }
    }

private:
    // n_ counts from 0 and messages count from 1.
    int line() const { return static_cast<int>(n_) + 1; }

    // The next statement's tokens; empty for a blank or comment line.
    std::vector<Token> statement() {
        const std::string& s = lines_[n_];
        size_t first = s.find_first_not_of(" \t\r");
        // A # opens a comment only as the first character after blanks; further on it is an
        // ordinary character, which a palette may use.
        if (first == std::string::npos || s[first] == '#') return {};
        return tokenize(s, line());
    }

    // Token i as an unquoted word. The list must not be empty, since the message for a missing
    // word quotes the last token; callers skip empty statements first.
    std::string word(const std::vector<Token>& t, size_t i) {
        if (i >= t.size()) fail(line(), "missing word after '" + t.back().text + "'");
        if (t[i].quoted) fail(line(), "expected a word, found the text \"" + t[i].text + "\"");
        return t[i].text;
    }
    // The quotes are required, so a text may be empty ("") but cannot be left out.
    std::string text(const std::vector<Token>& t, size_t i) {
        if (i >= t.size() || !t[i].quoted) fail(line(), "expected a text in double quotes");
        return t[i].text;
    }
    // Token i as a number from lo to hi, both included. A value too large for long is clamped by
    // strtol to its limit, which then fails the range check.
    long number(const std::vector<Token>& t, size_t i, long lo, long hi, const char* what) {
        long v = 0;
        if (i >= t.size() || t[i].quoted || !parseInt(t[i].text, &v))
            fail(line(), std::string("expected a number for the ") + what);
        if (v < lo || v > hi)
            fail(line(), std::string("the ") + what + " " + t[i].text + " is out of range " +
                             std::to_string(lo) + " to " + std::to_string(hi));
        return v;
    }
    // The count includes the keyword, so t[count] is the first token too many.
    void noMore(const std::vector<Token>& t, size_t count) {
        if (t.size() > count) fail(line(), "unexpected '" + t[count].text + "'");
    }
    // Combines all remaining tokens with OR, so A|B, A | B and A B mean the same. A part is tried
    // as a number first and then as a name; no tokens at all give 0.
    uint32_t style(const std::vector<Token>& t, size_t from) {
        uint32_t v = 0;
        for (size_t i = from; i < t.size(); ++i) {
            if (t[i].quoted) fail(line(), "expected a style, found the text \"" + t[i].text + "\"");
            std::stringstream parts(t[i].text);
            std::string part;
            while (std::getline(parts, part, '|')) {
                // A bar standing alone, or two in a row, yields an empty part.
                if (part.empty()) continue;
                long num = 0;
                uint32_t named = 0;
                if (parseInt(part, &num))
                    v |= static_cast<uint32_t>(num);
                else if (styleValue(part, &named))
                    v |= named;
                else
                    fail(line(), "unknown style '" + part + "'");
            }
        }
        return v;
    }

    // Adds the resource named in an opening line and returns a reference to the stored entry. The
    // handlers fill it while they read their block, so nothing else may be added to resources
    // until they finish.
    Resource& open(const std::vector<Token>& t, Kind kind, const char* what) {
        if (t.size() < 2) fail(line(), std::string(what) + " needs a name or a number");
        Resource r;
        r.kind = kind;
        r.line = line();
        long num = 0;
        // Quotes decide: menu 5 has the number 5, while menu "5" has the name 5.
        if (!t[1].quoted && parseInt(t[1].text, &num)) {
            if (num < 1 || num > 0xFFFF)
                fail(line(), "the number " + t[1].text + " is out of range 1 to 65535");
            r.number = static_cast<int>(num);
        } else {
            if (t[1].text.empty()) fail(line(), std::string(what) + " needs a name or a number");
            // Names are stored in upper case, so Main and MAIN count as the same name in the check
            // below.
            r.name = upper(t[1].text);
        }
        noMore(t, 2);
        // Only the same kind clashes: menu 5 and dialog 5 can stand side by side.
        for (const Resource& o : out_->resources)
            if (o.kind == kind && o.name == r.name && o.number == r.number)
                fail(line(), std::string(what) + " " + t[1].text + " is already defined at line " +
                                 std::to_string(o.line));
        out_->resources.push_back(std::move(r));
        return out_->resources.back();
    }

    // Runs body on every statement of the block up to its "end".
    template <class F>
    void block(const char* what, int opened, F body) {
        // Steps past the opening line, then hands over each statement. On "end", body is called
        // with true and its result decides: false closes this block and leaves n_ on that line,
        // true means an inner level was closed. For other statements the result is ignored.
        for (++n_; n_ < lines_.size(); ++n_) {
            auto toks = statement();
            if (toks.empty()) continue;
            if (!toks[0].quoted && toks[0].text == "end") {
                noMore(toks, 1);
                if (!body(toks, true)) return;
                continue;
            }
            body(toks, false);
        }
        // Reached only when the lines run out. n_ is past the last line by then, so the opening
        // line is reported.
        fail(opened, std::string(what) + " is not closed with end");
    }

    // Adds options to the flags passed in, so a popup keeps kPopup. A quoted option is compared as
    // an empty word and therefore rejected, even if it reads "checked".
    uint16_t itemFlags(const std::vector<Token>& t, size_t from, uint16_t flags) {
        for (size_t i = from; i < t.size(); ++i) {
            std::string o = t[i].quoted ? "" : t[i].text;
            if (o == "grayed")
                flags |= kGrayed;
            else if (o == "disabled")
                flags |= kDisabled;
            else if (o == "checked")
                flags |= kChecked;
            else
                fail(line(), "unknown menu item option '" + t[i].text + "'");
        }
        return flags;
    }

    // Stores the menu as a flat list in script order, with nesting kept in each item's level. A
    // popup at level 0 holding one item gives levels 0 and 1, and an item after the popup's "end"
    // is at 0 again.
    void menu(const std::vector<Token>& t) {
        Resource& r = open(t, Kind::Menu, "menu");
        int level = 0;
        std::vector<int> opened;
        int menuLine = line();
        try {
            block("menu", menuLine, [&](const std::vector<Token>& s, bool end) {
                if (end) {
                    // At level 0 the "end" belongs to the menu itself. Otherwise it closes the
                    // innermost popup; level always equals the number of entries in opened.
                    if (level == 0) return false;
                    --level;
                    opened.pop_back();
                    return true;
                }
                std::string kw = word(s, 0);
                MenuItem item;
                // Taken before a popup raises the level, so the popup carries its parent's level
                // and its items one more.
                item.level = level;
                if (kw == "item") {
                    item.text = text(s, 1);
                    item.id = static_cast<uint16_t>(number(s, 2, 0, 0xFFFF, "item id"));
                    item.flags = itemFlags(s, 3, 0);
                } else if (kw == "popup") {
                    item.text = text(s, 1);
                    item.flags = itemFlags(s, 2, kPopup);
                    ++level;
                    opened.push_back(line());
                } else if (kw == "separator") {
                    noMore(s, 1);
                    item.flags = kSeparator;
                } else {
                    fail(line(),
                         "expected item, popup, separator or end in a menu, found '" + kw + "'");
                }
                r.menu.push_back(std::move(item));
                return true;
            });
        } catch (const Failure& f) {
            // At the end of the file, the innermost popup still open is the fault.
            if (f.line == menuLine && !opened.empty())
                fail(opened.back(), "popup is not closed with end");
            // Statements inside the menu lie below menuLine, so only the missing "end" matches the
            // test above; other failures keep their own line.
            throw;
        }
    }

    // The statements may come in any order. A repeated caption, style, font or rect replaces the
    // earlier one, while controls are appended in script order.
    void dialog(const std::vector<Token>& t) {
        Resource& r = open(t, Kind::Dialog, "dialog");
        Dialog& d = r.dialog;
        bool placed = false;
        block("dialog", line(), [&](const std::vector<Token>& s, bool end) {
            if (end) {
                // Only the rect is required, and its absence can be known only at the closing
                // "end".
                if (!placed) fail(line(), "dialog has no rect");
                return false;
            }
            std::string kw = word(s, 0);
            if (kw == "caption") {
                d.caption = text(s, 1);
                noMore(s, 2);
            } else if (kw == "style") {
                d.style = style(s, 1);
            } else if (kw == "font") {
                d.fontSize = static_cast<int>(number(s, 1, 1, 72, "font size"));
                d.fontName = text(s, 2);
                noMore(s, 3);
            } else if (kw == "rect") {
                d.x = static_cast<int>(number(s, 1, -32768, 32767, "x"));
                d.y = static_cast<int>(number(s, 2, -32768, 32767, "y"));
                d.cx = static_cast<int>(number(s, 3, 0, 32767, "width"));
                d.cy = static_cast<int>(number(s, 4, 0, 32767, "height"));
                noMore(s, 5);
                placed = true;
            } else if (kw == "control") {
                Control c;
                if (s.size() < 2) fail(line(), "control needs a class");
                // Read without the word or text helper, so the class may be written with or
                // without quotes.
                c.className = s[1].text;
                if (c.className.empty()) fail(line(), "control needs a class");
                c.id = static_cast<int>(number(s, 2, -1, 0xFFFF, "control id"));
                c.text = text(s, 3);
                c.x = static_cast<int>(number(s, 4, -32768, 32767, "x"));
                c.y = static_cast<int>(number(s, 5, -32768, 32767, "y"));
                c.cx = static_cast<int>(number(s, 6, 0, 32767, "width"));
                c.cy = static_cast<int>(number(s, 7, 0, 32767, "height"));
                // The style takes every token from the ninth on, so no check for extra tokens is
                // needed.
                c.style = style(s, 8);
                d.controls.push_back(std::move(c));
            } else {
                fail(line(),
                     "expected caption, style, font, rect, control or end in a dialog, found '" +
                         kw + "'");
            }
            return true;
        });
    }

    // Strings blocks have no name and all add to one list, so an id must be unique in the whole
    // script, not just in its block. Ids are compared by value: 0x10 clashes with 16.
    void strings(const std::vector<Token>& t) {
        noMore(t, 1);
        block("strings", line(), [&](const std::vector<Token>& s, bool end) {
            if (end) return false;
            StringEntry e;
            e.id = static_cast<int>(number(s, 0, 0, 0xFFFF, "string id"));
            e.text = text(s, 1);
            noMore(s, 2);
            for (const StringEntry& o : out_->strings)
                if (o.id == e.id) fail(line(), "string " + s[0].text + " is already defined");
            out_->strings.push_back(std::move(e));
            return true;
        });
    }

    // An RRGGBB colour gets FF as its top byte: 80C0FF becomes FF80C0FF. That keeps black,
    // FF000000, apart from none, which is 0, and from invert.
    uint32_t colour(const std::string& w) {
        if (w == "none") return 0;
        if (w == "invert") return 0x01000000;
        if (w == "black") return 0xFF000000;
        if (w == "white") return 0xFFFFFFFF;
        long v = 0;
        // The length is checked here because parseInt would also take five digits. The added 0x
        // makes 800000 hexadecimal instead of decimal.
        if (w.size() == 6 && w.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos &&
            parseInt("0x" + w, &v))
            return 0xFF000000u | static_cast<uint32_t>(v);
        fail(line(), "unknown colour '" + w + "' (RRGGBB, black, white, none or invert)");
    }

    // Reads its lines without block, because pixel rows are not statements: a row may start with #
    // or hold quotes. Palette statements are tokenized, and the lines after them are taken raw.
    void picture(const std::vector<Token>& t, Kind kind) {
        const char* what = kind == Kind::Cursor ? "cursor" : "icon";
        Resource& r = open(t, kind, what);
        Picture& p = r.picture;
        int opened = line();
        std::map<char, uint32_t> palette;
        bool hotspot = false;
        for (++n_; n_ < lines_.size(); ++n_) {
            const std::string& raw = lines_[n_];
            size_t a = raw.find_first_not_of(" \t\r");
            size_t b = raw.find_last_not_of(" \t\r");
            // Trimming loses no pixel, since an unquoted token cannot be a blank and so a blank is
            // never a palette character.
            std::string row = a == std::string::npos ? "" : raw.substr(a, b - a + 1);
            if (row == "end") break;
            // An empty palette means the rows have not begun. One palette statement fills it, so
            // there can be only one, and a hotspot must come before it.
            if (palette.empty()) {
                auto s = statement();
                if (s.empty()) continue;
                std::string kw = word(s, 0);
                if (kw == "hotspot" && kind == Kind::Cursor) {
                    p.hotX = static_cast<int>(number(s, 1, 0, kPictureSize - 1, "hot spot x"));
                    p.hotY = static_cast<int>(number(s, 2, 0, kPictureSize - 1, "hot spot y"));
                    noMore(s, 3);
                    hotspot = true;
                } else if (kw == "palette") {
                    // The keyword counts too, so a valid statement has an odd number of tokens:
                    // palette . none # black has 5.
                    if (s.size() < 3 || s.size() % 2 == 0)
                        fail(line(), "palette needs pairs of a character and a colour");
                    for (size_t i = 1; i + 1 < s.size(); i += 2) {
                        // The size is in bytes, so a double-byte character is refused; rows are
                        // also read one byte per pixel.
                        if (s[i].quoted || s[i].text.size() != 1)
                            fail(line(),
                                 "a palette character is one character, not '" + s[i].text + "'");
                        if (palette.count(s[i].text[0]))
                            fail(line(), "the palette names '" + s[i].text + "' twice");
                        palette[s[i].text[0]] = colour(word(s, i + 1));
                    }
                } else {
                    fail(line(),
                         std::string("expected ") + (kind == Kind::Cursor ? "hotspot or " : "") +
                             "palette before the rows of a " + what + ", found '" + kw + "'");
                }
                continue;
            }
            // Blank lines between rows are skipped and do not count towards the height.
            if (row.empty()) continue;
            if (static_cast<int>(row.size()) != kPictureSize)
                fail(line(), "a row is " + std::to_string(row.size()) + " characters, not " +
                                 std::to_string(kPictureSize));
            // Tested before the row is added, so the error names the 33rd row itself.
            if (p.height == kPictureSize)
                fail(line(),
                     std::string("a ") + what + " has " + std::to_string(kPictureSize) + " rows");
            for (size_t i = 0; i < row.size(); ++i) {
                auto it = palette.find(row[i]);
                if (it == palette.end())
                    fail(line(), "column " + std::to_string(i + 1) + ": '" +
                                     std::string(1, row[i]) + "' is not in the palette");
                // Pixels are stored row by row from the top, so a complete picture holds 32 * 32 =
                // 1024 values.
                p.pixels.push_back(it->second);
            }
            ++p.height;
        }
        // This comes first because, without an "end", n_ is past the last line and line() would
        // name a line that does not exist.
        if (n_ >= lines_.size()) fail(opened, std::string(what) + " is not closed with end");
        if (palette.empty()) fail(line(), std::string(what) + " has no palette");
        // Only too few rows can get here, as extra ones were refused in the loop.
        if (p.height != kPictureSize)
            fail(line(), std::string(what) + " has " + std::to_string(p.height) + " rows, not " +
                             std::to_string(kPictureSize));
        if (kind == Kind::Cursor && !hotspot) fail(opened, "cursor has no hotspot");
        p.width = kPictureSize;
    }

    // Held by reference, so the lines must outlive the parser.
    const std::vector<std::string>& lines_;
    Script* out_;
    size_t n_ = 0;
};

}  // namespace

// Clears *out first, so nothing from an earlier script remains. On failure it returns false with
// the message in *error; on success *error is left as it was.
bool parseScript(const std::vector<std::string>& lines, const std::string& file, Script* out,
                 std::string* error) {
    *out = Script{};
    try {
        Parser(lines, out).run();
    } catch (const Failure& f) {
        *error = file + ":" + std::to_string(f.line) + ": " + f.what;
        return false;
    }
    return true;
}

}  // namespace rescomp
