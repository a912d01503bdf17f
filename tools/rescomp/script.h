// rescomp's model of one resource script, as the parser leaves it: texts are
// already code page 932 byte strings, numbers and styles are resolved.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rescomp {

enum class Kind { Menu, Dialog, Icon, Cursor };

struct MenuItem {
    int level = 0;       // 0: the menu itself; popups hold the items one deeper
    uint16_t flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
    uint16_t id = 0;
    std::string text;
};

struct Control {
    std::string className;
    std::string text;
    int id = 0;
    uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct Dialog {
    std::string caption;
    std::string fontName;
    int fontSize = 0;  // 0: no font named, the system font
    uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::vector<Control> controls;
};

struct Picture {
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    std::vector<uint32_t> pixels;  // alpha 0xFF opaque, 0 transparent, 0x01000000 invert
};

struct Resource {
    Kind kind = Kind::Menu;
    std::string name;  // upper case; empty when known by number
    int number = 0;
    int line = 0;
    std::vector<MenuItem> menu;
    Dialog dialog;
    Picture picture;
};

struct StringEntry {
    int id = 0;
    std::string text;
};

struct Script {
    std::vector<Resource> resources;
    std::vector<StringEntry> strings;
};

// lines: the script in code page 932, one entry a line (no line ends).
// On failure error holds "FILE:LINE: what is wrong".
bool parseScript(const std::vector<std::string>& lines, const std::string& file, Script* out,
                 std::string* error);

// The C++ source registering the script's resources for the module.
std::string emitSource(const Script& script, const std::string& module, const std::string& file);

}  // namespace rescomp
