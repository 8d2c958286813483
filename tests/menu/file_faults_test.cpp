// Failures of the disk and of permissions while the door menu file is saved,
// converted or backed up. Each runs in a child process: under a file size
// limit for a full disk, and without root for permissions, because root may
// write whatever the permission bits say.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "dos/dos_error.h"
#include "dos/file_ops.h"
#include "menu/door_menu_file.h"
#include "menu/menu_directory.h"
#include "support/child_process.h"
#include "support/door_lines.h"

namespace {

using FileFaults = MenuDirectory;

const std::string kOldMenu = linesOf({currentLine("Old door one"), currentLine("Old door two")});

// The fields of one door come to 41 + 23 + 1 + 1 + 1 + 8 = 75 characters, so fifty doors are 3750,
// far over the 1000 bytes that kFullDisk allows a file.
DoorTable manyDoors() {
    DoorTable table;
    for (int n = 1; n <= 50; ++n)
        table.append({pad("New door", 41), pad("", 23), "1", " ", " ", pad("", 8)});
    return table;
}

std::string statusText(const MenuFileStatus& status) {
    return std::to_string(status.error) + ": " + status.reason;
}

std::string errorText(std::int16_t error, const char* doing) {
    return std::to_string(error) + ": " + doing + " vanta.cfg: " + dos::errorName(error);
}

// The first value says whether the child drops root, the second limits the size of a file in
// bytes. The permission tests leave the size unlimited, so that only a permission can fail there.
const ChildSetup kFullDisk{false, 1000};
const ChildSetup kNotRoot{true, RLIM_INFINITY};

TEST_F(FileFaults, SavingOnAFullDiskKeepsTheOldFileWhole) {
    writeFile("vanta.cfg", kOldMenu);
    // The lambda runs in the child and its string comes back as outcome.output. The limit ends
    // with the child, so the parent can read the files freely afterwards.
    const ChildOutcome outcome =
        runInChild(kFullDisk, [] { return statusText(saveDoorMenu(manyDoors())); });
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output, "39: Cannot write vanta.cfg: Disk full");
    // The old bytes must survive a save that fails part way, so they may not be overwritten before
    // the new text is complete. The list of names shows that no unfinished file stays behind.
    EXPECT_EQ(readFile("vanta.cfg"), kOldMenu);
    EXPECT_EQ(names(), std::set<std::string>{"vanta.cfg"});
}

TEST_F(FileFaults, SavingANewFileOnAFullDiskLeavesNoFile) {
    const ChildOutcome outcome =
        runInChild(kFullDisk, [] { return statusText(saveDoorMenu(manyDoors())); });
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output, "39: Cannot write vanta.cfg: Disk full");
    EXPECT_TRUE(names().empty());
}

TEST_F(FileFaults, ConvertingOnAFullDiskKeepsTheOlderFileAndTheTable) {
    std::vector<std::string> lines(30, olderLine("Old door"));
    writeFile("vanta.cfg", linesOf(lines));
    const ChildOutcome outcome = runInChild(kFullDisk, [] {
        DoorTable table;
        const MenuFileStatus status = convertOlderDoorMenu(table);
        return statusText(status) + " / " + std::to_string(table.count());
    });
    EXPECT_CHILD_FINISHED(outcome);
    // The table lives in the child, so its count travels back in the text. 0 means that the doors
    // were not handed over once the write had failed.
    EXPECT_EQ(outcome.output, "39: Cannot write vanta.cfg: Disk full / 0");
    EXPECT_EQ(readFile("vanta.cfg"), linesOf(lines));
    EXPECT_EQ(names(), std::set<std::string>{"vanta.cfg"});
}

TEST_F(FileFaults, SavingInADirectoryWithoutWriteRightKeepsTheOldFile) {
    writeFile("vanta.cfg", kOldMenu);
    ASSERT_EQ(::chmod("vanta.cfg", 0666), 0);
    // The file itself may be written by everyone, so the refusal comes from the directory: saving
    // needs the right to make or replace an entry there. The mode is set back before the checks,
    // so the scratch directory can be removed even when one fails.
    ASSERT_EQ(::chmod(root.c_str(), 0555), 0);
    const ChildOutcome outcome = runInChild(kNotRoot, [] {
        DoorTable table;
        return statusText(saveDoorMenu(manyDoors())) + " / " +
               statusText(convertOlderDoorMenu(table));
    });
    ::chmod(root.c_str(), 0777);
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output, errorText(dos::kAccessDenied, "Cannot write") + " / " +
                                  errorText(dos::kAccessDenied, "Cannot write"));
    EXPECT_EQ(readFile("vanta.cfg"), kOldMenu);
    EXPECT_EQ(names(), std::set<std::string>{"vanta.cfg"});
}

TEST_F(FileFaults, AReadOnlyMenuFileIsNotReplaced) {
    writeFile("vanta.cfg", kOldMenu);
    // The directory stays writable, and a rename over the file asks only for that right. The save
    // therefore has to respect the mode of the file itself.
    ASSERT_EQ(::chmod("vanta.cfg", 0444), 0);
    const ChildOutcome outcome =
        runInChild(kNotRoot, [] { return statusText(saveDoorMenu(manyDoors())); });
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output, errorText(dos::kAccessDenied, "Cannot write"));
    EXPECT_EQ(readFile("vanta.cfg"), kOldMenu);
    EXPECT_EQ(names(), std::set<std::string>{"vanta.cfg"});
}

