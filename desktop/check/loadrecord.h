// What the engine's loader told while it read the files: the findings of each
// line, and every key set with the rules it stored.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "check.h"
#include "loadobserver.h"

namespace check {

struct StoredRule {
    int line = 0;
    std::vector<keyCd> src;
    std::vector<keyCd> dst;
};

struct KeySet {
    size_t file = 0;
    int line = 0;          // its "[start]" line
    std::string exe;       // code page 932, as the engine stores them
    std::string name;
    bool stored = false;
    std::vector<StoredRule> rules;
};

// A file as it was handed to the loader.
struct LoadedFile {
    std::string dosPath;
    std::string bytes;
};

class Recorder : public loadObserver {
public:
    Recorder(const std::vector<LoadedFile>& files, std::string layout)
        : files_(files), layout_(std::move(layout)) {}

    // Findings of the lines (kept when the loader reads the files again).
    std::vector<Finding> findings;
    std::vector<KeySet> keysets;
    // Rules kept and dropped, by file: what the loader stored must be the
    // rules the findings did not call dropped.
    std::vector<int> keptCount;
    std::vector<int> droppedCount;

    void fileStart(const char* path) override;
    void fileNotOpened(const char* path) override;
    void crOnlyLines() override;
    void lineRead(long at, const char* line, bool cut) override;
    void message(const char* text) override;
    void token(const char* written, keyCd cd) override;
    void literalCut(const char* written, size_t kept) override;
    void blockStart() override;
    void headerEnd(const _convertKeyTableDirectry& blk) override;
    void blockUnfinished() override;
    void blockEnd(const _convertKeyTableDirectry& blk, bool stored) override;
    void ruleKept(const _convertKeyTableElement& rule) override;
    void ruleDropped(ruleDrop why) override;
    void poolFull(uint32_t codes) override;

private:
    void add(Severity s, const char* code, const std::string& message, int line = -1);
    int lineLength(long at) const;

    const std::vector<LoadedFile>& files_;
    std::string layout_;
    size_t file_ = 0;
    int line_ = 0;          // the line last read, from 1
    long lineAt_ = 0;
    long countedTo_ = 0;    // the line ends before this offset are counted
    int ends_ = 0;
    std::string lastMessage_;
    long current_ = -1;     // the key set being read, in keysets
};

// The files read by the engine's loader, as the engine reads its load list,
// each line told to rec.
void loadFiles(const std::vector<LoadedFile>& files, Recorder& rec);

}  // namespace check
