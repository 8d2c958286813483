// Records every byte an editor writes to its terminal through a whole session
// (paging a door menu, typing, the add, change and delete dialogs, a resize,
// the save question) on each kind of terminal the tests use, one file a kind,
// so that two builds of the editor can be compared byte for byte:
//
//   session_bytes EDITOR DIRECTORY
//   cmp -s old/xterm-256color_C.UTF-8_25.bytes new/xterm-256color_C.UTF-8_25.bytes

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_run.h"
#include "support/pty_terminal.h"

namespace fs = std::filesystem;

namespace {

struct Kind {
    const char* term;
    const char* lang;
    int rows = 25;  // 24: the terminal one row short, which shows rows 1-24
};
constexpr Kind kKinds[] = {
    {"xterm-256color", "C.UTF-8"},
    {"rxvt-unicode", "C.UTF-8"},
    {"xterm", "C.UTF-8"},
    {"vt100", "C.UTF-8"},
    {"xterm-256color", "C"},
    {"vt100", "C"},
    {"xterm-88color", "C.UTF-8"},
    {"xterm-16color", "C.UTF-8"},
    {"linux", "C.UTF-8"},
    {"screen", "C.UTF-8"},
    {"ansi", "C"},
    {"vt220", "C"},
    {"xterm-256color", "C.UTF-8", 24},
    {"vt100", "C", 24},
};

struct Step {
    std::string keys;
    std::string shown;  // text on the screen once the update has arrived
};

bool record(const std::string& editor, const Kind& kind, const fs::path& directory,
            const fs::path& out) {
    {
        std::ofstream menu(directory / "vanta.cfg", std::ios::binary | std::ios::trunc);
        for (int n = 1; n <= 50; ++n) menu << bench::doorLine(n);
    }
    fs::remove(directory / "vanta.bak");
    PtyOptions options;
    options.argv = {editor};
    options.workingDirectory = directory.string();
    options.term = kind.term;
    options.lang = kind.lang;
    options.rows = kind.rows;
    PtyTerminal terminal(options);
    const std::vector<Step> steps = {
        {"", "for More ?"},
        {"\r", " 30- Benchmark door number 30"},
        {"\r", " 45- Benchmark door number 45"},
        {"xy\b", "for More ? x"},
        {"\b\r", " 50- Benchmark door number 50"},
        {"D\r2\r", "  2- DELETED"},
        {"A\r", "Adding Door  51"},
        {"Operation Overkill\r4\rn\r*\rovkill\r", "Is this all correct (Y/n)? "},
        {"\r", "for More ?"},
        {"C\r", "Enter Door Number to Change ?"},
        {"3\r", "Changing Door Number  3"},
        {"\r5\ry\rC:\\PCB\\PPE\\TW\r&\rtw2002\r\r", "for More ?"},
        {"Q\r", "Do you wish to save"},
        {"n\r", ""},
    };
    for (const Step& step : steps) {
        if (!step.keys.empty()) terminal.sendKeys(step.keys);
        if (!step.shown.empty() && !terminal.waitForText(step.shown)) {
            std::fprintf(stderr, "%s %s: \"%s\" never came:\n%s", kind.term, kind.lang,
                         step.shown.c_str(), terminal.screenText().c_str());
            return false;
        }
        terminal.settle();
        if (step.keys == "\b\r") {
            // The terminal grows and shrinks back: every cell is sent again.
            terminal.resize(100, 30);
            terminal.settle(PtyTerminal::Timeout{200});
            terminal.resize(80, kind.rows);
            terminal.settle(PtyTerminal::Timeout{200});
        }
    }
    if (terminal.waitForExit().value_or(-1) != 0) {
        std::fprintf(stderr, "%s %s: the editor did not end well\n", kind.term, kind.lang);
        return false;
    }
    std::ofstream(out, std::ios::binary) << terminal.output();
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: session_bytes EDITOR DIRECTORY\n");
        return 2;
    }
    const std::string editor = fs::absolute(argv[1]).string();
    const fs::path into = argv[2];
    fs::create_directories(into);
    char pattern[] = "/tmp/vanta-session-bytes-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const fs::path directory = pattern;
    bool ok = true;
    for (const Kind& kind : kKinds) {
        const fs::path out = into / (std::string(kind.term) + "_" + kind.lang + "_" +
                                     std::to_string(kind.rows) + ".bytes");
        if (!record(editor, kind, directory, out)) {
            ok = false;
            continue;
        }
        std::printf("%-16s %-8s %d rows %8ju bytes\n", kind.term, kind.lang, kind.rows,
                    static_cast<std::uintmax_t>(fs::file_size(out)));
    }
    fs::remove_all(directory);
    return ok ? 0 : 1;
}
