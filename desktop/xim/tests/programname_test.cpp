#include "programname.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(ProgramName, DosNameOfExecutable) {
    const struct {
        const char* path;
        const char* name;   // code page 932
    } cases[] = {
        {"/usr/bin/xterm", "XTERM.EXE"},
        {"/usr/lib/firefox-esr/firefox-esr", "FIREFOX-ESR.EXE"},   // whole, however long
        {"/usr/lib/libreoffice/program/soffice.bin", "SOFFICE.BIN.EXE"},
        {"/opt/old/NOTEPAD.exe", "NOTEPAD.EXE"},                   // .exe is not doubled
        {"/usr/bin/xterm (deleted)", "XTERM.EXE"},                 // replaced while running
        {"gedit", "GEDIT.EXE"},
        // Katakana: the bytes after a lead byte are not letters to fold.
        {"/usr/bin/\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88", "\x83\x65\x83\x58\x83\x67.EXE"},
        {"/usr/bin/my editor", xim::kUnknownProgram},             // a blank: no key set names it
        {"/usr/bin/\xf0\x9f\x98\x80", xim::kUnknownProgram},      // not code page 932
        {"", xim::kUnknownProgram},
        {"/usr/bin/", xim::kUnknownProgram},
    };
    for (const auto& c : cases) EXPECT_EQ(xim::dosNameOfExecutable(c.path), c.name) << c.path;
}

TEST(ProgramName, ExecutableOfProcess) {
    const std::string self = xim::executableOfProcess(static_cast<unsigned>(getpid()));
    ASSERT_GE(self.size(), 9u);
    EXPECT_EQ(self.substr(self.size() - 9), "xim_tests");
    EXPECT_EQ(xim::dosNameOfExecutable(self), "XIM_TESTS.EXE");
    EXPECT_EQ(xim::executableOfProcess(0), "");
    EXPECT_EQ(xim::executableOfProcess(0x7FFFFFF0u), "");   // no such process
}

}  // namespace
