// LoadCursor and LoadIcon: a picture resource becomes a display picture once;
// every later load of it answers the same handle, as shared resources did.
#include <algorithm>
#include <map>

#include "gdi/image.h"
#include "platform/driverres.h"
#include "resource/resources.h"
#include "user/menudata.h"

namespace emu::res {
namespace {

// The handle each picture resource was last made into. A new desktop starts
// with no pictures, so a handle is trusted only while it still holds exactly
// that picture; otherwise the picture is made anew.
struct PictureState {
    std::map<const ResourceTemplate*, HANDLE> loaded;
};
PictureState gPictures;

bool holds(HANDLE h, const PictureTemplate& p, uint16_t type, const std::string& name) {
    const gdi::Image* image = gdi::image(h);
    if (!image || image->name != name || image->width != p.width || image->height != p.height)
        return false;
    if (type == kTypeCursor && (image->hotX != p.hotX || image->hotY != p.hotY)) return false;
    return std::equal(image->pixels.begin(), image->pixels.end(), p.pixels,
                      p.pixels + p.width * p.height);
}

// The system's pictures are named in its script; programs ask for them by number.
struct SystemName {
    uint16_t type;
    uint16_t number;
    const char* name;
};
constexpr SystemName kSystemNames[] = {
    {kTypeCursor, 32512, "IDC_ARROW"},     {kTypeCursor, 32513, "IDC_IBEAM"},
    {kTypeCursor, 32514, "IDC_WAIT"},      {kTypeCursor, 32515, "IDC_CROSS"},
    {kTypeCursor, 32516, "IDC_UPARROW"},   {kTypeCursor, 32640, "IDC_SIZE"},
    {kTypeCursor, 32642, "IDC_SIZENWSE"},  {kTypeCursor, 32643, "IDC_SIZENESW"},
    {kTypeCursor, 32644, "IDC_SIZEWE"},    {kTypeCursor, 32645, "IDC_SIZENS"},
    {kTypeIcon, 32512, "IDI_APPLICATION"}, {kTypeIcon, 32513, "IDI_HAND"},
    {kTypeIcon, 32514, "IDI_QUESTION"},    {kTypeIcon, 32515, "IDI_EXCLAMATION"},
    {kTypeIcon, 32516, "IDI_ASTERISK"},
};

HANDLE load(HINSTANCE hInstance, LPCSTR name, uint16_t type) {
    if (hInstance == 0 && IS_INTRESOURCE(name)) {
        auto number = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name));
        for (const SystemName& s : kSystemNames)
            if (s.type == type && s.number == number) name = s.name;
    }
    const ResourceTemplate* r = findTemplate(moduleOf(hInstance), type, name);
    if (!r) return 0;
    const auto* p = static_cast<const PictureTemplate*>(r->data);
    std::string pictureName = r->name ? r->name : "#" + std::to_string(r->number);
    auto it = gPictures.loaded.find(r);
    if (it != gPictures.loaded.end() && holds(it->second, *p, type, pictureName)) return it->second;
    gdi::Image image;
    image.width = p->width;
    image.height = p->height;
    image.hotX = type == kTypeCursor ? p->hotX : 0;
    image.hotY = type == kTypeCursor ? p->hotY : 0;
    image.name = pictureName;
    image.pixels.assign(p->pixels, p->pixels + p->width * p->height);
    HANDLE h = gdi::createImage(image);
    if (h) gPictures.loaded[r] = h;
    return h;
}

}  // namespace

}  // namespace emu::res

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR name) {
    return emu::res::load(hInstance, name, emu::res::kTypeCursor);
}

HICON LoadIcon(HINSTANCE hInstance, LPCSTR name) {
    return emu::res::load(hInstance, name, emu::res::kTypeIcon);
}

namespace emu {

std::string pictureName(HANDLE picture) {
    const gdi::Image* image = gdi::image(picture);
    return image ? image->name : std::string();
}

std::string menuText(HMENU menu) { return user::dumpMenu(menu); }

}  // namespace emu
