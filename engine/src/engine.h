// The engine's inner interface: its globals (one set, shared by every
// program whose hook calls run the engine) and the functions its parts call
// of each other. Only the engine's own files and its tests include this.
#pragma once
#include <cstdint>
#include <cstring>

#include "locallib/freemem.h"
#include "platform/win.h"
#include "swivellb.h"
#include "swivellb_txt/texts.h"

// ---- Conversion tables ------------------------------------------------------
class cnvKeyTblDirAreaRandomAccess : public CfreeMemoryRandomAccess {
public:
    cnvKeyTblDirAreaRandomAccess()
        : CfreeMemoryRandomAccess(300 * sizeof(_convertKeyTableDirectry),
                                  sizeof(_convertKeyTableDirectry)) {}
    _convertKeyTableDirectry* app() {
        return static_cast<_convertKeyTableDirectry*>(CfreeMemoryRandomAccess::app(1));
    }
    _convertKeyTableDirectry* getAdr(long i) {
        return static_cast<_convertKeyTableDirectry*>(
            CfreeMemoryRandomAccess::getAdr(static_cast<int32_t>(i)));
    }
};

class convertKeyTableAreaRandomAccess : public CfreeMemoryRandomAccess {
public:
    convertKeyTableAreaRandomAccess()
        : CfreeMemoryRandomAccess(200 * sizeof(_convertKeyTableElement),
                                  sizeof(_convertKeyTableElement)) {}
    // A rule a line: room for it and the spare record behind it is the
    // common case, taken here as the library's app would.
    _convertKeyTableElement* app() {
        if (area != nullptr && recSiz == sizeof(_convertKeyTableElement) &&
            (static_cast<uint64_t>(recCnt) + 2) * sizeof(_convertKeyTableElement) < areaSiz) {
            auto* rec = static_cast<_convertKeyTableElement*>(area) + recCnt;
            ++recCnt;
            // Cleared by a copy of fixed size: a few wide stores, not a
            // string instruction's start-up on every rule.
            static constexpr _convertKeyTableElement cleared{};
            std::memcpy(static_cast<void*>(rec), &cleared, sizeof *rec);
            return rec;
        }
        return static_cast<_convertKeyTableElement*>(CfreeMemoryRandomAccess::app(1));
    }
    _convertKeyTableElement* getAdr(long i) {
        return static_cast<_convertKeyTableElement*>(
            CfreeMemoryRandomAccess::getAdr(static_cast<int32_t>(i)));
    }
};

extern cnvKeyTblDirAreaRandomAccess* cnvKeyTblDirArea;
extern convertKeyTableAreaRandomAccess* convertKeyTableArea;
extern keyCd* cnvKeyElArea;          // cnvKeyElMax codes + 4 spare; null when missing
extern HGLOBAL cnvKeyElHdl;          // its global memory
extern uint16_t cnvKeyElMax;
extern uint16_t cnvKeyElCnt;
extern CfreeMemoryAbsoluteAddress* cnvKeyStrArea;

void clearCnvKeyTbl();
void setAdrOnCnvKeyTblDirArea();
int16_t allocCnvKeyElArea();         // allocate the code pool for cnvKeyElMax: 0, or -1
int16_t extendCnvKeyElArea();        // release, double, allocate anew: 0, or -1
int16_t growCnvKeyElArea();          // double, keeping the codes and the rules on them: 0, or -1
void freeCnvKeyElArea();             // the index of the rules goes with it

// ---- Finding a rule -----------------------------------------------------------
// The rule of tbl the sequence equals (its index), -1 when some source agrees
// with it over their common length, -2 when none does; a full sequence that
// is only held counts as -2. Through the key set's index when it has one.
int16_t schRule(const _convertKeyTableDirectry* tbl, const keyCd* seq, uint16_t cnt);
// The same answer, before the full-sequence rule, by the walk over the rules
// in order and through the index (false when the key set has none that fits).
int16_t schRuleLinear(const _convertKeyTableDirectry* tbl, const keyCd* seq, uint16_t cnt);
bool schRuleIndexed(const _convertKeyTableDirectry* tbl, const keyCd* seq, uint16_t cnt,
                    int16_t* result);
