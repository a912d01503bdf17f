// rescomp: compiles a program's resource script (UTF-8) into a C++ source that
// registers its menus, dialogs, icons, cursors and strings, with every text
// in code page 932. A bad script stops the build with FILE:LINE: message.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "locallib/codeconv.h"
#include "script.h"

namespace {

// One line from UTF-8 to code page 932; false when it holds a character
// code page 932 lacks or bytes that are not UTF-8.
bool toCp932(const std::string& in, std::string* out) {
    return locallib::convertWhole("CP932", "UTF-8", in, out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: rescomp SCRIPT.res.txt MODULE OUT.cpp\n";
        return 2;
    }
    std::string file = argv[1];
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << file << ": cannot read the resource script\n";
        return 1;
    }
    std::string probe;
    if (!toCp932("A", &probe)) {
        std::cerr << "rescomp: this system's iconv has no code page 932\n";
        return 1;
    }
    std::vector<std::string> lines;
    std::string line, sjis;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!toCp932(line, &sjis)) {
            std::cerr
                << file << ":" << lines.size() + 1
                << ": the line holds a character that code page 932 lacks (or is not UTF-8)\n";
            return 1;
        }
        lines.push_back(sjis);
    }

    rescomp::Script script;
    std::string error;
    if (!rescomp::parseScript(lines, file, &script, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::string module = argv[2];
    for (char& c : module) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string out = argv[3];
    std::string tmp = out + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o << rescomp::emitSource(script, module, file);
        if (!o.flush()) {
            std::cerr << out << ": cannot write\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::cerr << out << ": cannot write\n";
        return 1;
    }
    return 0;
}
