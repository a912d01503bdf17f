// swivel-check's command line: its options, a desktop of its own for the
// engine's loader to read the files on, the report and the exit status.
#include <ostream>

#include "check.h"
#include "stores.h"
#include "platform/driver.h"

namespace check {
namespace {

// Limits such as 100 keys and 999 bytes are written out by hand here, so a change to the engine's
// sizes, KEYBUF_SIZ among them, has to be carried over.
const char kHelp[] =
    "usage: swivel-check [--layout jp106|us101] [--format text|json] [--explain] FILE.def...\n"
    "\n"
    "Checks Swivel definition files before they are used: each file is read by the\n"
    "engine's own loader, as code page 932 DOS text, and every line the engine will\n"
    "drop, change or never reach is reported, the way compilers report:\n"
    "\n"
    "  FILE:LINE: error|warning: MESSAGE [code]\n"
    "\n"
    "Errors: a token the key notation cannot read (the engine's own message), a key\n"
    "set naming no program, literal text ending in half a character, a file that\n"
    "cannot be opened or is not text.\n"
    "Warnings: a rule line the engine drops (no \"-->\", nothing before or after it,\n"
    "a line over 999 bytes), a rule that never fires (the same source earlier, a\n"
    "source that begins with a shorter rule's source, a source longer than the 100\n"
    "keys the engine holds, or holding what is never typed), literal text longer\n"
    "than one input-method string, a pause beyond 25.5 s, a destination long enough\n"
    "to meet the automatic pauses or the flood guard, a character no key of the\n"
    "layout types, two key sets for one program, bytes that are not code page 932,\n"
    "text after an end-of-file mark.\n"
    "\n"
    "Options:\n"
    "  --layout jp106|us101  the keyboard layout the keys are read for (jp106)\n"
    "  --format text|json    the report as lines (text) or one JSON document\n"
    "  --explain             also every rule as the engine reads it: its source and\n"
    "                        destination in the notation the engine writes, and\n"
    "                        the messages the program receives for it\n"
    "  --help                this text\n"
    "\n"
    "Exit status: 0 clean, 1 warnings only, 2 any error (or a file that cannot be\n"
    "read, a file longer than 8 MiB, or a wrong command line).\n"
    "\n"
    "Examples:\n"
    "  swivel-check SWIVEL.DEF\n"
    "  swivel-check --layout us101 --format json *.def > findings.json\n"
    "  swivel-check --explain SWIVEL.DEF | grep 'Ctrl+J'\n";

// On false, *why holds the reason and *o may be half filled, so the caller must not use it. With
// *help set the result is true even when no file was named.
bool parse(const std::vector<std::string>& args, Options* o, bool* help, std::string* why)
{
    // Reading goes on after --help, so a wrong option behind it still makes the command line an
    // error.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the value from the next argument or from behind the "=", and expects the caller to
        // have matched one of the two forms. It moves i past an argument it uses, so the loop does
        // not read the value again as a file. False means the value is missing.
        auto value = [&](const std::string& name, std::string* v) {
            if (a == name) {
                if (i + 1 >= args.size())
                    return false;
                *v = args[++i];
                return true;
            }
            *v = a.substr(name.size() + 1);
            // For "--format=json" the name has 8 characters, so the value starts at 9, behind the
            // "=".
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            *help = true;
        } else if (a == "--explain") {
            o->explain = true;
        } else if (a == "--layout" || a.rfind("--layout=", 0) == 0) {
            // rfind from position 0 matches at the very start or not at all, which makes it a
            // prefix test.
            if (!value("--layout", &v) || (v != "jp106" && v != "us101")) {
                *why = "--layout takes jp106 or us101";
                return false;
            }
            // Other values were refused above, so what is not us101 is jp106.
            o->layout = v == "us101" ? emu::Layout::us101 : emu::Layout::jp106;
        } else if (a == "--format" || a.rfind("--format=", 0) == 0) {
            if (!value("--format", &v) || (v != "text" && v != "json")) {
                *why = "--format takes text or json";
                return false;
            }
            o->json = v == "json";
        } else if (a == "--") {
            // What follows "--" is taken as files even with a leading dash, and the loop ends
            // because nothing is left to read.
            o->files.insert(o->files.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a.size() > 1 && a[0] == '-') {
            *why = "unknown option " + a;
            return false;
        } else {
            // A lone "-" is too short to be an option and lands here as a file name.
            o->files.push_back(a);
        }
    }
    if (!*help && o->files.empty()) {
        *why = "no definition file given";
        return false;
    }
    return true;
}

}  // namespace

// The report goes to out, and failures of the run itself to err with status 2. Findings, even
// errors, are part of the report and leave err empty.
int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options o;
    bool help = false;
    std::string why;
    if (!parse(args, &o, &help, &why)) {
        err << "swivel-check: " << why << "\n" << "usage: swivel-check [--layout jp106|us101] "
            << "[--format text|json] [--explain] FILE.def... (--help for more)\n";
        return 2;
    }
    // Answered before the desktop is made, so help works where /tmp cannot be written.
    if (help) {
        out << kHelp;
        return 0;
    }
    // The layout has to be in the configuration before the desktop starts, since the keys are read
    // for it.
    emu::DesktopConfig cfg;
    cfg.layout = o.layout;
    const std::string root = emu::bootTempDesktop("swivel-check", cfg);
    // An empty root means there is no desktop, so there is nothing to shut down on this path.
    if (root.empty()) {
        err << "swivel-check: the desktop the files are read on cannot be made in /tmp\n";
        return 2;
    }
    // The desktop is already up at this point, so a failure here has to take it down before
    // returning.
    if (makeEngineStores() != 0) {
        emu::shutdownTempDesktop(root);
        err << "swivel-check: no memory for the engine's tables\n";
        return 2;
    }
    // Has to run between making and freeing the stores, with the desktop still up, as the loader
    // reads the files into them.
    const Result r = checkFiles(o);
    // Undone in the reverse order of making. The report is written from r after both are gone, so
    // a Result must own its data and not point into the engine's tables.
    freeEngineStores();
    emu::shutdownTempDesktop(root);
    if (o.json)
        printJson(o, r, out);
    else
        printText(o, r, out);
    return exitStatus(r);
}

}  // namespace check
