// Keys typed behind the output, waiting for their turn.
#pragma once
#include <cstdint>

#include "outqueue.h"

// A key typed while output is still to come, kept in order (strLen: the
// modifiers held when it was typed). False only when no memory is left to
// keep it: the caller then lets it go on as typed.
bool appTypedKey(HWND hwnd, uint16_t message, uint16_t wParam, LPARAM lParam, uint16_t shift);
bool typedKeysWaiting();
uint32_t typedKeysWaitingCnt();
bool takeTypedKey(_messageBuffer* e);   // the next key in turn, false when none waits
void clearTypedKeys();
// The hook's conversion of a key that waited, which the queue calls when the
// output before the key is done; set when the engine starts.
using typedKeyProcType = void (*)(const _messageBuffer& e);
extern typedKeyProcType typedKeyProc;
void typedKeyTurn(const _messageBuffer& e);
