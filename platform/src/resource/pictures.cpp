// LoadCursor and LoadIcon: a picture resource becomes a display picture once
// per desktop; every later load of it answers the same handle, as shared
// resources did.
#include <map>
#include <tuple>

#include "gdi/image.h"
#include "platform/driverres.h"
#include "resource/resources.h"
#include "user/menudata.h"

namespace emu::res {
namespace {

struct PictureState {
    std::map<const ResourceTemplate*, HANDLE> loaded;
};
PictureState gPictures;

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
    auto it = gPictures.loaded.find(r);
    if (it != gPictures.loaded.end() && gdi::image(it->second)) return it->second;
    const auto* p = static_cast<const PictureTemplate*>(r->data);
    gdi::Image image;
    image.width = p->width;
    image.height = p->height;
    image.hotX = type == kTypeCursor ? p->hotX : 0;
    image.hotY = type == kTypeCursor ? p->hotY : 0;
    image.name = r->name ? r->name : "#" + std::to_string(r->number);
    image.pixels.assign(p->pixels, p->pixels + p->width * p->height);
    HANDLE h = gdi::createImage(image);
    if (h) gPictures.loaded[r] = h;
    return h;
}

}  // namespace

void resetResources() {
    gPictures = PictureState{};
    user::resetMenus();
}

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
