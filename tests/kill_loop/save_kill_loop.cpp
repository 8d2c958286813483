// Kills the door menu editor at random moments of its save, many times over
// in one BBS directory, the way a power cut or an impatient sysop would. After
// every kill vanta.cfg must be the old door menu or the new one, whole, and
// vanta.bak the old one; the temporary files of killed saves must not pile
// up, and a save that runs to its end leaves none at all.
//
//   save_kill_loop [--kills N] [--seed S] [--editor PATH] [--directory DIR]
//
// Prints what it saw and ends with status 0 when every check held.

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/pty_terminal.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDoors = 12;
// Temporary files that may stand beside vanta.cfg after a kill: the killed
// save's own, and at most one that an earlier killed save left and this one
// was killed before it could remove.
constexpr std::size_t kTemporariesAfterAKill = 2;

struct Options {
    int kills = 200;
    unsigned seed = 0;
    std::string editor = VANTA_BUILD_DIR "/vantaed3";
    std::string directory;  // empty: a new one under the temporary directory
};

struct Figures {
    int killedBeforeRename = 0;  // vanta.cfg still the old menu
    int killedAfterRename = 0;   // vanta.cfg already the new menu
    int endedBeforeKill = 0;     // the save had finished
    std::size_t mostTemporaries = 0;
    std::size_t temporariesAtEnd = 0;
    int failures = 0;
};

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return std::string(width - std::min(width, text.size()), ' ') + text;
}

// A door line as the editor writes it: description, PPE path, category, PPE
// flag, highlight code and shortcut.
std::string doorLine(const std::string& description, char category, char highlight,
                     const std::string& shortcut) {
    return padded(description, 41) + "," + std::string(23, ' ') + "," + category + ", ," +
           highlight + "," + rightAligned(shortcut, 8) + "\r\n";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Everything in the directory but the door menu file and its backup.
std::vector<std::string> temporaries(const fs::path& directory) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name != "vanta.cfg" && name != "vanta.bak") out.push_back(name);
    }
    return out;
}

// Whether the process has ended (a zombie not yet reaped counts as ended).
bool hasEnded(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), {});
    const std::size_t paren = content.rfind(')');
    return paren == std::string::npos || paren + 2 >= content.size() || content[paren + 2] == 'Z' ||
           content[paren + 2] == 'X';
}

class Loop {
  public:
    Loop(const Options& options, const fs::path& directory)
        : options_(options), directory_(directory) {}

    // One session: add a door, delete door 1, quit and answer the save
    // question with yes. With a delay the editor is killed that long after
    // the answer; without one the save runs to its end and its duration is
    // returned.
    bool session(int number, std::optional<std::chrono::microseconds> killAfter,
                 std::chrono::microseconds* saveTime = nullptr) {
        const std::string old = readFile(directory_ / "vanta.cfg");
        const std::string description = "Kill loop " + std::to_string(number);
        const std::string added = doorLine(description, '4', '*', "KILL");
        const std::size_t firstEnd = old.find("\r\n");
        const std::string expected = old.substr(firstEnd + 2) + added;

        PtyOptions pty;
        pty.argv = {options_.editor};
        pty.workingDirectory = directory_.string();
        PtyTerminal terminal(pty);
        if (!terminal.started() || !terminal.waitForText("for More ?")) {
            return fail(number, "the editor did not show its door list", terminal);
        }
        // Typed ahead in one go: the editor reads the keys in order as it asks.
        terminal.sendKeys("A\r" + description + "\r4\rn\r*\rkill\r\rD\r1\rq\r");
        if (!terminal.waitForText("Do you wish to save")) {
            return fail(number, "the editor did not ask to save", terminal);
        }
        const auto answered = Clock::now();
        terminal.sendKeys("y\r");
        if (killAfter) {
            // The moment of the kill is the random part of the loop; every
            // check below holds whatever it was.
            std::this_thread::sleep_until(answered + *killAfter);
            terminal.sendSignal(SIGKILL);
        } else {
            while (!hasEnded(terminal.pid()))
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            if (saveTime != nullptr) {
                *saveTime =
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - answered);
            }
        }
        const std::optional<int> status = terminal.waitForExit();
        if (!status) return fail(number, "the editor did not end", terminal);

