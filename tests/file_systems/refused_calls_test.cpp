// The programs on a file system that keeps no modes, owners, locks or dates,
// as FAT or an SMB share: the calls that only carry those may be refused,
// and the work goes on; the calls that keep the data must succeed, and a
// real failure is reported with the system's own reason. A preloaded library
// refuses each call in turn with each error, so that this runs everywhere.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "file_systems/bbs_directory.h"
#include "support/pty_terminal.h"

namespace fs = std::filesystem;

namespace {

inline constexpr int kNotSaved = 3;

struct Error {
    int value;
    const char* name;  // as the programs report it
};

// ENOTSUP is EOPNOTSUPP on Linux: one row stands for both.
const Error kErrors[] = {
    {ENOSYS, "Function not implemented"}, {EOPNOTSUPP, "Operation not supported"},
    {EPERM, "Permission denied"},         {EINVAL, "Invalid argument"},
    {ENOLCK, "No locks available"},       {EIO, "Device I/O error"},
};

// Whether the work goes on when the file system refuses `call` with `error`:
// a call that only carries a mode, an owner, a lock, a date or a directory
// flush may be unsupported or not permitted there; the flush of the file's
// own data may not.
bool goesOn(const std::string& call, int error) {
    if (call == "fsync-file" || error == EIO) return false;
    if (error == ENOSYS || error == EOPNOTSUPP || error == EPERM) return true;
    if (error == EINVAL) return call == "fsync-directory" || call == "fchown";
    return error == ENOLCK && call == "flock";
}

// The environment that makes a program refuse the call.
std::vector<std::pair<std::string, std::string>> refusing(const std::string& call, int error,
                                                          const fs::path& log) {
    std::string asan = "verify_asan_link_order=0";
    if (const char* before = std::getenv("ASAN_OPTIONS")) asan = std::string(before) + ":" + asan;
    return {{"LD_PRELOAD", VANTA_REFUSING_CALLS},
            {"VANTA_REFUSE", call + ":" + std::to_string(error)},
            {"VANTA_REFUSE_LOG", log.string()},
            {"ASAN_OPTIONS", asan}};
}

// Sets the environment for the programs this test starts, and takes it back.
struct Environment {
    explicit Environment(const std::vector<std::pair<std::string, std::string>>& settings) {
        for (const auto& [name, value] : settings) {
            const char* before = std::getenv(name.c_str());
            saved.push_back({name, before ? std::optional<std::string>(before) : std::nullopt});
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

struct RefusedCalls : ::testing::Test {
    ScratchDir scratch{ScratchDir::Access::Owner, ScratchDir::Place::Elsewhere};
    const fs::path directory = scratch.path();
    const fs::path log = directory / "refusals.log";

    // Whether the program made the call and had it refused.
    bool refusalLogged(const std::string& call, int error) const {
        const std::string logged = scratch::readFile(log);
        fs::remove(log);
        return logged.find(call + " " + std::to_string(error) + "\n") != std::string::npos;
    }
};

TEST_F(RefusedCalls, TheBulletinIsReplacedWholeOrNotAtAllWithTheTrueReason) {
    const ProgramRun run = bulletinRunIn(directory);
    const std::string old = "the bulletin of last night";
    scratch::writeFile(directory / "gen/blt9", old);
    // The bulletin as a file system that keeps everything gets it.
    ASSERT_EQ(runInPipeline(run).status, 0);
    const std::string fresh = scratch::readFile(directory / "gen/blt9");
    ASSERT_NE(fresh, old);

    for (const std::string call : {"fchmod", "fchown", "flock", "fsync-file", "fsync-directory"}) {
        for (const Error& error : kErrors) {
            SCOPED_TRACE(call + " refused with " + error.name);
            scratch::writeFile(directory / "gen/blt9", old);
            ProgramResult result;
            {
                const Environment refusal(refusing(call, error.value, log));
                result = runInPipeline(run);
            }
            ASSERT_EQ(result.setupFailure, "");
            EXPECT_TRUE(refusalLogged(call, error.value)) << "the call was not made";
            const std::string now = scratch::readFile(directory / "gen/blt9");
            if (goesOn(call, error.value)) {
                EXPECT_EQ(result.status, 0) << result.err;
                EXPECT_EQ(result.err, "");
                EXPECT_EQ(now, fresh);
            } else {
                EXPECT_EQ(result.status, 255);
                EXPECT_EQ(result.err, std::string("vantablt: ") + error.name + ": gen/blt9\n");
                // Only a failed flush of the directory comes after the rename.
                EXPECT_EQ(now, call == "fsync-directory" ? fresh : old);
            }
            std::set<std::string> left;
            for (const auto& entry : fs::directory_iterator(directory / "gen")) {
                left.insert(entry.path().filename().string());
            }
            EXPECT_EQ(left, std::set<std::string>{"blt9"}) << "a temporary file was left";
        }
    }
}

TEST_F(RefusedCalls, TheBackupIsMadeWholeOrTheEditorSaysWhyAndAsks) {
    const timespec date{946'684'800, 0};  // 2000-01-01, a whole second as FAT keeps them
    for (const std::string call :
         {"fchmod", "fchown", "flock", "futimens", "fsync-file", "fsync-directory"}) {
        for (const Error& error : kErrors) {
            SCOPED_TRACE(call + " refused with " + error.name);
            scratch::writeFile(directory / "vanta.cfg", kMenu);
            const timespec times[2] = {date, date};
            ASSERT_EQ(::utimensat(AT_FDCWD, (directory / "vanta.cfg").c_str(), times, 0), 0);
            fs::remove(directory / "vanta.bak");
            PtyOptions options;
            options.argv = {kEditor};
            options.workingDirectory = directory.string();
            options.environment = refusing(call, error.value, log);
            PtyTerminal terminal(options);
            ASSERT_TRUE(terminal.started());
            if (goesOn(call, error.value)) {
                ASSERT_TRUE(terminal.waitForText("for More ?")) << terminal.screenText();
                terminal.sendKeys("q\rn\r");
                EXPECT_EQ(terminal.waitForExit().value_or(-1), 0);
                EXPECT_EQ(scratch::readFile(directory / "vanta.bak"), kMenu);
                struct stat backup {};
                ASSERT_EQ(::stat((directory / "vanta.bak").c_str(), &backup), 0);
                // The date is kept unless the file system refused to keep it.
                if (call != "futimens") {
                    EXPECT_EQ(backup.st_mtim.tv_sec, date.tv_sec);
                }
            } else {
                ASSERT_TRUE(terminal.waitForTextAt(
                    1, 1, std::string("Cannot write vanta.bak: ") + error.name))
                    << terminal.screenText();
                ASSERT_TRUE(terminal.waitForText("Go on without a backup (y/N) ? "))
                    << terminal.screenText();
                terminal.sendKeys("\r");
                EXPECT_EQ(terminal.waitForExit().value_or(-1), kNotSaved);
                if (call == "fsync-directory") {
                    EXPECT_EQ(scratch::readFile(directory / "vanta.bak"), kMenu);
                } else {
                    EXPECT_FALSE(fs::exists(directory / "vanta.bak"));
                }
            }
            EXPECT_TRUE(refusalLogged(call, error.value)) << "the call was not made";
            EXPECT_EQ(scratch::readFile(directory / "vanta.cfg"), kMenu);
        }
    }
}

}  // namespace
