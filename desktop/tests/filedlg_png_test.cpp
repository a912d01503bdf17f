// The look of the open-file dialog, byte for byte: its Japanese title and
// labels, the name field, the file and folder lists, the type and drive
// combo boxes, OK and Cancel. A change of look rewrites the golden
// knowingly: SWIVEL_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frontend/png.h"
#include "golden.h"
#include "platform/driver.h"

namespace {

// The open dialog's flags for the next start.
DWORD openFlags = OFN_HIDEREADONLY;

// Opens the dialog on C:\SWIVEL for "定義ﾌｧｲﾙ(*.def)", as the editor does.
int openingMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    static const char filter[] = "\x92\xe8\x8b\x60\xcc\xa7\xb2\xd9(*.def)\0*.def\0";
    char file[256] = "";
    OPENFILENAME o{};
    o.lStructSize = OPENFILENAME_SIZE;
    o.lpstrFilter = filter;
    o.lpstrFile = file;
    o.nMaxFile = sizeof file;
    o.lpstrInitialDir = "C:\\SWIVEL";
    o.Flags = openFlags;
    GetOpenFileName(&o);
    return 0;
}

// The dialog of the given flags on a fresh desktop, as a picture.
void dialogPicture(DWORD flags, std::vector<uint8_t>* png) {
    auto root = std::filesystem::temp_directory_path() / ("filedlgpng-" + std::to_string(::getpid()));
    emu::DesktopConfig c;
    c.root = root.string();
    ASSERT_TRUE(emu::bootDesktop(c));
    for (const char* name : {"SWIVEL.DEF", "GAMES.DEF", "README.TXT"})
        std::ofstream(root / "C" / "SWIVEL" / name) << "x";
    std::filesystem::create_directories(root / "C" / "SWIVEL" / "OLD");
    openFlags = flags;
    emu::registerProgram("C:\\APPS\\OPENING.EXE", openingMain);
    emu::startProgram("C:\\APPS\\OPENING.EXE");   // runs until the dialog waits, drawn
    emu::runUntilIdle();
    snapshotOnlyDialog(png);
    emu::shutdownDesktop();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

TEST(FileDialogLook, GoldenOpenDialog) {
    std::vector<uint8_t> png;
    ASSERT_NO_FATAL_FAILURE(dialogPicture(OFN_HIDEREADONLY, &png));
    expectGolden(png, "filedlg.png");
}

// With the read-only box, which shows its whole label: the dialog widens.
TEST(FileDialogLook, GoldenOpenDialogWithTheReadOnlyBox) {
    std::vector<uint8_t> png;
    ASSERT_NO_FATAL_FAILURE(dialogPicture(0, &png));
    expectGolden(png, "filedlg-readonly.png");
}

}  // namespace
