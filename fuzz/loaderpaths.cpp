// Fuzzes the loader's two ways through a rule line: the engine's own load
// (no observer: a short line is read with the pool's count at hand) and a
// load told to an observer (every line the common way) must store the same
// key sets, the same rules with the same codes at the same places in the
// pool, and show the same boxes in the same order. The engine's own load
// reads what lines it can in place in the file's read-ahead bytes: the first
// byte shapes the file so that those lines come often and in every kind (a
// block already open, line ends as "\r\n", the text repeated across the
// read-ahead's end).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine.h"
#include "fuzzdesk.h"
#include "loadobserver.h"
#include "platform/driver.h"

namespace {

const char* kPath = "C:\\SWIVEL\\PATHS.DEF";
std::string hostFile;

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

// The tables in words: every key set's fields, every rule's codes and its
// place in the pool, the pool's count, and the boxes shown since from.
std::string tables(size_t boxesFrom)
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    hostFile = fuzzdesk::loaderDesktop("swivel-fuzz-loaderpaths", kPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t shape = data[0];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((shape & 1) != 0) {
        std::string crlf;
        for (char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        text = crlf;
    }
    if ((shape & 2) != 0)
        text = "[start]\r\nlist:\r\n" + text;
    if ((shape & 4) != 0 && !text.empty()) {
        const std::string once = text;
        while (text.size() < 4300)
            text += once;
    }
    fuzzdesk::writeFile(hostFile, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // The same pool to start from each time: room for a short line's codes
    // at first, and little enough that a longer file grows it on the way.
    const auto load = [](loadObserver* o) {
        freeCnvKeyElArea();
        cnvKeyElMax = 100;
        if (allocCnvKeyElArea() != 0)
            std::abort();
        const size_t from = emu::messageBoxes().size();
        loadDefineFiles(o);
        return tables(from);
    };
    const std::string quick = load(nullptr);
    silentObserver watch;
    if (load(&watch) != quick)
        std::abort();
    return 0;
}