        const std::string now = readFile(directory_ / "vanta.cfg");
        if (readFile(directory_ / "vanta.bak") != old) {
            return fail(number, "vanta.bak is not the old door menu", terminal);
        }
        const bool killed = *status == 128 + SIGKILL;
        if (!killed && *status != 0) return fail(number, "the save ended with a failure", terminal);
        if (now == old && killed) {
            ++figures_.killedBeforeRename;
        } else if (now == expected) {
            if (killed) {
                ++figures_.killedAfterRename;
            } else if (killAfter) {
                ++figures_.endedBeforeKill;
            }
        } else {
            std::fprintf(stderr, "vanta.cfg (%zu bytes) after session %d:\n%s\n", now.size(),
                         number, now.c_str());
            return fail(number, "vanta.cfg is neither the old nor the new door menu whole",
                        terminal);
        }

        const std::vector<std::string> left = temporaries(directory_);
        figures_.mostTemporaries = std::max(figures_.mostTemporaries, left.size());
        const std::size_t allowed = killed ? kTemporariesAfterAKill : 0;
        if (left.size() > allowed) {
            std::fprintf(stderr, "after session %d (%s):", number,
                         killed ? "killed" : "saved to its end");
            for (const std::string& name : left) std::fprintf(stderr, " %s", name.c_str());
            std::fprintf(stderr, "\n");
            return fail(number, "temporary files pile up beside vanta.cfg", terminal);
        }
        return true;
    }

    const Figures& figures() const { return figures_; }
    Figures& figures() { return figures_; }

  private:
    bool fail(int number, const char* what, const PtyTerminal& terminal) {
        std::fprintf(stderr, "session %d: %s\n%s\n", number, what, terminal.screenText().c_str());
        ++figures_.failures;
        return false;
    }

    Options options_;
    fs::path directory_;
    Figures figures_;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (flag == "--kills") {
            options.kills = std::atoi(value.c_str());
        } else if (flag == "--seed") {
            options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (flag == "--editor") {
            // The editor runs in the loop's directory, not in this one.
            options.editor = fs::absolute(value).string();
        } else if (flag == "--directory") {
            options.directory = value;
        } else {
            return false;
        }
    }
    return options.kills > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.seed = std::random_device{}();
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: save_kill_loop [--kills N] [--seed S] [--editor PATH] "
                     "[--directory DIR]\n");
        return 2;
    }
    fs::path directory = options.directory;
    if (directory.empty()) {
        std::string pattern = (fs::temp_directory_path() / "vanta-kill-loop-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return 2;
        directory = pattern;
    }
    std::string menu;
    for (int door = 1; door <= kDoors; ++door) {
        menu += doorLine("Door " + std::to_string(door), '1', ' ', "D" + std::to_string(door));
    }
    writeFile(directory / "vanta.cfg", menu);
    std::printf("kill loop: %d kills, seed %u, editor %s, in %s\n", options.kills, options.seed,
                options.editor.c_str(), directory.c_str());

    Loop loop(options, directory);
    // Saves run to their end first, to learn how long one takes.
    std::vector<std::chrono::microseconds> durations;
    for (int i = 0; i < 3 && loop.figures().failures == 0; ++i) {
        std::chrono::microseconds took{};
        loop.session(i, std::nullopt, &took);
        durations.push_back(took);
    }
    std::sort(durations.begin(), durations.end());
    const auto window =
        durations.empty() ? std::chrono::microseconds(0) : durations[durations.size() / 2] * 3 / 2;
    std::printf(
        "a save takes about %lld us; kills fall within %lld us of the answer\n",
        static_cast<long long>(durations.empty() ? 0 : durations[durations.size() / 2].count()),
        static_cast<long long>(window.count()));

    std::mt19937 random(options.seed);
    for (int kill = 0; kill < options.kills && loop.figures().failures == 0; ++kill) {
        std::uniform_int_distribution<long long> moment(0, window.count());
        loop.session(100 + kill, std::chrono::microseconds(moment(random)));
    }
    // A last save to its end takes away whatever the killed ones left.
    if (loop.figures().failures == 0) loop.session(99999, std::nullopt);
    loop.figures().temporariesAtEnd = temporaries(directory).size();

    const Figures& f = loop.figures();
    std::printf(
        "kills: %d before the rename (old menu), %d after it (new menu), %d after the save "
        "ended\nmost temporary files at once: %zu; after a last whole save: %zu\n",
        f.killedBeforeRename, f.killedAfterRename, f.endedBeforeKill, f.mostTemporaries,
        f.temporariesAtEnd);
    if (f.failures == 0 && f.temporariesAtEnd == 0) {
        if (options.directory.empty()) fs::remove_all(directory);
        std::printf("every check held\n");
        return 0;
    }
    std::printf("FAILED (the directory is kept: %s)\n", directory.c_str());
    return 1;
}
