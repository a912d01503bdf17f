// Key notation both ways and the layout's characters.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/win.h"
#include "swivellb.h"

// The key-name table is the layout's: the platform's names of the keys.
using _keySym = KEYNAME;
extern const _keySym* const keySym;
extern char vkCodeToChr[256];

keyCd symToVkCd(char* token);
// The same for a token of len bytes, with the codes of tokens already read
// remembered; the token is cut in place only when it is read afresh.
keyCd tokenKeyCd(char* token, size_t len);
void mkCharKeyTbl();                 // the layout's key of every character
bool sleepCapped(const char* token);   // a pause written beyond 255 tenths, held there
keyCd vkKeyScanOfSwivel(char c);
uint32_t keypadToNormal(uint16_t vk);
void keySymStr(char* buf, keyCd cd);
void mkVkCodeToChr();
