// The look of a message box, byte for byte: caption, question icon, the
// Japanese text and the three buttons with the default one marked. A change
// of look rewrites the golden knowingly: SWIVEL_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "frontend/png.h"
#include "golden.h"
#include "platform/driver.h"

namespace {

// "キー定義は変更されています。保存しますか?" under "スウィヴェル".
int askingMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    MessageBox(0,
               "\x83\x4c\x81\x5b\x92\xe8\x8b\x60\x82\xcd\x95\xcf\x8d\x58\x82\xb3\x82\xea\x82\xc4"
               "\x82\xa2\x82\xdc\x82\xb7\x81\x42\x95\xdb\x91\xb6\x82\xb5\x82\xdc\x82\xb7\x82\xa9?",
               "\x83\x58\x83\x45\x83\x42\x83\x94\x83\x46\x83\x8b",
               MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    return 0;
}

TEST(MessageBoxLook, GoldenBox) {
    auto root = std::filesystem::temp_directory_path() / ("msgboxpng-" + std::to_string(::getpid()));
    emu::DesktopConfig c;
    c.root = root.string();
    ASSERT_TRUE(emu::bootDesktop(c));
    emu::registerProgram("C:\\APPS\\ASKING.EXE", askingMain);
    emu::startProgram("C:\\APPS\\ASKING.EXE");   // runs until the box waits, drawn
    std::vector<uint8_t> png;
    ASSERT_NO_FATAL_FAILURE(snapshotOnlyDialog(&png));
    emu::shutdownDesktop();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);

    expectGolden(png, "msgbox.png");
}

}  // namespace
