// Whole-file replacement in a directory that other users may write: nothing
// is written through a link or a second hard link, the old file's bits stay,
// and what killed saves left behind is cleared without touching a save that
// still runs.

#include "dos/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "dos/dos_error.h"
#include "shared_directory.h"
#include "support/child_process.h"

namespace fs = std::filesystem;

namespace {

// Calls dos::replaceFile on relative names inside the fixture's scratch directory, which is the
// current directory while a test runs, and then compares the bytes, mode bits, owner and date left
// behind. Most tests also compare names() with an exact set or check the neighbouring names, so a
// stray temporary counts as a failure like a wrong file. Where a link or file of a different user
// is needed, kOther owns it and those checks run only as root.
inline constexpr uid_t kOther = kUnprivilegedId - 1;

// statOf uses lstat, so a link is described itself, not its target. If the call fails the struct
// stays zeroed, and a check for a mode such as 0640 fails instead of reading chance bytes.
struct Replacement : SharedDirectory {
    static struct stat statOf(const std::string& name) {
        struct stat info {};
        ::lstat(name.c_str(), &info);
        return info;
    }
};

TEST_F(Replacement, AnotherUsersLinkIsNeverWrittenThrough) {
    if (::geteuid() != 0) GTEST_SKIP() << "links of other users need root to make";
    fs::create_directory("crond");
    // A link to a file that does not exist yet, and one to root's own file.
    ASSERT_EQ(::symlink("crond/planted", "vanta.bak"), 0);
    ASSERT_EQ(::lchown("vanta.bak", kOther, kOther), 0);
    write("crond/existing", "root's", 0600);
    ASSERT_EQ(::symlink("crond/existing", "blt9"), 0);
    ASSERT_EQ(::lchown("blt9", kOther, kOther), 0);

    EXPECT_EQ(dos::replaceFile("vanta.bak", "planted bytes"), dos::kUntrustedLink);
    EXPECT_EQ(dos::replaceFile("blt9", "planted bytes"), dos::kUntrustedLink);
    // A plain open with O_CREAT would have followed the dangling link and made this file.
    EXPECT_FALSE(fs::exists("crond/planted"));
    EXPECT_EQ(read("crond/existing"), "root's");
    EXPECT_TRUE(fs::is_symlink("vanta.bak"));
    EXPECT_EQ(names(), (std::set<std::string>{"crond", "vanta.bak", "blt9"}));
}

TEST_F(Replacement, ATrustedLinkIsFollowedAndItsTargetReplaced) {
    fs::create_directory("gen");
    write("gen/real", "old", 0640);
    fs::create_symlink("gen/real", "blt9");
    ASSERT_EQ(dos::replaceFile("blt9", "new"), 0);
    // Renaming a new file over blt9 itself would have turned the link into a regular file, so the
    // replacement has to happen at gen/real.
    EXPECT_TRUE(fs::is_symlink("blt9"));
    EXPECT_EQ(read("gen/real"), "new");
    EXPECT_EQ(statOf("gen/real").st_mode & 07777, 0640u);
}

TEST_F(Replacement, ASecondHardLinkKeepsTheOldContents) {
    write("vanta.cfg", "old");
    // Both names now lead to one inode. Writing in place would change elsewhere too; it keeps the
    // old bytes because vanta.cfg gets a new inode.
    ASSERT_EQ(::link("vanta.cfg", "elsewhere"), 0);
    ASSERT_EQ(dos::replaceFile("vanta.cfg", "new"), 0);
    EXPECT_EQ(read("vanta.cfg"), "new");
    EXPECT_EQ(read("elsewhere"), "old");
}

TEST_F(Replacement, PermissionBitsOwnerAndDateComeFromTheRightFile) {
    write("vanta.cfg", "cfg", 0640);
    write("vanta.bak", "old backup", 0604);
    const struct stat cfg = statOf("vanta.cfg");
    const timespec date{1000000000, 123456789};
    const dos::ReplacementModel model{&cfg, &date};

    // An existing backup keeps its own bits; a new one takes vanta.cfg's.
    ASSERT_EQ(dos::replaceFile("vanta.bak", "cfg", model), 0);
    EXPECT_EQ(statOf("vanta.bak").st_mode & 07777, 0604u);
    fs::remove("vanta.bak");
    ::umask(0);
    // With the umask at 0 a default creation would give 0666, so 0640 can only have come from cfg.
    ASSERT_EQ(dos::replaceFile("vanta.bak", "cfg", model), 0);
    ::umask(022);
    const struct stat made = statOf("vanta.bak");
    EXPECT_EQ(made.st_mode & 07777, 0640u);
    EXPECT_EQ(made.st_mtim.tv_sec, date.tv_sec);
    EXPECT_EQ(made.st_mtim.tv_nsec, date.tv_nsec);

    // Without a model, a new file is made as any new file: 0666 less the umask.
    const mode_t previousMask = ::umask(027);
    ASSERT_EQ(dos::replaceFile("blt9", "bulletin"), 0);
    ::umask(previousMask);
    EXPECT_EQ(statOf("blt9").st_mode & 07777, 0640u);

    if (::geteuid() == 0) {
        // Root keeps the BBS user's file the BBS user's.
        ASSERT_EQ(::chown("vanta.cfg", kOther, kOther), 0);
        // A file newly made by root starts out as root's, so owner and group have to be carried
        // over from the old file.
        ASSERT_EQ(dos::replaceFile("vanta.cfg", "by root"), 0);
        EXPECT_EQ(statOf("vanta.cfg").st_uid, kOther);
        EXPECT_EQ(statOf("vanta.cfg").st_gid, kOther);
    }
}

TEST_F(Replacement, WhatIsNoRegularFileIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo("blt9", 0666), 0);
    fs::create_directory("adir");
    fs::create_symlink("/dev/null", "null");
    // A blocking open of a named pipe can wait for the other end, so a save must not start with
    // one. The link null is the test's own and is refused for the device behind it.
    for (const char* name : {"blt9", "adir", "null"}) {
        EXPECT_EQ(dos::replaceFile(name, "text"), dos::kPathFileAccess) << name;
    }
    EXPECT_TRUE(fs::is_fifo("blt9"));
    EXPECT_EQ(names(), (std::set<std::string>{"blt9", "adir", "null"}));
    EXPECT_EQ(dos::replaceFile("nodir/blt9", "text"), dos::kPathNotFound);
}

