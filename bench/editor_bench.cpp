// What a session of the door menu editor costs against its floor: the
// editor lists every page of a 500-door menu on a pseudo-terminal (xterm
// with 256 colours), types two characters at the prompt and quits without
// saving. Each figure is printed beside its floor and their ratio.
//
// The floor of the bytes is a replay of the screens the editor showed,
// priced as "changed cells only, cheapest cursor move, colour only where it
// changes" and written out as real bytes. The floor of the time is
// editor_floor, a plain C program that does only the system work of the same
// session (vanta.cfg read, vanta.bak replaced, the terminal's modes, one write
// per update of those replayed bytes); its screens are checked against the
// editor's. The runs of the two alternate; times are medians.
//
//   editor_bench [runs]     (default 9)
//
// With EDITOR_BENCH_STEPS set in the environment it also prints the bytes,
// floor bytes and write() calls of every update of the session.
//
//   editor_bench --under PROGRAM [ARGUMENT...]
//
// runs the session once with the editor started under PROGRAM (for instance
// valgrind --tool=callgrind, whose instruction counts repeat where times on a
// loaded machine do not) and prints nothing but whether it ended well. With
// EDITOR_BENCH_FLOOR_UNDER=PROGRAM in the environment the floor is run once
// under PROGRAM the same way, for figures such as page faults side by side.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/pty_terminal.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

#include "bench_run.h"

namespace {

constexpr int kDoors = 500;
constexpr int kPage = 15;
const std::chrono::seconds kPatience(20);

// The door number listed on row 22, the last one listed before a prompt.
int lastListed(const PtyTerminal& terminal) {
    std::string number;
    for (int column = 2; column <= 6; ++column) number += terminal.cellAt(22, column).glyph;
    if (number.substr(3) != "- ") return 0;
    return std::atoi(number.substr(0, 3).c_str());
}

bool promptShown(const PtyTerminal& terminal, int column = 69) {
    return terminal.rowText(23).find("for More ?") != std::string::npos &&
           terminal.cursor().row == 23 && terminal.cursor().column == column;
}

// One key of the session and the sign that its update has arrived.
struct Step {
    std::string name;
    std::string keys;  // empty: the start of the program
    std::function<bool(const PtyTerminal&)> arrived;
    bool page = false;
};

std::vector<Step> sessionSteps() {
    std::vector<Step> steps;
    steps.push_back({"start", "", [](const PtyTerminal& t) {
                         return promptShown(t) && lastListed(t) == kPage;
                     }});
    for (int listed = 2 * kPage; listed < kDoors + kPage; listed += kPage) {
        const int last = std::min(listed, kDoors);
        steps.push_back(
            {"page", "\r",
             [last](const PtyTerminal& t) { return promptShown(t) && lastListed(t) == last; },
             true});
    }
    steps.push_back({"first character", "q", [](const PtyTerminal& t) {
                         return t.cellAt(23, 69).glyph == "q" && promptShown(t, 70);
                     }});
    steps.push_back({"second character", "q", [](const PtyTerminal& t) {
                         return t.cellAt(23, 70).glyph == "q" && promptShown(t, 71);
                     }});
    steps.push_back({"backspace", "\x7f", [](const PtyTerminal& t) {
                         return t.cellAt(23, 70).glyph == " " && promptShown(t, 70);
                     }});
    steps.push_back({"save question", "\r", [](const PtyTerminal& t) {
                         return t.rowText(10).find("Do you wish to save this session") !=
                                std::string::npos;
                     }});
    steps.push_back({"answer", "n", [](const PtyTerminal& t) {
                         return t.rowText(10).find("(Y/n) ? n") != std::string::npos;
                     }});
    steps.push_back({"end", "\r", [](const PtyTerminal& t) { return t.exited(); }});
    return steps;
}

// --- the floor: the screens replayed at the cost of what changed -------

struct Snapshot {
    std::vector<TerminalCell> cells;  // 25 x 80, row-major
    TerminalCursor cursor;
};

Snapshot snapshotOf(const PtyTerminal& terminal) {
    Snapshot snapshot;
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            snapshot.cells.push_back(terminal.cellAt(row, column));
    snapshot.cursor = terminal.cursor();
    return snapshot;
}

bool sameCell(const TerminalCell& a, const TerminalCell& b) {
    return a.glyph == b.glyph && a.foreground == b.foreground && a.background == b.background &&
           a.bold == b.bold && a.blink == b.blink && a.reverse == b.reverse;
}

struct Pen {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
};

Pen penOf(const TerminalCell& cell) {
    return Pen{cell.foreground, cell.background, cell.bold, cell.blink, cell.reverse};
}

constexpr std::array<int, 8> kAnsiOfCga = {0, 4, 2, 6, 1, 5, 3, 7};

// The one select-graphic-rendition sequence from one pen to another: only
// what changes, or a reset and the whole pen when an attribute goes off.
std::string penChange(const std::optional<Pen>& from, const Pen& to) {
    if (from && *from == to) return {};
    const bool reset = !from || (from->bold && !to.bold) || (from->blink && !to.blink) ||
                       (from->reverse && !to.reverse);
    const Pen base = reset ? Pen{} : *from;
    std::vector<std::string> parts;
    if (reset) parts.push_back("0");
    if (to.bold && !base.bold) parts.push_back("1");
    if (to.blink && !base.blink) parts.push_back("5");
    if (to.reverse && !base.reverse) parts.push_back("7");
    if (to.foreground != base.foreground) {
        const int colour = to.foreground & 7;
        parts.push_back(
            std::to_string((to.foreground >= 8 && !to.bold ? 90 : 30) + kAnsiOfCga[colour]));
    }
    if (to.background != base.background)
        parts.push_back(std::to_string(40 + kAnsiOfCga[to.background & 7]));
    std::string out = "\x1b[";
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? ";" : "") + parts[i];
    return out + "m";
}

