// The command table: every command found by its name, its help under its
// name, a wrong line told its usage, and the manual page's list the one the
// table makes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "script.h"

namespace sim {
namespace {

TEST(CommandTable, EveryCommandIsFoundByItsNameInAnyCase) {
    std::set<std::string> names;
    std::set<Op> kinds;
    for (const CommandEntry* e = commandsBegin(); e != commandsEnd(); ++e) {
        EXPECT_TRUE(names.insert(e->name).second) << "two entries named " << e->name;
        EXPECT_TRUE(kinds.insert(e->op).second) << "two entries of one kind: " << e->name;
        EXPECT_EQ(findCommand(e->name), e);
        std::string shouted = e->name;
        for (char& ch : shouted) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(findCommand(shouted), e) << shouted;
        EXPECT_EQ(&commandEntry(e->op), e) << e->name;
    }
    EXPECT_EQ(findCommand("frobnicate"), nullptr);
    EXPECT_EQ(findCommand(""), nullptr);
}

// Each form the help lists begins with its command's name, and the usage a
// wrong line is told names it too.
TEST(CommandTable, HelpAndUsageNameTheCommand) {
    for (const CommandEntry* e = commandsBegin(); e != commandsEnd(); ++e) {
        const std::string name = e->name, help = e->help;
        size_t forms = 0;
        for (size_t at = 0;; at = help.find('\n', at) + 1) {
            ++forms;
            // The name, then a blank, the tab before the explanation, or the end.
            EXPECT_EQ(help.compare(at, name.size(), name), 0) << name << ": " << help.substr(at);
            char after = at + name.size() < help.size() ? help[at + name.size()] : '\n';
            EXPECT_TRUE(after == ' ' || after == '\t' || after == '\n') << name << ": " << help.substr(at);
            if (help.find('\n', at) == std::string::npos) break;
        }
        EXPECT_GE(forms, 1u);
        EXPECT_EQ(std::string(e->usage).compare(0, std::string(e->name).size(), e->name), 0) << e->usage;
        EXPECT_NE(commandsHelp().find("  " + std::string(e->name)), std::string::npos) << e->name;
    }
}

// A line of the command's name and a word no command takes is refused with
// the command's own usage or reason, never taken for another command.
TEST(CommandTable, AWrongLineIsToldAboutItsOwnCommand) {
    for (const CommandEntry* e = commandsBegin(); e != commandsEnd(); ++e) {
        std::vector<Command> cmds;
        ScriptError err;
        std::string line = std::string(e->name) + " \"x\" \"y\" \"z\" \"w\" \"v\" \"u\"\n";
        EXPECT_FALSE(parseScript(line, &cmds, &err)) << line;
        EXPECT_EQ(err.why.find("is not a command"), std::string::npos) << line << " -> " << err.why;
    }
}

TEST(CommandTable, TheManualPageListsTheTable) {
    std::ifstream f(MANUAL_PAGE, std::ios::binary);
    ASSERT_TRUE(f) << MANUAL_PAGE;
    std::string page((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t from = page.find(".SH COMMANDS\n");
    ASSERT_NE(from, std::string::npos) << MANUAL_PAGE << " has no COMMANDS section";
    size_t to = page.find("\n.SH ", from);
    std::string section = page.substr(from, to == std::string::npos ? std::string::npos : to + 1 - from);
    if (section == commandsManual()) return;
    // The section the table makes, to put in the page in place of its own.
    std::ofstream(MANUAL_EXPECTED, std::ios::binary) << commandsManual();
    size_t at = 0;
    while (at < section.size() && at < commandsManual().size() && section[at] == commandsManual()[at]) ++at;
    ADD_FAILURE() << MANUAL_PAGE << "'s COMMANDS section is not the command table's from byte " << at
                  << " on (near \"" << section.substr(at > 40 ? at - 40 : 0, 80) << "\"); the table's is in "
                  << MANUAL_EXPECTED;
}

}  // namespace
}  // namespace sim