TEST_F(Replacement, LeftTemporariesAreRemovedButNotOneStillBeingWritten) {
    write("vanta.cfg", "old");
    write(".vanta.cfg.0.tmp", "killed save");
    write(".vanta.cfg.1.tmp", "running save");
    write(".vanta.cfg.5.tmp", "killed save");
    write(".vanta.bak.2.tmp", "another file's");
    write(".vanta.cfg.note", "not ours");
    // A flock belongs to the open file description, so it also conflicts with a lock tried through
    // another open in this same process. That lets the test itself play the running save.
    const int running = ::open(".vanta.cfg.1.tmp", O_RDONLY);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    ASSERT_EQ(dos::replaceFile("vanta.cfg", "new"), 0);
    EXPECT_EQ(read("vanta.cfg"), "new");
    EXPECT_EQ(read(".vanta.cfg.1.tmp"), "running save");
    EXPECT_EQ(names(), (std::set<std::string>{"vanta.cfg", ".vanta.cfg.1.tmp", ".vanta.bak.2.tmp",
                                              ".vanta.cfg.note"}));

    // While every place is held by a running save, nothing is written.
    std::vector<int> held = {running};
    // Place 1 is still held by running; with these seven the whole range 0 to 7 is taken.
    for (int place : {0, 2, 3, 4, 5, 6, 7}) {
        const std::string name = ".vanta.cfg." + std::to_string(place) + ".tmp";
        write(name, "running save");
        held.push_back(::open(name.c_str(), O_RDONLY));
        ASSERT_EQ(::flock(held.back(), LOCK_EX), 0);
    }
    EXPECT_NE(dos::replaceFile("vanta.cfg", "newer"), 0);
    EXPECT_EQ(read("vanta.cfg"), "new");
    // Closing the descriptors drops the locks, which turns all eight files into leftovers that the
    // next save clears.
    for (int fd : held) ::close(fd);
    EXPECT_EQ(dos::replaceFile("vanta.cfg", "newer"), 0);
    EXPECT_EQ(names(), (std::set<std::string>{"vanta.cfg", ".vanta.bak.2.tmp", ".vanta.cfg.note"}));
}

// A save that holds the first place does not stop a second save: it takes
// the next place, and the refusal when none is left says why.
TEST_F(Replacement, OverlappingSavesTakeTheNextPlaceAndARefusalNamesItsCause) {
    write("vanta.cfg", "old");
    std::vector<int> held;
    const auto hold = [&](int place) {
        const std::string name = ".vanta.cfg." + std::to_string(place) + ".tmp";
        write(name, "running save");
        held.push_back(::open(name.c_str(), O_RDONLY));
        ASSERT_EQ(::flock(held.back(), LOCK_EX), 0);
    };
    hold(0);
    ASSERT_EQ(dos::replaceFile("vanta.cfg", "new"), 0);
    EXPECT_EQ(read("vanta.cfg"), "new");
    EXPECT_EQ(read(".vanta.cfg.0.tmp"), "running save");
    for (int place = 1; place < 8; ++place) hold(place);
    const std::int16_t refused = dos::replaceFile("vanta.cfg", "newer");
    EXPECT_EQ(refused, dos::kSaveInProgress);
    EXPECT_STREQ(dos::errorName(refused), "Being saved by another program");
    EXPECT_EQ(read("vanta.cfg"), "new");
    for (int fd : held) ::close(fd);

    // Every place taken by another user's files that we may neither open nor
    // remove, beside a vanta.cfg that we may write.
    if (::geteuid() != 0) return;
    ASSERT_EQ(::chmod("vanta.cfg", 0666), 0);
    for (int place = 0; place < 8; ++place) {
        write(".vanta.cfg." + std::to_string(place) + ".tmp", "another user's", 0600);
    }
    ASSERT_EQ(::chmod(".", 01777), 0);  // sticky: only their owner may remove them
    const ChildOutcome outcome = runInChild({true, RLIM_INFINITY}, [] {
        return std::string(dos::errorName(dos::replaceFile("vanta.cfg", "x")));
    });
    ASSERT_EQ(::chmod(".", 0777), 0);
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output, "Permission denied");
    EXPECT_EQ(read("vanta.cfg"), "new");
}

