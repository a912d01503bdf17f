// rescomp: compiles a program's resource script (UTF-8) into a C++ source that
// registers its menus, dialogs, icons, cursors and strings, with every text
// in code page 932. A bad script stops the build with FILE:LINE: message.
#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "script.h"

namespace {

// One line from UTF-8 to code page 932; false when it holds a character
// code page 932 lacks or bytes that are not UTF-8.
bool toCp932(iconv_t cd, const std::string& in, std::string* out) {
    out->clear();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string src = in;
    char* ip = src.data();
    size_t il = src.size();
    char buf[256];
    while (il > 0) {
        char* op = buf;
        size_t ol = sizeof buf;
        size_t r = iconv(cd, &ip, &il, &op, &ol);
        out->append(buf, static_cast<size_t>(op - buf));
        if (r == static_cast<size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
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
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "rescomp: this system's iconv has no code page 932\n";
        return 1;
    }
    std::vector<std::string> lines;
    std::string line, sjis;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!toCp932(cd, line, &sjis)) {
            std::cerr
                << file << ":" << lines.size() + 1
                << ": the line holds a character that code page 932 lacks (or is not UTF-8)\n";
            iconv_close(cd);
            return 1;
        }
        lines.push_back(sjis);
    }
    iconv_close(cd);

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
