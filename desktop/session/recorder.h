// A session recorded as it happens, from whichever front end gives the
// desktop its input: the recorder listens where input enters the desktop
// and writes a simulator script (see script_writer.h) to a file only its
// owner may read. Where the replay cannot do what the person did (a click, a
// focus the replay cannot give, a program it does not emulate), the file
// says so in a comment instead of recording something false.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/driver.h"
#include "script_writer.h"

namespace session {

class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Makes the file (owner-only, emptied if it was there) and writes its
    // first lines; false with the reason. Before the desktop boots.
    bool open(const std::string& hostFile, emu::Layout layout, int width, int height, std::string* why);
    bool isOpen() const { return file_ != nullptr; }

    // After the desktop has booted, before a program starts: the settings
    // file's keys and the definition files they load.
    void settings();
    // A program started, by its module path.
    void started(const std::string& dosPath, HINSTANCE inst);
    // Programs whose modules are in folder (a DOS path ending in "\\") stand
    // in for programs the replay does not run (the XIM bridge's real X
    // programs): each is started in the script, as MEMO under its name, when
    // it first takes keys, so that the replay gives it the same key set.
    void adoptFrom(const std::string& folder) { adoptFolder_ = folder; }
    // From now on every key, string and click the desktop is given.
    void listen();
    // What each program holds now, as the replay's expectations; the file is
    // closed. False with the reason when the file could not be written.
    bool finish(std::string* why);

    // A comment line: something the replay will not do as the session did.
    void note(const std::string& text) {
        if (file_) writer_.note(text);
    }
    // For a front end that gives input the desktop does not hear by itself.
    void input(const emu::InputNote& note);

private:
    struct Program {
        std::string name;   // upper case, as the desktop compares it
        HINSTANCE inst;
        bool standIn = false;   // MEMO stands in for it in the replay
    };
    void write(const std::string& line);
    // The script's name of a virtual key, which reads back as that key.
    std::string keyName(WORD vk) const;
    // The program that has the focus, adopted now if it stands in; null for
    // a window of none started.
    const Program* focused();
    bool replayable(const Program* p) const;
    void key(const emu::InputNote& n);
    // A note for each definition file recorded at the start that is no
    // longer as it was (saved from the editor meanwhile), once each.
    void checkFiles();

    std::FILE* file_ = nullptr;
    std::string path_;
    int error_ = 0;   // the first write's errno, 0 when all went well
    ScriptWriter writer_;
    std::vector<Program> programs_;
    std::string adoptFolder_;
    std::string focus_;               // the program keys go to in the script
    bool away_ = false;               // the focus is where the replay cannot put it
    char typed_[256] = {};            // the character a key types unshifted
    bool held_[256] = {};             // keys down, as the script has them
    bool heldAway_[256] = {};         // keys pressed while away
    bool clicked_ = false;            // a click since the last key
    struct Recorded {
        std::string dosPath, hostPath, bytes;
        bool changed = false;
    };
    std::vector<Recorded> files_;     // as the session began
};

}  // namespace session