bool cnvKeyIdxMade(const _convertKeyTableDirectry* tbl);
void mkCnvKeyIdx();        // index every key set that has none that fits
void refreshCnvKeyIdx();   // after the rule addresses were set: follow the moved array
void clearCnvKeyIdx();     // the tables were emptied
void freeCnvKeyIdx();

// ---- Key notation -----------------------------------------------------------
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

// ---- Definition files ---------------------------------------------------------
// One line of a text file, however long: what does not fit the buffer is
// read past as part of it; *cut tells that it lost its end.
char* readWholeLine(char* line, int size, DOSFILE* f, bool* cut, size_t* len = nullptr);
class loadObserver;
int16_t setDefineFileSub(const char* path, loadObserver* observer = nullptr);
// setDefineFile, each file's reading told to the observer (loadobserver.h).
int16_t loadDefineFiles(loadObserver* observer);
int16_t memOver(int16_t result);

// ---- Window table -------------------------------------------------------------
struct _winHashEntry {
    HWND hWnd;
    int16_t dirNo;
    uint16_t wordType;
};
constexpr int WINHASH_SIZ = 512;
constexpr int16_t WINHASH_EMPTY = -3;
constexpr int16_t WINHASH_DELETED = -2;
extern _winHashEntry winHashTable[WINHASH_SIZ];
extern uint16_t msWordType;

_convertKeyTableDirectry* schCnvKeyTbl(HWND hwnd);
void delCnvKeyTbl(HWND hwnd);
uint16_t getWinWordType(HWND hwnd);
uint16_t getMsWordType(HWND hwnd);
BOOL GETMSWORDTYPENUMWINDOWSPROC(HWND hwnd, LPARAM lParam);
int16_t strCmpISJis(const char* a, const char* b);   // case-blind, trail bytes kept

// ---- Message hook -----------------------------------------------------------------
constexpr int KEYBUF_SIZ = 100;
extern keyCd keyBuf[KEYBUF_SIZ];
extern uint16_t keyCnt;
extern uint16_t shiftFlg;
extern uint16_t lastVk;
extern uint16_t lastShiftFlg;
extern uint16_t upSrcVk;
extern uint16_t upDstVk;
extern HWND lastHwnd;
extern uint32_t lastTime;
extern uint16_t lastMsg;   // message of lastHwnd/lastTime: tells a re-sighting during a pause
extern uint16_t repeatCnt;
extern uint16_t repeatStop;
extern uint16_t imeOffFlg;
extern uint16_t heldShiftFlg;   // the modifiers the person holds (Alt 1, Shift 2, Ctrl 4)
extern uint8_t VkToOem[256];
extern HGLOBAL imeHdl;
extern IMESTRUCT* imePtr;

int16_t setImeOff(HWND hwnd);
int16_t setImeOn(HWND hwnd);
void killKeyMsg(MSG* msg);
void resetHeldModifiers();   // from the keyboard state, at the engine's start

// ---- Output queue ---------------------------------------------------------------------
struct _messageBuffer {
    HWND hwnd;
    uint16_t message;
    uint16_t wParam;
    LPARAM lParam;
    uint32_t strLen;
};
constexpr int POSTMSGBUF_SIZ = 100;
extern _messageBuffer postMsgBuf[POSTMSGBUF_SIZ];
extern uint16_t postMsgBufCnt;
extern uint16_t postMsgBufPtr;
extern uint16_t noSleepCnt;
extern uint16_t cutRepeatFlg;
extern uint16_t altSleepFlg;
extern uint16_t globalTimerId;
extern HWND timerHwnd;               // window of the pause entry the running timer belongs to
extern FARPROC timerProcInstance;
extern HGLOBAL imeStrHdl;
extern char* imeStrPtr;
extern HGLOBAL imeStr2Hdl;           // a second block: a string is written while the one
extern char* imeStr2Ptr;             // before it may still be read by its program
constexpr int IMESTR_SIZ = 80;

void appMsgBuf(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
               uint16_t message, uint16_t wParam, LPARAM lParam, uint32_t strLen);
void normalKeydown(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                   uint16_t vk, uint16_t shift);
void normalKeyup(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                 uint16_t vk);
void shiftKeydown(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                  uint16_t shift);
void shiftKeyup(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                uint16_t shift);
void moveShiftkey(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd,
                  uint16_t from, uint16_t to);