// Two runs that replace one file at once both succeed, and every version
// that stands is whole: the last rename wins.
TEST_F(Replacement, TwoRunsReplacingOneFileAtOnceBothSucceed) {
    constexpr int kRounds = 150;
    const std::string a(100000, 'a');
    const std::string b(100000, 'b');
    const auto run = [](const std::string& contents) {
        const pid_t child = ::fork();
        if (child == 0) {
            int failures = 0;
            for (int round = 0; round < kRounds; ++round) {
                if (dos::replaceFile("blt9", contents) != 0) ++failures;
            }
            ::_exit(failures > 0 ? 1 : 0);
        }
        return child;
    };
    const pid_t first = run(a);
    const pid_t second = run(b);
    for (const pid_t child : {first, second}) {
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a run saw a failed save";
    }
    const std::string last = read("blt9");
    EXPECT_TRUE(last == a || last == b) << last.size() << " bytes, not one run's whole file";
    EXPECT_EQ(names(), std::set<std::string>{"blt9"});
}

// A bulletin linked to a set-user-ID program, or a backup of a file with such
// bits, must never become a set-user-ID file that root wrote.
TEST_F(Replacement, NoSetUserIdSetGroupIdOrStickyBitIsCarried) {
    for (const mode_t mode : {04755, 02755, 01777, 06711, 07777}) {
        write("blt9", "program");
        ASSERT_EQ(::chmod("blt9", mode), 0);
        const struct stat old = statOf("blt9");
        ASSERT_EQ(dos::replaceFile("blt9", "bulletin"), 0);
        EXPECT_EQ(statOf("blt9").st_mode & 07777, mode & 0777) << std::oct << mode;
        // A new file made like it.
        fs::remove("blt9.bak");
        const dos::ReplacementModel model{&old};
        ASSERT_EQ(dos::replaceFile("blt9.bak", "bulletin", model), 0);
        EXPECT_EQ(statOf("blt9.bak").st_mode & 07777, mode & 0777) << std::oct << mode;
    }
}

TEST_F(Replacement, OnlyTheExpectedVersionIsReplaced) {
    write("vanta.cfg", "read by the editor");
    const std::optional<dos::FileIdentity> asRead =
        dos::identityOf(dos::openRegularFile("vanta.cfg").info);
    // expected points to an optional. An empty one says that no file may be there, while the
    // models above that leave expected unset replace whatever they find.
    const std::optional<dos::FileIdentity> none;
    dos::ReplacementModel model;

    model.expected = &none;  // the editor started without a vanta.cfg
    EXPECT_EQ(dos::replaceFile("vanta.cfg", "mine", model), dos::kFileChanged);
    EXPECT_EQ(read("vanta.cfg"), "read by the editor");

    model.expected = &asRead;
    write(".other", "another editor's");
    ::rename(".other", "vanta.cfg");
    EXPECT_EQ(dos::replaceFile("vanta.cfg", "mine", model), dos::kFileChanged);
    EXPECT_EQ(read("vanta.cfg"), "another editor's");
    EXPECT_EQ(names(), std::set<std::string>{"vanta.cfg"});

    const std::optional<dos::FileIdentity> now = dos::identityAt("vanta.cfg");
    model.expected = &now;
    EXPECT_EQ(dos::replaceFile("vanta.cfg", "mine", model), 0);
    EXPECT_EQ(read("vanta.cfg"), "mine");
    ::unlink("vanta.cfg");
    model.expected = &none;
    EXPECT_EQ(dos::replaceFile("vanta.cfg", "new", model), 0);
}

TEST(TemporaryNames, AreRecognisedByTheirPattern) {
    struct Case {
        const char* name;
        bool temporary;
    };
    // The pattern is a dot, the target's name, a dot, one or more digits and .tmp at the very end.
    // Each false case breaks one part: .vanta.cfg..tmp has no digit, .vanta.cfg.12a.tmp has a
    // letter among them.
    for (const Case c : {Case{".vanta.cfg.123.tmp", true}, Case{".vanta.cfg.0.tmp", true},
                         Case{".vanta.cfg..tmp", false}, Case{".vanta.cfg.12a.tmp", false},
                         Case{"vanta.cfg.123.tmp", false}, Case{".vanta.cfgx123.tmp", false},
                         Case{".vanta.bak.123.tmp", false}, Case{".vanta.cfg.123.tmpx", false},
                         Case{".vanta.cfg.123", false}}) {
        EXPECT_EQ(dos::isTemporaryNameOf(c.name, "vanta.cfg"), c.temporary) << c.name;
    }
}

}  // namespace
