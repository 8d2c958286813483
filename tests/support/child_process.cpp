/*
 * Forks a child that sets itself up, runs the work and sends its string back through a pipe, while
 * the parent collects the bytes and then waits for the exit status. That status decides what the
 * bytes mean: with 0 they are the work's result, with kSkipStatus the reason why the setup failed.
 * Any other ending is described in failure.
 */
#include "support/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

inline constexpr int kSkipStatus = 77;

void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One write may take only part of the bytes, so the rest is offered again from where it
        // stopped.
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0) return;
        done += static_cast<std::size_t>(put);
    }
}

// The child's side: sets itself up, runs the work and reports through the pipe.
[[noreturn]] void runChild(int fd, const ChildSetup& setup,
                           const std::function<std::string()>& work) {
    if (setup.dropRoot && ::geteuid() == 0) {
        const gid_t gid = kUnprivilegedId;
        const uid_t uid = kUnprivilegedId;
        // The order matters: once the user id is given up, the process may no longer change its
        // groups.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0 || ::geteuid() == 0) {
            writeAll(fd, std::string("cannot drop root to uid 65534: ") + std::strerror(errno));
            ::_exit(kSkipStatus);
        }
    }
    // The limit applies to files, not to the pipe, so the report still reaches the parent.
    if (setup.fileSizeLimit != RLIM_INFINITY) {
        const rlimit limit{setup.fileSizeLimit, setup.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            writeAll(fd, std::string("cannot set a file size limit: ") + std::strerror(errno));
            ::_exit(kSkipStatus);
        }
    }
    writeAll(fd, work());
    ::_exit(0);
}

}  // namespace

ChildOutcome runInChild(const ChildSetup& setup, const std::function<std::string()>& work) {
    ChildOutcome outcome;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        outcome.failure = "no pipe";
        return outcome;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        runChild(pipeEnds[1], setup, work);
    }
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        outcome.failure = "cannot fork";
        return outcome;
    }
    char buffer[4096];
    // Reads to the end before waiting: a child with more output than the pipe holds would block,
    // and both would wait forever. The end comes only because the parent has closed its own write
    // end.
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        outcome.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        outcome.finished = true;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == kSkipStatus) {
        outcome.skipReason = outcome.output;
    } else if (WIFSIGNALED(status)) {
        outcome.failure = std::string("child ended by signal ") + std::to_string(WTERMSIG(status));
    } else {
        outcome.failure = "child exited with status " + std::to_string(WEXITSTATUS(status));
    }
    return outcome;
}
