// The programs on a real FAT file system, mounted through FUSE (Debian's
// fusefat), as a partition or an image shared with DOS: no modes, no owners,
// no locks, dates to two seconds. Where the machine has no /dev/fuse or the
// tools, the test says so and is skipped.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "file_systems/bbs_directory.h"
#include "support/pty_terminal.h"

namespace fs = std::filesystem;

namespace {

// The path of a tool, searched where Debian puts it; empty when it is missing.
std::string toolPath(const std::string& name) {
    for (const char* directory : {"/usr/bin", "/usr/sbin", "/bin", "/sbin"}) {
        const fs::path path = fs::path(directory) / name;
        if (::access(path.c_str(), X_OK) == 0) return path.string();
    }
    return "";
}

// Runs a tool to its end, its output kept away from the test's; its status.
int runTool(const std::vector<std::string>& argv) {
    ProgramRun run;
    run.argv = argv;
    run.discardOutput = true;
    return runInPipeline(run).status;
}

// A FAT image made and mounted for one test, unmounted at the end.
class FatMount {
  public:
    explicit FatMount(const fs::path& under) : image_(under / "fat.img"), point_(under / "mnt") {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            problem_ = "this machine has no /dev/fuse to mount a FAT image with";
            return;
        }
        const std::string mkfs = toolPath("mkfs.fat");
        const std::string fusefat = toolPath("fusefat");
        fusermount_ = toolPath("fusermount");
        if (fusermount_.empty()) fusermount_ = toolPath("fusermount3");
        if (mkfs.empty() || fusefat.empty() || fusermount_.empty()) {
            problem_ = "mkfs.fat, fusefat or fusermount is missing (scripts/setup installs them)";
            return;
        }
        fs::create_directory(point_);
        if (runTool({"/usr/bin/truncate", "-s", "16M", image_.string()}) != 0 ||
            runTool({mkfs, image_.string()}) != 0) {
            problem_ = "the FAT image could not be made";
            return;
        }
        if (runTool({fusefat, "-o", "rw+", image_.string(), point_.string()}) != 0) {
            problem_ = "fusefat could not mount the image here (no FUSE in this container?)";
            return;
        }
        mounted_ = true;
    }
    ~FatMount() {
        if (mounted_) runTool({fusermount_, "-u", point_.string()});
    }
    FatMount(const FatMount&) = delete;
    FatMount& operator=(const FatMount&) = delete;

    const std::string& problem() const { return problem_; }
    const fs::path& point() const { return point_; }

  private:
    fs::path image_;
    fs::path point_;
    std::string fusermount_;
    std::string problem_;
    bool mounted_ = false;
};

std::set<std::string> namesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(FatMount, TheBulletinTheBackupAndASaveWorkAsOnAnyFileSystem) {
    ScratchDir scratch{ScratchDir::Access::Owner, ScratchDir::Place::Elsewhere};
    FatMount fat(scratch.path());
    if (!fat.problem().empty()) GTEST_SKIP() << fat.problem();
    const fs::path bbs = fat.point();
    const std::string& menu = kMenu;

    // The bulletin as a directory of a file system that keeps everything gets it.
    const fs::path plain = scratch.path() / "plain";
    ASSERT_EQ(runInPipeline(bulletinRunIn(plain)).status, 0);
    const std::string expected = scratch::readFile(plain / "gen/blt9");

    const ProgramRun run = bulletinRunIn(bbs);
    for (const char* round : {"a new bulletin", "the bulletin replaced"}) {
        SCOPED_TRACE(round);
        const ProgramResult made = runInPipeline(run);
        EXPECT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(made.err, "");
        EXPECT_EQ(scratch::readFile(bbs / "gen/blt9"), expected);
        EXPECT_EQ(namesIn(bbs / "gen"), std::set<std::string>{"blt9"});
    }

    // The editor makes its backup with vanta.cfg's date, and saves an edit.
    const timespec date{946'684'800, 0};  // 2000-01-01, as FAT keeps it
    const timespec times[2] = {date, date};
    ASSERT_EQ(::utimensat(AT_FDCWD, (bbs / "vanta.cfg").c_str(), times, 0), 0);
    PtyOptions options;
    options.argv = {kEditor};
    options.workingDirectory = bbs.string();
    PtyTerminal terminal(options);
    ASSERT_TRUE(terminal.waitForText("for More ?")) << terminal.screenText();
    EXPECT_EQ(scratch::readFile(bbs / "vanta.bak"), menu);
    struct stat backup {};
    ASSERT_EQ(::stat((bbs / "vanta.bak").c_str(), &backup), 0);
    EXPECT_EQ(backup.st_mtim.tv_sec, date.tv_sec);
    terminal.sendKeys("D\r1\r");
    ASSERT_TRUE(terminal.waitForText("  1- DELETED")) << terminal.screenText();
    terminal.sendKeys("q\r\r");
    EXPECT_EQ(terminal.waitForExit().value_or(-1), 0) << terminal.screenText();
    EXPECT_EQ(scratch::readFile(bbs / "vanta.cfg"), linesOf({currentLine("Usurper")}));
    EXPECT_EQ(namesIn(bbs), (std::set<std::string>{"gen", "ppe", "vanta.bak", "vanta.cfg"}));
}

}  // namespace