// The floor's terminal: where its cursor is and the pen it writes with.
struct Replay {
    int row = 0;  // 0: unknown
    int column = 0;
    bool pendingWrap = false;  // the last column was written: the next cell wraps to it
    std::optional<Pen> pen;
    bool visible = true;
    bool blinking = true;
    bool known = false;  // the cells on the terminal are those of the last snapshot
};

std::string number(int n) {
    return std::to_string(n);
}

std::string shortest(std::vector<std::string> ways) {
    std::string best = ways.front();
    for (const auto& way : ways)
        if (way.size() < best.size()) best = way;
    return best;
}

// Along a row; passing over unchanged cells that take the pen may also be
// done by writing them again.
std::string along(const Replay& replay, const Snapshot& after, const std::vector<bool>& changed,
                  int row, int from, int to) {
    if (from == to) return {};
    std::vector<std::string> ways = {"\x1b[" + (to == 1 ? "" : number(to)) + "G"};
    const int distance = std::abs(to - from);
    if (to > from) {
        ways.push_back("\x1b[" + (distance == 1 ? "" : number(distance)) + "C");
        std::string again;
        bool possible = replay.pen.has_value();
        for (int column = from; possible && column < to; ++column) {
            const TerminalCell& cell = after.cells[(row - 1) * 80 + column - 1];
            possible = !changed[(row - 1) * 80 + column - 1] && penOf(cell) == *replay.pen;
            again += cell.glyph;
        }
        if (possible) ways.push_back(again);
    } else {
        ways.push_back("\x1b[" + (distance == 1 ? "" : number(distance)) + "D");
        ways.push_back(std::string(distance, '\b'));
        ways.push_back("\r" + (to == 1 ? "" : "\x1b[" + (to == 2 ? "" : number(to - 1)) + "C"));
    }
    return shortest(ways);
}

std::string moveTo(Replay& replay, const Snapshot& after, const std::vector<bool>& changed, int row,
                   int column) {
    if (replay.pendingWrap && row == replay.row + 1 && column == 1 && row <= 25) {
        replay.pendingWrap = false;
        replay.row = row;
        replay.column = 1;
        return {};  // the cell is written where the wrap takes it
    }
    if (!replay.pendingWrap && replay.row == row && replay.column == column) return {};
    std::vector<std::string> ways = {
        "\x1b[" +
        (row == 1 && column == 1 ? "" : number(row) + (column == 1 ? "" : ";" + number(column))) +
        "H"};
    if (replay.row > 0) {
        const int distance = std::abs(row - replay.row);
        std::string vertical;
        if (row != replay.row) {
            vertical = shortest(
                {"\x1b[" + number(row) + "d", "\x1b[" + (distance == 1 ? "" : number(distance)) +
                                                  (row > replay.row ? "B" : "A")});
        }
        ways.push_back(vertical + along(replay, after, changed, row, replay.column, column));
        if (row > replay.row)
            ways.push_back("\r" + std::string(distance, '\n') +
                           along(replay, after, changed, row, 1, column));
    }
    replay.row = row;
    replay.column = column;
    replay.pendingWrap = false;
    return shortest(ways);
}

