/*
 * Forks and executes a program with its standard streams wired to files, pipes or /dev/null, and
 * gathers what it prints. The parent prepares the descriptors, the child takes them over in
 * startChild, and one poll loop then reads both output pipes while an optional thread feeds the
 * input. The pipes are drained before the child is waited for, since a child blocked on a full
 * pipe would not end. A setup step that fails in the child comes back as an exit status.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <thread>

#include "support/child_process.h"
#include "support/windows_programs.h"

namespace {

constexpr int kSetupFailed = 126;

// Runs in the forked child and never returns. The copies dup2 makes are not close-on-exec, so they
// outlive execv while the pipe ends they came from are closed by it.
[[noreturn]] void startChild(const ProgramRun& run, int inputFd, int out, int err) {
    if (inputFd >= 0) ::dup2(inputFd, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // Entered before root is dropped, so a directory closed to the unprivileged user still works.
    if (!run.workingDirectory.empty() && ::chdir(run.workingDirectory.c_str()) != 0)
        ::_exit(kSetupFailed);
    if (run.dropRoot && ::geteuid() == 0) {
        // Groups go first and the user id last: without root the process could no longer change
        // its groups.
        if (::setgroups(0, nullptr) != 0 ||
            ::setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0 ||
            ::setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0) {
            ::_exit(kSetupFailed);
        }
    }
    // Soft and hard limit are both set, so an unprivileged program cannot raise its limit again.
    const rlimit limit{run.fileSizeLimit, run.fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kSetupFailed);
    const std::vector<std::string> line = windows_programs::command(run.argv);
    // These pointers lead into the strings of line, which must stay unchanged until execv; the
    // list ends with a null pointer.
    std::vector<char*> argv;
    for (const auto& argument : line) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(kSetupFailed);
}

// The build tree may lie below a directory that only its owner may enter
// (a clone in a private temporary directory): a program run as an
// unprivileged user is run from a copy that every user may reach.
struct ReachableCopy {
    std::filesystem::path directory;
    // Runs when runInPipeline returns, after the child was waited for, so the copy exists as long
    // as the program runs.
    ~ReachableCopy() {
        std::error_code ignored;
        if (!directory.empty()) std::filesystem::remove_all(directory, ignored);
    }
    // Changes program to the copy's path on success alone. The directory is recorded before
    // copying, so a half-made copy is removed too. mkdtemp makes it for the owner only, hence the
    // chmod.
    bool make(std::string& program) {
        char pattern[] = "/tmp/vanta-program-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) return false;
        directory = pattern;
        const std::filesystem::path copy = directory / std::filesystem::path(program).filename();
        std::error_code error;
        std::filesystem::copy_file(program, copy, error);
        if (error || ::chmod(pattern, 0755) != 0 || ::chmod(copy.c_str(), 0755) != 0) return false;
        program = copy.string();
        return true;
    }
};

}  // namespace

ProgramResult runInPipeline(const ProgramRun& asked) {
    ProgramResult result;
    ProgramRun run = asked;
    ReachableCopy reachable;
    if (run.dropRoot && ::geteuid() == 0 && !run.argv.empty() && !reachable.make(run.argv[0])) {
        result.setupFailure = "cannot copy " + asked.argv[0] + " where every user may run it";
        return result;
    }
    int out[2];
    int err[2];
    int in[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        result.setupFailure = "no pipes";
        return result;
    }
    int inputFd = -1;
    if (!run.inputFile.empty()) {
        inputFd = ::open(run.inputFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (inputFd < 0) {
            result.setupFailure = "cannot open " + run.inputFile;
            return result;
        }
    } else if (run.inputWriter) {
        if (::pipe2(in, O_CLOEXEC) != 0) {
            result.setupFailure = "no input pipe";
            return result;
        }
        inputFd = in[0];
    } else {
        inputFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
    int outputFd = out[1];
    // The pipe stays in place but unused: its write ends close at exec and in the parent, so the
    // loop below simply reads end-of-file.
    if (run.discardOutput) outputFd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (run.outputReaderGone) {
        ::close(out[0]);
        out[0] = -1;
    }

    const pid_t pid = ::fork();
    if (pid == 0) startChild(run, inputFd, outputFd, err[1]);
    ::close(out[1]);
    ::close(err[1]);
    if (run.discardOutput) ::close(outputFd);
    // If the parent kept the read end, the writer's write would not fail once the program stops
    // reading.
    if (inputFd >= 0) ::close(inputFd);
    std::thread writer;
    if (run.inputWriter) {
        // A program that stops reading early must fail the writer's write, not end the test.
        ::signal(SIGPIPE, SIG_IGN);
        // A separate thread, because a program blocked on full output pipes stops reading its
        // input. Closing in[1] gives the program its end-of-file.
        writer = std::thread([&] {
            run.inputWriter(in[1]);
            ::close(in[1]);
        });
    }

    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    // poll skips negative descriptors, so a closed stream keeps its slot and only this count
    // drops.
    int open = out[0] < 0 ? 1 : 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // Not just POLLIN: a hang-up without data must reach read too, whose 0 closes the
            // stream.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // With the program gone, a writer still busy gets a failed write, so the join comes after the
    // wait.
    if (writer.joinable()) writer.join();
    // For example, a program ended by SIGKILL (9) gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.peakKilobytes = usage.ru_maxrss;
    if (result.status == kSetupFailed)
        result.setupFailure = "the program could not be started as asked";
    return result;
}
