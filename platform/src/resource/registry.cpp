// The registered modules and the lookups by name and number. Registration
// happens as each program's code is loaded, before any desktop exists, and
// the records it names are constant, so the registry outlives desktops.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "resource/resources.h"

namespace emu::res {
namespace {

constexpr size_t kMaxHandles = 0x0FFF;  // below the global memory handles

struct Registry {
    std::vector<ModuleTemplate> modules;
    std::vector<const ResourceTemplate*> handles;  // HRSRC = 1 + index
};

Registry& registry() {
    static Registry r;
    return r;
}

// Names are compared in upper case; a trail byte is never a letter to change.
std::string upperName(const char* s) {
    std::string out = s;
    AnsiUpper(out.data());
    return out;
}

const ModuleTemplate* byName(const std::string& name) {
    for (const ModuleTemplate& m : registry().modules)
        if (name == m.module) return &m;
    return nullptr;
}

// "C:\SWIVEL\SWIVEL.EXE" -> "SWIVEL".
std::string moduleName(const std::string& path) {
    size_t slash = path.find_last_of("\\/:");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.resize(dot);
    return upperName(base.c_str());
}

}  // namespace

bool registerModule(const ModuleTemplate& module) {
    Registry& r = registry();
    bool replaced = false;
    for (ModuleTemplate& m : r.modules)
        if (std::strcmp(m.module, module.module) == 0) {
            m = module;
            replaced = true;
        }
    if (!replaced) r.modules.push_back(module);
    for (uint16_t i = 0; i < module.count && r.handles.size() < kMaxHandles; ++i)
        r.handles.push_back(&module.resources[i]);
    return true;
}

const ModuleTemplate* moduleOf(HINSTANCE hInstance) {
    if (hInstance == 0) return byName("USER");
    char path[260];
    if (GetModuleFileName(hInstance, path, sizeof path) <= 0) return nullptr;
    return byName(moduleName(path));
}

const ResourceTemplate* findTemplate(const ModuleTemplate* module, uint16_t type, LPCSTR name) {
    if (!module || !name) return nullptr;
    int number = -1;
    std::string wanted;
    if (IS_INTRESOURCE(name)) {
        number = static_cast<int>(reinterpret_cast<uintptr_t>(name));
    } else if (name[0] == '#' && name[1]) {
        char* end = nullptr;
        long n = std::strtol(name + 1, &end, 10);
        if (*end || n <= 0 || n > 0xFFFF) return nullptr;
        number = static_cast<int>(n);
    } else {
        wanted = upperName(name);
    }
    for (uint16_t i = 0; i < module->count; ++i) {
        const ResourceTemplate& r = module->resources[i];
        if (r.type != type) continue;
        if (number >= 0 ? (!r.name && r.number == number) : (r.name && wanted == r.name)) return &r;
    }
    return nullptr;
}

const DialogTemplate* findDialog(HINSTANCE hInstance, LPCSTR name) {
    const ResourceTemplate* r = findTemplate(moduleOf(hInstance), kTypeDialog, name);
    return r ? static_cast<const DialogTemplate*>(r->data) : nullptr;
}

}  // namespace emu::res

using namespace emu::res;

HRSRC FindResource(HINSTANCE hInstance, LPCSTR name, LPCSTR type) {
    if (!type || !IS_INTRESOURCE(type)) return 0;
    const ResourceTemplate* r = findTemplate(
        moduleOf(hInstance), static_cast<uint16_t>(reinterpret_cast<uintptr_t>(type)), name);
    if (!r) return 0;
    const auto& handles = registry().handles;
    for (size_t i = 0; i < handles.size(); ++i)
        if (handles[i] == r) return static_cast<HRSRC>(i + 1);
    return 0;
}

// The records are already in memory: the loaded handle is the found one.
HGLOBAL LoadResource(HINSTANCE, HRSRC hrsrc) {
    return hrsrc > 0 && hrsrc <= registry().handles.size() ? hrsrc : 0;
}

const void* LockResource(HGLOBAL hResData) {
    const auto& handles = registry().handles;
    return hResData > 0 && hResData <= handles.size() ? handles[hResData - 1u]->data : nullptr;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadString(HINSTANCE hInstance, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    const ModuleTemplate* m = moduleOf(hInstance);
    if (!m) return 0;
    for (uint16_t i = 0; i < m->stringCount; ++i) {
        if (m->strings[i].id != id) continue;
        const char* s = m->strings[i].text;
        int n = 0;
        // Cut to the buffer, but never between the two bytes of one character.
        while (s[n] && n < size - 1) {
            int step = IsDBCSLeadByte(static_cast<BYTE>(s[n])) && s[n + 1] ? 2 : 1;
            if (n + step > size - 1) break;
            n += step;
        }
        std::memcpy(buffer, s, static_cast<size_t>(n));
        buffer[n] = 0;
        return n;
    }
    return 0;
}
