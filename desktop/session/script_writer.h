// A session written down as a simulator script, a line at a time as it
// happens: the desktop's settings and files, the programs started, each key,
// input-method string and focus change with the time since the one before,
// and at the end what each program holds. Knows nothing of the desktop; the
// recorder tells it what happened, in the simulator's own words.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace session {

// The first line of every recording.
extern const char kWarning[];

class ScriptWriter {
public:
    using Sink = std::function<void(const std::string& line)>;   // without its line end
    explicit ScriptWriter(Sink sink) : sink_(std::move(sink)) {}

    // The warning, the layout, the screen and a clock that moves only by the
    // recorded waits.
    void begin(const std::string& layout, int width, int height);
    void note(const std::string& text);   // a comment line
    // A text file of the drive (its lines UTF-8); false, with a note written
    // instead, when a line cannot be written as a script line.
    bool file(const std::string& dosPath, const std::vector<std::string>& lines);
    // False, with a note instead, when a name cannot be written as a word.
    bool profile(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value);
    void start(const std::string& dosPath);
    // The time of what comes next (ms): a wait for the time since the last.
    void at(uint32_t ms);
    // A key by its script name: a press, an auto-repeat or a release.
    void key(const std::string& name, bool down, bool repeat);
    void commit(const std::string& utf8);
    void focus(const std::string& program);
    void expectText(const std::string& program, const std::string& utf8);

    // Seconds as a wait writes them: "1.5", "0.005", "2".
    static std::string seconds(uint32_t ms);

private:
    void line(const std::string& l) { sink_(l); }

    Sink sink_;
    bool timed_ = false;
    uint32_t last_ = 0;
};

}  // namespace session
