// The link rule and the opening of regular files, in a directory that other
// users may write. Links owned by other users can only be made by root, so
// these tests need root; the running user is root itself or, in a child, an
// ordinary user.

#include "dos/file_opening.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/dos_error.h"
#include "dos/file_replacement.h"
#include "dos/posix/link_rule.h"
#include "shared_directory.h"
#include "support/child_process.h"

namespace fs = std::filesystem;

namespace {

inline constexpr uid_t kRoot = 0;
inline constexpr uid_t kSysop = kUnprivilegedId;      // the ordinary user a child runs as
inline constexpr uid_t kOther = kUnprivilegedId - 1;  // another local user, e.g. the BBS's

// Files and links of a given owner.
struct OwnedFiles : SharedDirectory {
    static void writeOwned(const std::string& name, const std::string& bytes, uid_t owner,
                           mode_t mode = 0644) {
        write(name, bytes, mode);
        ASSERT_EQ(::chown(name.c_str(), owner, owner), 0);
    }
    static void link(const std::string& target, const std::string& name, uid_t owner) {
        ASSERT_EQ(::symlink(target.c_str(), name.c_str()), 0);
        ASSERT_EQ(::lchown(name.c_str(), owner, owner), 0);
    }
};

#define REQUIRE_ROOT() \
    if (::geteuid() != 0) GTEST_SKIP() << "links of other users need root to make"

// Opens a file as the given user: root in this process, anyone else in a child.
std::string openAs(uid_t runner, const std::string& path) {
    const auto work = [path] {
        const dos::OpenedFile opened = dos::openRegularFile(path);
        if (opened.error) return std::string(dos::errorName(opened.error));
        char byte = 0;
        return ::read(opened.fd.get(), &byte, 1) == 1 ? std::string("read ") + byte
                                                      : std::string("empty");
    };
    if (runner == kRoot) return work();
    const ChildOutcome outcome = runInChild({true, RLIM_INFINITY}, work);
    if (!outcome.finished) return "child: " + outcome.failure + outcome.skipReason;
    return outcome.output;
}

TEST_F(OwnedFiles, ALinkIsFollowedOnlyWhenItsOwnerIsTrusted) {
    REQUIRE_ROOT();
    struct Case {
        const char* what;
        uid_t runner;
        uid_t linkOwner;
        uid_t targetOwner;
        const char* outcome;
    };
    const Case cases[] = {
        {"root follows root's own link", kRoot, kRoot, kOther, "read t"},
        // Owning what a link leads to does not make the way there the owner's.
        {"root refuses a link to the link owner's own file", kRoot, kOther, kOther,
         "Untrusted symbolic link"},
        {"root refuses another user's link to root's file", kRoot, kOther, kRoot,
         "Untrusted symbolic link"},
        {"root refuses another user's link to a third user's file", kRoot, kOther, kSysop,
         "Untrusted symbolic link"},
        {"a user follows their own link to root's file", kSysop, kSysop, kRoot, "read t"},
        {"a user follows root's link", kSysop, kRoot, kOther, "read t"},
        {"a user refuses another user's link to root's file", kSysop, kOther, kRoot,
         "Untrusted symbolic link"},
        {"a user refuses another user's link to that user's own file", kSysop, kOther, kOther,
         "Untrusted symbolic link"},
    };
    for (const Case& c : cases) {
        writeOwned("target", "t", c.targetOwner, 0644);
        link("target", "vanta.cfg", c.linkOwner);
        EXPECT_EQ(openAs(c.runner, "vanta.cfg"), c.outcome) << c.what;
        fs::remove("vanta.cfg");
        fs::remove("target");
    }
}

TEST_F(OwnedFiles, EveryLinkOfAChainAndOfTheDirectoriesOnTheWayIsChecked) {
    REQUIRE_ROOT();
    fs::create_directory("secret");
    writeOwned("secret/001.lst", "s", kRoot, 0600);
    fs::create_directory("mine");
    writeOwned("mine/001.lst", "m", kOther);
    ASSERT_EQ(::chown("mine", kOther, kOther), 0);

    // Another user's link to a directory of root's, with root's file inside.
    link("secret", "ppe", kOther);
    EXPECT_EQ(openAs(kRoot, "ppe/001.lst"), "Untrusted symbolic link");
    // Nor is the same user's link to their own directory.
    link("mine", "gen", kOther);
    EXPECT_EQ(openAs(kRoot, "gen/001.lst"), "Untrusted symbolic link");
    // A trusted link to an untrusted one does not launder it.
    link("ppe/001.lst", "hop", kRoot);
    EXPECT_EQ(openAs(kRoot, "hop"), "Untrusted symbolic link");
    link("hop", "hop2", kOther);
    EXPECT_EQ(openAs(kRoot, "hop2"), "Untrusted symbolic link");
    // A loop of links ends.
    link("loop2", "loop1", kRoot);
    link("loop1", "loop2", kRoot);
    EXPECT_EQ(openAs(kRoot, "loop1"), "Path not found");
}

// The BBS's user owns a note in a directory of root's that it cannot enter,
// and links vanta.cfg to it: owning the note must not let the link reach it.
TEST_F(OwnedFiles, ALinkNeverReachesWhatItsOwnerCannot) {
    REQUIRE_ROOT();
    fs::create_directory("private");
    ASSERT_EQ(::chmod("private", 0700), 0);
    writeOwned("private/note", "n", kOther, 0600);
    link(fs::absolute("private/note").string(), "vanta.cfg", kOther);
    EXPECT_EQ(openAs(kRoot, "vanta.cfg"), "Untrusted symbolic link");
    EXPECT_EQ(dos::replaceFile("vanta.cfg", "replaced by root"), dos::kUntrustedLink);
    EXPECT_EQ(read("private/note"), "n");
    // Root's own link and the running user's are followed as before.
    fs::remove("vanta.cfg");
    link(fs::absolute("private/note").string(), "vanta.cfg", kRoot);
    EXPECT_EQ(openAs(kRoot, "vanta.cfg"), "read n");
}

// Where the kernel lets anyone hard-link anyone's file, a link in the BBS's
// directory to root's file must not be read or replaced by root as if the
// BBS's user had put that file there.
TEST_F(OwnedFiles, RootUsesAHardLinkOnlyWhereItsMakerCouldHaveMadeIt) {
    REQUIRE_ROOT();
    fs::create_directory("bbs");
    ASSERT_EQ(::chown("bbs", kOther, kOther), 0);
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;
        const char* outcome;
    };
    const Case cases[] = {
        {"root's secret", kRoot, 0600, "Untrusted hard link"},
        {"root's set-user-ID program", kRoot, 04755, "Untrusted hard link"},
        {"a third user's file", kSysop, 0644, "Untrusted hard link"},
        {"a file everyone may write", kSysop, 0666, "read t"},
        {"a set-group-ID program everyone may write", kSysop, 02777, "Untrusted hard link"},
        {"the directory owner's own file", kOther, 0600, "read t"},
    };
    for (const Case& c : cases) {
        writeOwned("elsewhere", "t", c.owner, c.mode);
        ASSERT_EQ(::chmod("elsewhere", c.mode), 0);
        ASSERT_EQ(::link("elsewhere", "bbs/vanta.cfg"), 0);
        EXPECT_EQ(openAs(kRoot, "bbs/vanta.cfg"), c.outcome) << c.what;
        const std::int16_t replaced = dos::replaceFile("bbs/vanta.cfg", "by root");
        if (std::string(c.outcome) == "read t") {
            EXPECT_EQ(replaced, 0) << c.what;
        } else {
            EXPECT_EQ(replaced, dos::kUntrustedHardLink) << c.what;
            EXPECT_EQ(read("bbs/vanta.cfg"), "t") << c.what;
        }
        EXPECT_EQ(read("elsewhere"), "t") << c.what;
        fs::remove("bbs/vanta.cfg");
        fs::remove("elsewhere");
    }
    // A user who is not root is held by the permission bits alone.
    writeOwned("elsewhere", "t", kRoot, 0644);
    ASSERT_EQ(::link("elsewhere", "bbs/vanta.cfg"), 0);
    EXPECT_EQ(openAs(kSysop, "bbs/vanta.cfg"), "read t");
}

