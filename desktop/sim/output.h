// The transcript's line formats. Texts here are UTF-8.
#pragma once
#include <cstdint>
#include <string>

namespace sim {

// "WM_KEYUP 004A 80240001"; for WM_IME_REPORT the string in quotes instead of lParam.
std::string receivedLine(unsigned message, unsigned wParam, uint32_t lParam,
                         const std::string& imeText);
// "IDOK", "IDCANCEL", ...; the number for any other answer.
std::string answerName(int id);
// msgbox "CAPTION" "TEXT" -> IDOK
std::string msgboxLine(const std::string& caption, const std::string& text, int answer);
// filedlg "TITLE" -> "C:\\PATH" (IDOK), or -> IDCANCEL
std::string filedlgLine(const std::string& title, const std::string& path, int answer);
// One record of the engine's directory: index, file, program, program name,
// key set name, rule count, status.
std::string dirLine(int index, const std::string& file, const std::string& exe,
                    const std::string& program, const std::string& keyset, int rules,
                    int status);

}  // namespace sim
