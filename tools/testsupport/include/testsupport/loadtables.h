// What a load leaves, in words, for comparing two ways through the loader
// (programs that link engine_core).
#pragma once
#include <cstddef>
#include <string>

#include "engine.h"
#include "loadobserver.h"
#include "platform/driver.h"

namespace testsupport {

// Told everything, does nothing with it: its presence alone sends every line
// the common way.
struct silentObserver : loadObserver {
    void fileStart(const char*) override {}
    void fileNotOpened(const char*) override {}
    void lineRead(long, const char*, bool) override {}
    void message(const char*) override {}
    void token(const char*, keyCd) override {}
    void literalCut(const char*, size_t) override {}
    void blockStart() override {}
    void headerEnd(const _convertKeyTableDirectry&) override {}
    void blockUnfinished() override {}
    void blockEnd(const _convertKeyTableDirectry&, bool) override {}
    void ruleKept(const _convertKeyTableElement&) override {}
    void ruleDropped(ruleDrop) override {}
};

// Every key set's fields, every rule's codes and its place in the pool, the
// pool's count, and the boxes shown since boxesFrom.
inline std::string loadTables(size_t boxesFrom)
{
    std::string s = std::to_string(cnvKeyElCnt) + "\n";
    for (uint32_t i = 0; i < cnvKeyTblDirArea->recCnt; ++i) {
        const _convertKeyTableDirectry* d = cnvKeyTblDirArea->getAdr(static_cast<long>(i));
        s += std::string(d->filNam) + "|" + d->exeNam + "|" + d->proNam + "|" + d->keysetNam + "|" +
             std::to_string(d->elNo) + "|" + std::to_string(d->elCnt) + "\n";
        for (int16_t k = 0; k < d->elCnt && d->elPtr != nullptr; ++k) {
            const _convertKeyTableElement& r = d->elPtr[k];
            s += std::to_string(r.src - cnvKeyElArea) + ":";
            for (int16_t j = 0; j < r.srcCnt; ++j)
                s += " " + std::to_string(r.src[j]);
            s += " > " + std::to_string(r.dst - cnvKeyElArea) + ":";
            for (int16_t j = 0; j < r.dstCnt; ++j)
                s += " " + std::to_string(r.dst[j]);
            s += "\n";
        }
    }
    const auto& boxes = emu::messageBoxes();
    for (size_t i = boxesFrom; i < boxes.size(); ++i)
        s += "box " + boxes[i].text + "\n";
    return s;
}

}  // namespace testsupport