TEST_F(OwnedFiles, OnlyRegularFilesAreOpenedAndNothingBlocks) {
    ASSERT_EQ(::mkfifo("fifo", 0666), 0);
    fs::create_directory("directory");
    fs::create_symlink("/dev/zero", "zero");
    fs::create_symlink("/dev/null", "null");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s/socket", root.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    for (const char* name : {"fifo", "directory", "zero", "null", "socket"}) {
        const dos::OpenedFile opened = dos::openRegularFile(name);
        EXPECT_EQ(opened.error, dos::kPathFileAccess) << name;
        EXPECT_FALSE(opened.fd.valid()) << name;
        EXPECT_EQ(dos::problemOf(opened.error), dos::FileProblem::NotRegular) << name;
    }
    ::close(listener);
    EXPECT_EQ(dos::problemOf(dos::openRegularFile("missing").error), dos::FileProblem::Missing);
    EXPECT_EQ(dos::problemOf(dos::openRegularFile("nodir/missing").error),
              dos::FileProblem::Missing);
}

TEST_F(OwnedFiles, AnUnreadableFileIsAPermissionProblem) {
    writeOwned("vanta.cfg", "x", ::geteuid(), 0000);
    const ChildOutcome outcome = runInChild({true, RLIM_INFINITY}, [] {
        return std::to_string(
            static_cast<int>(dos::problemOf(dos::openRegularFile("vanta.cfg").error)));
    });
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output, std::to_string(static_cast<int>(dos::FileProblem::Permission)));
}

TEST_F(OwnedFiles, TheIdentityTellsAReplacementAndAChangeInPlace) {
    writeOwned("vanta.cfg", "first", ::geteuid());
    const dos::FileIdentity before = dos::identityOf(dos::openRegularFile("vanta.cfg").info);
    EXPECT_TRUE(before == dos::identityOf(dos::openRegularFile("vanta.cfg").info));

    // Same size, a modification time that differs only in nanoseconds.
    const timespec times[2] = {
        {0, UTIME_OMIT}, {before.modified.seconds, (before.modified.nanoseconds + 1) % 1000000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, "vanta.cfg", times, 0), 0);
    EXPECT_FALSE(before == dos::identityOf(dos::openRegularFile("vanta.cfg").info));

    ASSERT_EQ(dos::replaceFile("vanta.cfg", "first"), 0);
    const dos::FileIdentity replaced = dos::identityOf(dos::openRegularFile("vanta.cfg").info);
    EXPECT_NE(replaced.file, before.file);
}

}  // namespace
