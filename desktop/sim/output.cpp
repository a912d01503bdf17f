/*
 * Formats events as single transcript lines and hands them back as strings; nothing is printed or
 * kept here. Free text goes through quote, while numbers and known names stand bare. msgboxLine
 * and filedlgLine share answerName, so both write an answer the same way.
 */
#include "output.h"

#include <cstdio>

#include "script.h"

namespace sim {

std::string receivedLine(unsigned message, unsigned wParam, uint32_t lParam,
                         const std::string& imeText) {
    const char* name = nullptr;
    // Message numbers outside this list leave name null and are written in hex: 0x0201 with wParam
    // 1 and lParam 0x00100020 gives "0x0201 0001 00100020".
    switch (message) {
    case 0x0100: name = "WM_KEYDOWN"; break;
    case 0x0101: name = "WM_KEYUP"; break;
    case 0x0102: name = "WM_CHAR"; break;
    case 0x0104: name = "WM_SYSKEYDOWN"; break;
    case 0x0105: name = "WM_SYSKEYUP"; break;
    case 0x0106: name = "WM_SYSCHAR"; break;
    case 0x0111: name = "WM_COMMAND"; break;
    case 0x0280: name = "WM_IME_REPORT"; break;
    }
    char head[48];
    // The mask keeps wParam to four hex digits, so 0x12345 prints as 2345.
    if (name) std::snprintf(head, sizeof head, "%s %04X", name, wParam & 0xFFFF);
    else std::snprintf(head, sizeof head, "0x%04X %04X", message & 0xFFFF, wParam & 0xFFFF);
    if (message == 0x0280) return std::string(head) + " " + quote(imeText);
    char tail[16];
    std::snprintf(tail, sizeof tail, " %08X", static_cast<unsigned>(lParam));
    return std::string(head) + tail;
}

std::string answerName(int id) {
    switch (id) {
    case 1: return "IDOK";
    case 2: return "IDCANCEL";
    case 3: return "IDABORT";
    case 4: return "IDRETRY";
    case 5: return "IDIGNORE";
    case 6: return "IDYES";
    case 7: return "IDNO";
    }
    return std::to_string(id);
}

std::string msgboxLine(const std::string& caption, const std::string& text, int answer) {
    return "msgbox " + quote(caption) + " " + quote(text) + " -> " + answerName(answer);
}

std::string filedlgLine(const std::string& title, const std::string& path, int answer) {
    // The path is shown for answer 1 alone; with another answer, such as 2, it is dropped and the
    // answer's name stands in its place.
    return "filedlg " + quote(title) + " -> " + (answer == 1 ? quote(path) : answerName(answer));
}

std::string dirLine(int index, const std::string& file, const std::string& exe,
                    const std::string& program, const std::string& keyset, int rules,
                    int status) {
    return std::to_string(index) + " " + quote(file) + " " + quote(exe) + " " + quote(program) +
           " " + quote(keyset) + " " + std::to_string(rules) + " " + std::to_string(status);
}

}  // namespace sim
