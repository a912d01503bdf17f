// LB_DIR: the files of a folder on the emulated drives as rows, with its
// subfolders as "[NAME]" and the drives as "[-c-]", for the file dialogs.
#include <string>

#include "listbox.h"

namespace emu::controls {
namespace {

int add(ListBox& lb, const std::string& text) {
    return static_cast<int>(SendMessage(lb.hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

}  // namespace

int lbDir(ListBox& lb, UINT attrs, LPCSTR pattern) {
    std::string pat = pattern && *pattern ? pattern : "*.*";
    int last = LB_ERR;
    auto take = [&](int index) {
        if (index == LB_ERRSPACE) last = LB_ERRSPACE;
        if (last != LB_ERRSPACE && index >= 0) last = index;
    };
    if (DOSFIND* f = dfindopen(pat.c_str())) {
        DOSFINDENTRY e;
        while (dfindnext(f, &e)) {
            bool dir = e.attrib & DA_SUBDIR;
            bool readOnly = e.attrib & DA_RDONLY;
            if (dir) continue;   // folders come from their own listing below
            // DDL_EXCLUSIVE lists only the kinds asked for; read-write files are
            // the kind DDL_READWRITE (no bit) stands for.
            bool wanted = (attrs & DDL_EXCLUSIVE) ? ((attrs & DDL_READONLY) && readOnly) ||
                                                        (!(attrs & (DDL_READONLY | DDL_DIRECTORY | DDL_DRIVES)) && !readOnly)
                                                  : (!readOnly || (attrs & DDL_READONLY));
            if (wanted) take(add(lb, e.name));
        }
        dfindclose(f);
    }
    if (attrs & DDL_DIRECTORY) {
        size_t cut = pat.find_last_of("\\/:");
        std::string folder = cut == std::string::npos ? "" : pat.substr(0, cut + 1);
        if (DOSFIND* f = dfindopen((folder + "*.*").c_str())) {
            DOSFINDENTRY e;
            while (dfindnext(f, &e))
                if (e.attrib & DA_SUBDIR) take(add(lb, "[" + std::string(e.name) + "]"));
            dfindclose(f);
        }
        // A folder below the root also offers its parent.
        std::string path = folder;
        if (path.size() >= 2 && path[1] == ':') path.erase(0, 2);
        while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
        if (!path.empty() && path != ".") take(add(lb, "[..]"));
    }
    if (attrs & DDL_DRIVES) {
        DWORD drives = dgetdrives();
        for (int i = 0; i < 26; ++i)
            if (drives & (1u << i)) take(add(lb, std::string("[-") + static_cast<char>('a' + i) + "-]"));
    }
    return last;
}

}  // namespace emu::controls
