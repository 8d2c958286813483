// Drives the door menu editor on a pseudo-terminal through every page of a
// 500-door menu and quits, and prints what it cost: bytes written to the
// terminal per door listed, bytes for one typed character, the editor's CPU
// time, and the time from start to the first command prompt.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/pty_terminal.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string doorLine(int n) {
    std::string description = "Benchmark door number " + std::to_string(n);
    description.resize(41, ' ');
    std::string shortcut = "BD" + std::to_string(n);
    shortcut.resize(8, ' ');
    return description + "," + std::string(23, ' ') + "," + std::to_string(1 + n % 9) + ", ,*," +
           shortcut + "\r\n";
}

// The door number listed on row 22, the last one listed before a prompt.
int lastListed(const PtyTerminal& terminal) {
    std::string number;
    for (int column = 2; column <= 6; ++column) number += terminal.cellAt(22, column).glyph;
    if (number.substr(3) != "- ") return 0;
    return std::atoi(number.substr(0, 3).c_str());
}

bool promptShown(const PtyTerminal& terminal) {
    return terminal.rowText(23).find("for More ?") != std::string::npos &&
           terminal.cursor().row == 23 && terminal.cursor().column == 69;
}

}  // namespace

int main() {
    constexpr int kDoors = 500;
    char pattern[] = "/tmp/vanta-editor-bench-XXXXXX";
    const fs::path directory = ::mkdtemp(pattern);
    {
        std::ofstream menu(directory / "vanta.cfg", std::ios::binary);
        for (int n = 1; n <= kDoors; ++n) menu << doorLine(n);
    }

    PtyOptions options;
    options.argv = {std::string(VANTA_BUILD_DIR) + "/vantaed3"};
    options.workingDirectory = directory.string();
    const auto started = Clock::now();
    PtyTerminal terminal(options);
    const std::chrono::seconds patience(20);
    // The moment the prompt is first seen, not after the harness has waited for quiet.
    Clock::time_point promptSeen{};
    const auto firstPrompt = [&] {
        const bool shown = promptShown(terminal) && lastListed(terminal) == 15;
        if (shown && promptSeen == Clock::time_point{}) promptSeen = Clock::now();
        return shown;
    };
    if (!terminal.waitUntil(firstPrompt, patience)) {
        std::fprintf(stderr, "the first command prompt never came:\n%s",
                     terminal.screenText().c_str());
        return 1;
    }
    const double firstPromptMs =
        std::chrono::duration<double, std::milli>(promptSeen - started).count();

    const std::size_t afterFirstPage = terminal.bytesReceived();
    int listed = 15;
    while (listed < kDoors) {
        const int expected = std::min(listed + 15, kDoors);
        terminal.sendKeys("\r");
        if (!terminal.waitUntil(
                [&] { return lastListed(terminal) == expected && promptShown(terminal); },
                patience)) {
            std::fprintf(stderr, "door %d was never listed:\n%s", expected,
                         terminal.screenText().c_str());
            return 1;
        }
        listed = expected;
    }
    terminal.settle();
    const double bytesPerDoor = static_cast<double>(terminal.bytesReceived() - afterFirstPage) /
                                static_cast<double>(kDoors - 15);

    const std::size_t beforeKey = terminal.bytesReceived();
    terminal.sendKeys("q");
    terminal.waitUntil([&] { return terminal.cellAt(23, 69).glyph == "q"; }, patience);
    terminal.settle();
    const std::size_t bytesPerKey = terminal.bytesReceived() - beforeKey;

    terminal.sendKeys("\r");
    terminal.waitForText("Do you wish to save this session", patience);
    terminal.sendKeys("n\r");
    const auto status = terminal.waitForExit(patience);
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const double cpuMs =
        (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3) +
        (static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    fs::remove_all(directory);

    std::printf("doors listed:                %d (every page of a %d-door menu)\n", kDoors, kDoors);
    std::printf("bytes per door listed:       %.1f  (goal: at most 250)\n", bytesPerDoor);
    std::printf("bytes for one typed key:     %zu  (goal: at most 32)\n", bytesPerKey);
    std::printf("editor CPU time:             %.1f ms\n", cpuMs);
    std::printf("start to first prompt:       %.1f ms  (goal: within 50 ms)\n", firstPromptMs);
    std::printf("exit status:                 %d\n", status.value_or(-1));
    return status.value_or(-1) == 0 ? 0 : 1;
}