void postImeOn(_messageBuffer* buf, uint16_t* cnt, int16_t max, uint16_t* noSleep, HWND hwnd);
int16_t postMsg(int16_t mode, _messageBuffer* entry, LPARAM* result);
void startPauseTimer(const _messageBuffer* pause);   // when none runs and it has a length
void setPostMsg();
void dropPostedMsgBuf();             // before a new delivery: forget entries already posted
// Whether the last entries form a run of a key held down; when so, the run is
// cut from *cnt (the new entry is dropped with it).
bool floodCut(_messageBuffer* buf, uint16_t* cnt, HWND hwnd, uint16_t message, uint16_t wParam,
              LPARAM lParam);
bool isEngineString(LPARAM lParam);  // the handle of one of the string blocks

// ---- Output sources and typed keys ------------------------------------------------
// A destination or a replay handed to the queue step by step as it drains.
constexpr uint16_t OUTSRC_NONE = 0;
constexpr uint16_t OUTSRC_DESTINATION = 1;
constexpr uint16_t OUTSRC_REPLAY = 2;
struct _outputSource {
    uint16_t kind;
    HWND hwnd;
    const keyCd* codes;   // the destination, or replayBuf
    uint16_t cnt;
    uint16_t next;        // the next code to hand over
    keyCd prev;           // the last key handed over (its modifiers)
    uint16_t stage;       // destination: 0 the typed key's release still to come
    keyCd last;           // destination: the key that completed the source
    uint16_t endShift;    // destination: the modifiers the person holds
    uint16_t imeOn;       // destination: reopen the input method at the end
};
extern _outputSource outSrc;
extern keyCd replayBuf[KEYBUF_SIZ];
extern HWND awaitHwnd;               // window of the posted message still to come back

uint32_t sjisFit(const keyCd* codes, uint32_t n, uint32_t max);   // whole characters only
void startDstOutput(HWND hwnd, const _convertKeyTableElement& r, keyCd last, uint16_t endShift,
                    uint16_t imeOn);
void startReplayOutput(HWND hwnd, const keyCd* codes, uint16_t n);
bool outputPending();
void fillMsgBuf();
bool codesKept(const keyCd* p, uint32_t n);
void keepPendingOutput();            // before the code pool is rewritten or released
void outputDone();
void clearOutput();

// ---- Keys typed behind the output ----------------------------------------------------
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

// ---- Monitor and message box ------------------------------------------------------------
constexpr int MONITERBUF_SIZ = 300;
extern HWND moniterWnd;
extern int16_t moniterFlg;
extern char moniterBuf[MONITERBUF_SIZ];

void moniterOut(const char* text, int16_t endFlg);
void moniterStr(const char* text);
void moniterLine(const char* text);
void errMsgBox(const char* text);
// The boxes between the two belong to one load (they nest): after the tenth
// the rest are only counted, and told in one box at the end.
void beginBoxRun();
void endBoxRun();
struct boxRun {
    boxRun() { beginBoxRun(); }
    ~boxRun() { endBoxRun(); }
    boxRun(const boxRun&) = delete;
    boxRun& operator=(const boxRun&) = delete;
};

// ---- Lifecycle ------------------------------------------------------------------------------
constexpr int HOSTDIR_SIZ = 300;
extern int16_t hookStartFlg;
extern char hostDir[HOSTDIR_SIZ];
extern HHOOK hookKeyHdl;
extern HHOOK hookCbtHdl;
extern FARPROC enumChildProcInstance;
extern CstringTable* ldDefLs;
constexpr int LDDEF_KEY_MAX = 32100;   // "LoadDefineFile%d" numbers read

// The "LoadDefineFile%d" entries of the settings file at iniPath, in the
// order of their numbers, gaps passed over; answers the highest number
// found (-1 for none, or when the file cannot be read).
int32_t readLdDefLsFrom(const char* iniPath, CstringTable* list);
void uniqueLdDefLs(CstringTable* list);   // each path once, at its first place
void readLdDefLs();                       // the start's load list into ldDefLs

void useEngineAllocator();           // the foundation library on shareable global memory

extern "C" int LIBMAIN(HINSTANCE hInstance, WORD dataSeg, WORD heapSize, LPSTR cmdLine);
