// A program's compiled resources: the records rescomp generates from a
// resource script and registers under the program's module name. The
// platform reads them through FindResource, LoadMenu, LoadString, LoadIcon,
// LoadCursor and its dialog manager. Texts are code page 932.
#pragma once
#include <cstdint>

namespace emu::res {

// The resource types, by their RT_ numbers.
constexpr uint16_t kTypeCursor = 1;
constexpr uint16_t kTypeIcon = 3;
constexpr uint16_t kTypeMenu = 4;
constexpr uint16_t kTypeDialog = 5;

struct MenuItemTemplate {
    uint8_t level;   // 0 for the menu's own items; a popup's items follow it one deeper
    uint16_t flags;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
    uint16_t id;
    const char* text;
};
struct MenuTemplate {
    const MenuItemTemplate* items;
    uint16_t count;
};

// Positions and sizes in dialog units.
struct ControlTemplate {
    const char* className;
    const char* text;
    int16_t id;
    uint32_t style;
    int16_t x, y, cx, cy;
};
struct DialogTemplate {
    const char* caption;
    const char* fontName;  // "" with fontSize 0: the system font
    int16_t fontSize;
    uint32_t style;
    int16_t x, y, cx, cy;
    const ControlTemplate* controls;
    uint16_t controlCount;
};

// Pixels as gdi::Image holds them: alpha 0xFF opaque 0x00RRGGBB, 0
// transparent, 0x01000000 inverting.
struct PictureTemplate {
    int16_t width, height;
    int16_t hotX, hotY;
    const uint32_t* pixels;
};

struct StringTemplate {
    uint16_t id;
    const char* text;
};

struct ResourceTemplate {
    uint16_t type;
    const char* name;  // upper case; null when known by number
    uint16_t number;
    const void* data;  // MenuTemplate, DialogTemplate or PictureTemplate by type
};

struct ModuleTemplate {
    const char* module;  // upper case module name: the program file's name without extension
    const ResourceTemplate* resources;
    uint16_t count;
    const StringTemplate* strings;
    uint16_t stringCount;
};

// Called by generated code as the program is loaded; the records must live
// as long as the process. A later registration of the same module replaces it.
bool registerModule(const ModuleTemplate& module);

}  // namespace emu::res
