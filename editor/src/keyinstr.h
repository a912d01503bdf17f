// The text a key capture builds: the notation appended for a key stroke, a
// typed character, an input-method result and a pause, with the limits that
// keep it inside its buffer. Plain code; the capture band calls it with what
// the keyboard state and the engine tell it.
#pragma once
#include <cstdint>

// The captured text's buffer, its terminating zero included.
constexpr int KEYIN_SIZ = 340;
// No key or character is taken once the text holds this many bytes; the
// longest key stroke (Shift+Alt+Ctrl+PageDown and a blank) still fits after it.
constexpr int KEYIN_FULL = 300;
// A pause needs this much room below KEYIN_FULL.
constexpr int KEYIN_SLEEP_ROOM = 20;
// The most bytes of the pause field read.
constexpr int KEYIN_SLEEP_EDIT = 99;
// The longest pause, in tenths of a second.
constexpr uint16_t KEYIN_SLEEP_MAX = 255;

// The modifiers held as a key is pressed.
struct keyinMods {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

// True once the text holds KEYIN_FULL bytes or more.
bool keyinFull(const char* text);
// The keys whose characters arrive as WM_CHAR: letters, digits, the numeric
// keypad and every key from 80 hex up.
bool keyinIsCharKey(uint16_t vk);
// The keypad's digits and operators as the main keyboard's keys (the key
// that types the same character, its shift state dropped); others unchanged.
uint16_t keyinMainKey(uint16_t vk);
// Appends the held modifiers' prefixes (Shift+, Alt+, Ctrl+), the key's name
// and one blank.
void keyinAppendStroke(char* text, const keyinMods& mods, const char* keyName);
// Appends a printable character other than the blank (21 to 7E hex) and one
// blank; false, nothing appended, for any other character.
bool keyinIsTakenChar(unsigned ch);
void keyinAppendChar(char* text, unsigned ch);
// Appends an input-method result and one blank when the text is not full
// and the whole result fits in the buffer; false, nothing appended,
// otherwise (a result is never cut, which could split a double-byte character).
bool keyinAppendIme(char* text, const char* result);
// True when a pause still has room.
bool keyinSleepRoom(const char* text);
// The pause the field's text asks for, in tenths of a second (seconds with
// one decimal: "0.3" is 3, "12.5" is 125, ".5" is 5; a second digit after the
// point counts as tenths as well, "1.25" is 125); 0 when the text asks for
// none in 1 to KEYIN_SLEEP_MAX (no number, zero, negative, too long).
uint16_t keyinSleepTenths(const char* editText);
// Appends the pause notation ("<sleep2.5> ", "<sleep3> ").
void keyinAppendSleep(char* text, uint16_t tenths);