// The floor's bytes for one update: from the screen before it (every cell
// unknown at the start) to the screen after it.
std::string floorUpdate(Replay& replay, const Snapshot* before, const Snapshot& after) {
    std::vector<bool> changed(after.cells.size());
    for (std::size_t i = 0; i < after.cells.size(); ++i)
        changed[i] =
            before == nullptr || !replay.known || !sameCell(before->cells[i], after.cells[i]);
    std::string out;
    if (!after.cursor.visible && replay.visible) out += "\x1b[?25l";
    for (int index = 0; index < 25 * 80; ++index) {
        if (!changed[index]) continue;
        const int row = index / 80 + 1;
        const int column = index % 80 + 1;
        out += moveTo(replay, after, changed, row, column);
        const TerminalCell& cell = after.cells[index];
        out += penChange(replay.pen, penOf(cell));
        replay.pen = penOf(cell);
        out += cell.glyph;
        if (column == 80) {
            replay.pendingWrap = true;
        } else {
            ++replay.column;
        }
        changed[index] = false;
    }
    out += moveTo(replay, after, changed, after.cursor.row, after.cursor.column);
    if (after.cursor.visible && !replay.visible) out += "\x1b[?25h";
    if (after.cursor.blinking != replay.blinking)
        out += after.cursor.blinking ? "\x1b[?12h" : "\x1b[?12l";
    replay.visible = after.cursor.visible;
    replay.blinking = after.cursor.blinking;
    replay.known = true;
    return out;
}

// --- the runs ------------------------------------------------------------

struct StepFigures {
    std::size_t bytes = 0;
    long writes = -1;
};

struct Run {
    bool ok = false;
    double firstPromptMs = 0;
    double cpuMs = 0;
    std::vector<StepFigures> steps;
    std::vector<Snapshot> screens;
};

void writeMenu(const fs::path& directory) {
    std::ofstream menu(directory / "vanta.cfg", std::ios::binary);
    for (int n = 1; n <= kDoors; ++n) menu << bench::doorLine(n);
}

Run runSession(const std::vector<std::string>& argv, const fs::path& directory,
               const std::vector<Step>& steps, bool keepScreens) {
    Run run;
    fs::remove(directory / "vanta.bak");
    PtyOptions options;
    options.argv = argv;
    options.workingDirectory = directory.string();
    const auto started = Clock::now();
    PtyTerminal terminal(options);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const std::optional<long> writesBefore = terminal.writeCalls();
        const std::size_t bytesBefore = terminal.bytesReceived();
        if (!step.keys.empty()) terminal.sendKeys(step.keys);
        Clock::time_point seen{};
        const bool arrived = terminal.waitUntil(
            [&] {
                const bool shown = step.arrived(terminal);
                if (shown && seen == Clock::time_point{}) seen = Clock::now();
                return shown;
            },
            kPatience);
        if (!arrived && step.name != "end") {
            std::fprintf(stderr, "%s: the update of step %zu (%s) never came:\n%s", argv[0].c_str(),
                         i, step.name.c_str(), terminal.screenText().c_str());
            return run;
        }
        if (i == 0)
            run.firstPromptMs = std::chrono::duration<double, std::milli>(seen - started).count();
        if (step.name != "end") terminal.settle();
        StepFigures figures;
        figures.bytes = terminal.bytesReceived() - bytesBefore;
        const std::optional<long> writesAfter = terminal.writeCalls();
        if (writesBefore && writesAfter) figures.writes = *writesAfter - *writesBefore;
        run.steps.push_back(figures);
        if (keepScreens) run.screens.push_back(snapshotOf(terminal));
    }
    const auto status = terminal.waitForExit(kPatience);
    if (!terminal.cpuTime()) {
        std::fprintf(stderr, "%s: its CPU time cannot be read\n", argv[0].c_str());
        return run;
    }
    run.cpuMs = std::chrono::duration<double, std::milli>(*terminal.cpuTime()).count();
    run.ok = status.value_or(-1) == 0;
    if (!run.ok)
        std::fprintf(stderr, "%s ended with status %d\n", argv[0].c_str(), status.value_or(-1));
    return run;
}

