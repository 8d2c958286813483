/*
 * Runs the checker and the bulletin generator for the tests in two ways. The in-process runs build
 * an argument list, call the program's entry function in the current directory and repack its
 * result, with the generator's report taken as its error text. The other way forks a child that
 * enters a given directory and executes a built program, then reads back its output, exit status
 * and peak memory. A last helper picks one line out of a report by its beginning.
 */
#include "checker/checker_cases.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "bulletin/bulletin_run.h"
#include "checker/check_run.h"
#include "screen/console.h"
#include "screen/screen.h"
#include "support/windows_programs.h"

namespace {

// The pointers borrow from `arguments`, which must outlive the result and stay unchanged. Unlike
// the list built for execv below, this one has no null at its end, so callers pass its size.
std::vector<const char*> argvOf(const char* program, const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{program};
    for (const auto& argument : arguments) argv.push_back(argument.c_str());
    return argv;
}

}  // namespace

ProgramRun runChecker(const std::vector<std::string>& arguments) {
    const std::vector<const char*> argv = argvOf("vantacheck", arguments);
    const CheckOutput output = runCheck(static_cast<int>(argv.size()), argv.data());
    return {output.status, output.out, output.err};
}

ProgramRun runGenerator(const std::vector<std::string>& arguments) {
    Screen screen;
    Console console(screen, nullptr);
    const std::vector<const char*> argv = argvOf("vantablt", arguments);
    const RunResult result = runBulletin(console, static_cast<int>(argv.size()), argv.data());
    return {result.status, {}, result.report};
}

std::string reportLine(const std::string& report, const std::string& prefix) {
    std::size_t start = 0;
    while (start < report.size()) {
        const std::size_t end = report.find('\n', start);
        // On a last line without a line feed, `end` is npos and the length reaches past the text,
        // so substr returns the rest.
        const std::string line = report.substr(start, end - start);
        if (line.starts_with(prefix)) return line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

ProgramExit runProgram(const std::string& program, const std::string& directory,
                       const std::vector<std::string>& arguments) {
    const std::string path = program.find('/') == std::string::npos
                                 ? std::string(VANTA_BUILD_DIR) + "/" + program
                                 : program;
    // Output goes to unlinked files, so a program that writes much cannot stall on a pipe.
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    ProgramExit exit;
    if (out == nullptr || err == nullptr) {
        if (out) std::fclose(out);
        if (err) std::fclose(err);
        return exit;
    }
    // A forked child's peak memory starts from this process's resident size
    // at the fork, so tests keep no large buffers when they run a program.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(::fileno(out), 1);
        ::dup2(::fileno(err), 2);
        // Status 120 tells of a directory that could not be entered, and 127 below of a program
        // that could not be started.
        if (::chdir(directory.c_str()) != 0) ::_exit(120);
        std::vector<std::string> line{path};
        line.insert(line.end(), arguments.begin(), arguments.end());
        line = windows_programs::command(line);
        std::vector<char*> argv;
        for (const auto& argument : line) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // A program killed by signal 9 gives 128 + 9 = 137.
    exit.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    exit.peakKilobytes = usage.ru_maxrss;
    for (auto [file, text] : {std::pair{out, &exit.out}, std::pair{err, &exit.err}}) {
        // The child wrote through the same open file, whose offset now stands at the end of its
        // output.
        std::rewind(file);
        char buffer[65536];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            text->append(buffer, got);
        }
        std::fclose(file);
    }
    return exit;
}
