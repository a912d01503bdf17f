// The command table as a person reads it: the list --help prints and the
// manual page's COMMANDS section.

#include <string>
#include <vector>

#include "script.h"

namespace sim {
namespace {

constexpr size_t kTextColumn = 37;   // where the explanations begin
constexpr size_t kWidth = 79;

struct Form {
    std::string form, text;
};

// The entry's help, a form a line, each with what it does after a tab.
std::vector<Form> forms(const CommandEntry& e) {
    std::vector<Form> out;
    std::string help = e.help;
    size_t at = 0;
    while (at <= help.size()) {
        size_t nl = help.find('\n', at);
        std::string line = help.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        size_t tab = line.find('\t');
        out.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
    return out;
}

// Words filled into lines of at most width columns.
std::vector<std::string> fill(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Text as roff sets it: backslashes and minus signs escaped, and a line
// that would begin with a control character made plain.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

}  // namespace

std::string commandsHelp() {
    std::string out;
    for (const CommandEntry* e = commandsBegin(); e != commandsEnd(); ++e) {
        for (const Form& f : forms(*e)) {
            std::string head = "  " + f.form;
            std::vector<std::string> text = fill(f.text, kWidth - kTextColumn);
            size_t next = 0;
            if (head.size() < kTextColumn - 1 && !text.empty()) {
                head.resize(kTextColumn, ' ');
                head += text[next++];
            }
            out += head + "\n";
            for (; next < text.size(); ++next) out += std::string(kTextColumn, ' ') + text[next] + "\n";
        }
    }
    return out;
}

std::string commandsManual() {
    std::string out = ".SH COMMANDS\n";
    for (const CommandEntry* e = commandsBegin(); e != commandsEnd(); ++e) {
        for (const Form& f : forms(*e)) {
            // The tag: the command's word in bold, its arguments plain.
            size_t sp = f.form.find(' ');
            out += ".TP\n\\fB" + roff(f.form.substr(0, sp)) + "\\fR";
            if (sp != std::string::npos) out += roff(f.form.substr(sp));
            out += "\n";
            if (!f.text.empty()) out += roff(f.text) + "\n";
        }
    }
    return out;
}

}  // namespace sim