TEST_F(FileFaults, AnUnreadableMenuFileIsReportedAndTheTableKept) {
    writeFile("vanta.cfg", kOldMenu);
    ASSERT_EQ(::chmod("vanta.cfg", 0), 0);
    const ChildOutcome outcome = runInChild(kNotRoot, [] {
        DoorTable table;
        table.append({"Kept", "", "", "", "", ""});
        const std::string loaded = statusText(loadDoorMenu(table));
        // fileExists gives 0 for a file that is there but cannot be read, so loading must still
        // report the access error and not a missing menu.
        return std::to_string(dos::fileExists("vanta.cfg")) + " / " + loaded + " / " +
               std::to_string(table.count());
    });
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output, "0 / " + errorText(dos::kAccessDenied, "Cannot read") + " / 1");
}

TEST_F(FileFaults, SomethingThatIsNoPlainFileIsNotReplaced) {
    // Opening a pipe for writing normally waits for a reader, so a save that simply opened
    // vanta.cfg through the link could hang here.
    ASSERT_EQ(::mkfifo("pipe.cfg", 0666), 0);
    std::filesystem::create_symlink("pipe.cfg", "vanta.cfg");
    dos::forgetListings();
    const MenuFileStatus status = saveDoorMenu(manyDoors());
    EXPECT_EQ(statusText(status), errorText(dos::kPathFileAccess, "Cannot write"));
    EXPECT_TRUE(std::filesystem::is_fifo("pipe.cfg"));
    EXPECT_EQ(names(), (std::set<std::string>{"pipe.cfg", "vanta.cfg"}));
}

TEST_F(FileFaults, ACopyOntoAReadOnlyFileFailsWithAccessDenied) {
    writeFile("vanta.cfg", kOldMenu);
    writeFile("vanta.bak", "old backup");
    ASSERT_EQ(::chmod("vanta.bak", 0444), 0);
    const ChildOutcome outcome = runInChild(kNotRoot, [] {
        // On Linux this directory lists the open descriptors of the process. The iterator's own
        // descriptor is counted both times and cancels out.
        const auto openFiles = [] {
            return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
        };
        const auto before = openFiles();
        // A copy that left the result unset would show up as -7.
        std::int16_t result = -7;
        dos::copyWithDate("vanta.cfg", "vanta.bak", result);
        // The source was closed again.
        return std::to_string(result) + (openFiles() == before ? " / closed" : " / left open");
    });
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output, "5 / closed");
    EXPECT_EQ(readFile("vanta.bak"), "old backup");
    EXPECT_EQ(readFile("vanta.cfg"), kOldMenu);
}

TEST_F(FileFaults, ACopyIntoADirectoryWithoutWriteRightCreatesNothing) {
    writeFile("vanta.cfg", kOldMenu);
    ASSERT_EQ(::chmod(root.c_str(), 0555), 0);
    const ChildOutcome outcome = runInChild(kNotRoot, [] {
        std::int16_t result = -7;
        dos::copyWithDate("vanta.cfg", "vanta.bak", result);
        return std::to_string(result);
    });
    ::chmod(root.c_str(), 0777);
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output, "5");
    EXPECT_EQ(names(), std::set<std::string>{"vanta.cfg"});
}

TEST_F(FileFaults, ACopyOnAFullDiskLeavesTheOldBackupWhole) {
    std::string source(5000, 's');
    // The letters repeat every 26 bytes: byte 25 is z and byte 26 is a again. With 5000 bytes
    // against a limit of 3000, the copy fails after part of the data could have been written.
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>('a' + i % 26);
    writeFile("vanta.cfg", source);
    writeFile("vanta.bak", "old backup");
    const ChildOutcome outcome = runInChild({false, 3000}, [] {
        std::int16_t result = -7;
        dos::copyWithDate("vanta.cfg", "vanta.bak", result);
        return std::to_string(result);
    });
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output, std::to_string(dos::kDiskFull));
    // The backup may not be cut short before the new copy is complete, or these ten bytes would be
    // lost.
    EXPECT_EQ(readFile("vanta.bak"), "old backup");
    EXPECT_EQ(names(), (std::set<std::string>{"vanta.cfg", "vanta.bak"}));
}

TEST_F(FileFaults, ACopyOntoADeviceIsRefused) {
    // Writing to /dev/full fails with "no space left". The result expected below is access denied,
    // which shows that the device is refused for what it is and not because a write failed.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "this machine has no /dev/full";
    writeFile("vanta.cfg", kOldMenu);
    std::filesystem::create_symlink("/dev/full", "vanta.bak");
    dos::forgetListings();
    std::int16_t result = -7;
    dos::copyWithDate("vanta.cfg", "vanta.bak", result);
    EXPECT_EQ(result, dos::kAccessDenied);
    EXPECT_EQ(readFile("vanta.cfg"), kOldMenu);
    EXPECT_EQ(names(), (std::set<std::string>{"vanta.cfg", "vanta.bak"}));
}

}  // namespace
