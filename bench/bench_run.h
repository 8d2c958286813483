#pragma once
// What the benchmark programs share: running a program with its output
// thrown away, timed, with its peak memory; medians of the runs; the path
// of a program of this build.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct Sample {
    double seconds = 0;
    long peakKilobytes = 0;
    int status = -1;  // exit status, or 128 + the signal number
};

// Runs a program (found on PATH when it names no directory) in a directory,
// its output and errors thrown away. It is spawned without a copy of this
// program, so its peak memory is its own.
inline Sample run(const std::filesystem::path& directory, const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    Sample sample;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return sample;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    sample.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sample.peakKilobytes = usage.ru_maxrss;
    sample.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return sample;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A program of this build, by its path below the build tree.
inline std::string program(const char* name) {
    return std::string(VANTA_BUILD_DIR) + "/" + name;
}

// Door n's line of a door menu file as the editor benchmarks write it: a
// description, no path, a category, highlighted, a shortcut.
inline std::string doorLine(int n) {
    std::string description = "Benchmark door number " + std::to_string(n);
    description.resize(41, ' ');
    std::string shortcut = "BD" + std::to_string(n);
    shortcut.resize(8, ' ');
    return description + "," + std::string(23, ' ') + "," + std::to_string(1 + n % 9) + ", ,*," +
           shortcut + "\r\n";
}

}  // namespace bench