void row(const char* figure, double now, double floor, const char* unit, const char* goal) {
    std::printf("%-44s %9.1f %-3s %9.1f %-3s %6.2fx   %s\n", figure, now, unit, floor, unit,
                now / floor, goal);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 2 && std::string(argv[1]) == "--under") {
        char pattern[] = "/tmp/vanta-editor-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) return 1;
        const fs::path directory = pattern;
        writeMenu(directory);
        std::vector<std::string> wrapped(argv + 2, argv + argc);
        wrapped.push_back(std::string(VANTA_BUILD_DIR) + "/vantaed3");
        const Run run = runSession(wrapped, directory, sessionSteps(), false);
        fs::remove_all(directory);
        std::printf("session under %s: %s\n", argv[2], run.ok ? "ended well" : "failed");
        return run.ok ? 0 : 1;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    char pattern[] = "/tmp/vanta-editor-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const fs::path directory = pattern;
    writeMenu(directory);
    const std::vector<Step> steps = sessionSteps();
    const std::vector<std::string> editor = {std::string(VANTA_BUILD_DIR) + "/vantaed3"};

    // The first session shows the screens the floor replays.
    const Run shown = runSession(editor, directory, steps, true);
    if (!shown.ok) return 1;
    Replay replay;
    std::vector<std::string> floorBytes;
    for (std::size_t i = 0; i < shown.screens.size(); ++i)
        floorBytes.push_back(
            floorUpdate(replay, i == 0 ? nullptr : &shown.screens[i - 1], shown.screens[i]));
    {
        std::ofstream script(directory / "floor-updates", std::ios::binary);
        for (const std::string& update : floorBytes) {
            const auto length = static_cast<std::uint32_t>(update.size());
            script.write(reinterpret_cast<const char*>(&length), sizeof length);
            script << update;
        }
    }
    std::vector<std::string> floorProgram = {std::string(VANTA_BUILD_DIR) + "/bench/editor_floor",
                                             (directory / "floor-updates").string()};
    if (const char* wrap = std::getenv("EDITOR_BENCH_FLOOR_UNDER")) {
        floorProgram.insert(floorProgram.begin(), std::string(wrap));
        const Run once = runSession(floorProgram, directory, steps, false);
        std::printf("floor under %s: %s\n", wrap, once.ok ? "ended well" : "failed");
        fs::remove_all(directory);
        return once.ok ? 0 : 1;
    }
    const Run floorShown = runSession(floorProgram, directory, steps, true);
    if (!floorShown.ok) return 1;
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 1 < shown.screens.size(); ++i)
        for (std::size_t c = 0; c < shown.screens[i].cells.size(); ++c)
            differing += !sameCell(shown.screens[i].cells[c], floorShown.screens[i].cells[c]);

    std::vector<double> editorCpu, floorCpu, editorStart, floorStart;
    for (int i = 0; i < runs; ++i) {
        const Run ours = runSession(editor, directory, steps, false);
        const Run floor = runSession(floorProgram, directory, steps, false);
        if (!ours.ok || !floor.ok) return 1;
        editorCpu.push_back(ours.cpuMs);
        floorCpu.push_back(floor.cpuMs);
        editorStart.push_back(ours.firstPromptMs);
        floorStart.push_back(floor.firstPromptMs);
    }
    fs::remove_all(directory);

    std::vector<double> pageBytes, pageFloor;
    long mostWrites = 0;
    long fewestWrites = 1000000;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].page) {
            pageBytes.push_back(static_cast<double>(shown.steps[i].bytes));
            pageFloor.push_back(static_cast<double>(floorBytes[i].size()));
        }
        // The start (the terminal taken over, vanta.bak written) and
        // the end (the terminal given back) are no screen updates.
        if (steps[i].name != "start" && steps[i].name != "end") {
            mostWrites = std::max(mostWrites, shown.steps[i].writes);
            fewestWrites = std::min(fewestWrites, shown.steps[i].writes);
        }
    }
    const auto stepIndex = [&](const std::string& name) {
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].name == name) return i;
        return std::size_t{0};
    };
    const std::size_t first = stepIndex("first character");
    const std::size_t second = stepIndex("second character");

    if (std::getenv("EDITOR_BENCH_STEPS") != nullptr)
        for (std::size_t i = 0; i < steps.size(); ++i)
            std::printf("step %2zu %-17s %6zu bytes (floor %6zu) %3ld writes\n", i,
                        steps[i].name.c_str(), shown.steps[i].bytes, floorBytes[i].size(),
                        shown.steps[i].writes);
    std::printf("door menu of %d doors, %zu updates a session, %d runs of each (medians)\n", kDoors,
                steps.size(), runs);
    std::printf("floor screens differing from the editor's: %zu cells\n\n", differing);
    std::printf("%-44s %13s %13s %8s   %s\n", "figure", "now", "floor", "ratio", "goal");
    row("editor, bytes for one typed character", static_cast<double>(shown.steps[second].bytes),
        static_cast<double>(floorBytes[second].size()), "B", "at most 8");
    row("  the same with a colour change", static_cast<double>(shown.steps[first].bytes),
        static_cast<double>(floorBytes[first].size()), "B", "at most 8");
    row("editor, bytes for a page of 15 doors", bench::median(pageBytes), bench::median(pageFloor),
        "B", "at most 1.2x");
    row("editor, write() calls per screen update (most)", static_cast<double>(mostWrites), 1, "",
        "exactly 1");
    row("  (fewest)", static_cast<double>(fewestWrites), 1, "", "exactly 1");
    std::printf(
        "  (the start: %ld write() calls for the terminal, vanta.bak and the first screen)\n",
        shown.steps[0].writes);
    row("editor, CPU for a session listing 500 doors", bench::median(editorCpu),
        bench::median(floorCpu), "ms", "at most 3x");
    row("editor, start to first prompt", bench::median(editorStart), bench::median(floorStart),
        "ms", "at most 2x");
    return 0;
}
