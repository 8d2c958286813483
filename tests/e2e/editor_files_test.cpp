// The door menu editor in a directory that other programs and users touch:
// another program's change during a session, a backup that cannot be made,
// and a named pipe in place of the door menu file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/door_lines.h"
#include "support/pty_terminal.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Each test lays out vanta.cfg, and where needed vanta.bak, in a scratch directory, starts
// vantaed3 there on a pseudo-terminal and plays the operator by sending keys. Keys are sent after
// the awaited text has appeared, so the editor has reached that question first. The verdict then
// comes from the exit status and from what is left on disk. The two constants here are the
// statuses for a session that ended without its save and for a menu file that was refused.
inline constexpr int kNotSaved = 3;
inline constexpr int kUnusableMenuFile = 2;
// The question is longer than a row: it runs on into the next one.
constexpr char kChangedQuestion[] =
    "vanta.cfg was changed by another program during this session. Replace it with this "
    "session's doors (y/N) ? ";
// The first 80 characters of the question end in "with th", so the next row starts with "is
// session's doors". The test looks for the two pieces separately.
constexpr std::size_t kRowWidth = 80;

// A door in category 1, every other column blank, with its line end.
std::string doorLine(const std::string& description) {
    return currentLine(description) + "\r\n";
}

using scratch::readFile;
using scratch::writeFile;

// True when line input, echo and signal keys are all on again, the modes a shell user needs after
// the editor has gone. A failed tcgetattr counts as not restored.
bool terminalRestored(const PtyTerminal& terminal) {
    termios modes{};
    return ::tcgetattr(terminal.terminalFd(), &modes) == 0 && (modes.c_lflag & ICANON) &&
           (modes.c_lflag & ECHO) && (modes.c_lflag & ISIG);
}

struct EditorFiles : ::testing::Test {
    // The editor runs in the directory; the test stays where it is.
    ScratchDir scratch{ScratchDir::Access::Owner, ScratchDir::Place::Elsewhere};
    // Initialised from scratch, so it must stay declared after it.
    const fs::path directory = scratch.path();
    const std::string menu = doorLine("Legend of the Red Dragon") + doorLine("Usurper");

    PtyOptions options() const {
        PtyOptions o;
        o.argv = {std::string(VANTA_BUILD_DIR) + "/vantaed3"};
        o.workingDirectory = directory.string();
        return o;
    }

    // Another program (a second editor) replaces vanta.cfg while the list is shown.
    void replaceBehindTheEditor(const std::string& bytes) const {
        // Written under another name and then renamed over vanta.cfg, so the editor can meet the
        // old file or the new one but never a half-written one.
        writeFile(directory / "other.tmp", bytes);
        fs::rename(directory / "other.tmp", directory / "vanta.cfg");
    }
};

TEST_F(EditorFiles, AChangeByAnotherProgramIsNotUndoneWithoutAsking) {
    const std::string theirs = doorLine("Their door");
    // Enter alone must count as the default N, so the first two answers expect the same outcome.
    for (const char* answer : {"\r", "n\r", "y\r"}) {
        SCOPED_TRACE(answer);
        writeFile(directory / "vanta.cfg", menu);
        PtyTerminal terminal(options());
        ASSERT_TRUE(terminal.waitForText("for More ?")) << terminal.screenText();
        // Deletes door 1, which leaves Usurper as the session's whole menu. Waiting for DELETED
        // also proves the editor has read the file before it is replaced.
        terminal.sendKeys("D\r1\r");
        ASSERT_TRUE(terminal.waitForText("  1- DELETED")) << terminal.screenText();
        replaceBehindTheEditor(theirs);
        // The q leaves the list, and the second Enter takes the default yes of the save question,
        // which leads to the check for a foreign change.
        terminal.sendKeys("q\r\r");
        const std::string question = kChangedQuestion;
        ASSERT_TRUE(terminal.waitForText(question.substr(kRowWidth))) << terminal.screenText();
        EXPECT_NE(terminal.screenText().find(question.substr(0, kRowWidth)), std::string::npos)
            << terminal.screenText();
        terminal.sendKeys(answer);
        const auto status = terminal.waitForExit();
        ASSERT_TRUE(status.has_value());
        if (answer[0] == 'y') {
            EXPECT_EQ(*status, 0);
            // The session's list replaces the other program's file whole; the two are not merged,
            // so "Their door" is gone.
            EXPECT_EQ(readFile(directory / "vanta.cfg"), doorLine("Usurper"));
        } else {
            EXPECT_EQ(*status, kNotSaved);
            EXPECT_EQ(readFile(directory / "vanta.cfg"), theirs);
        }
    }
}

TEST_F(EditorFiles, AnUnchangedFileIsSavedWithoutTheQuestion) {
    writeFile(directory / "vanta.cfg", menu);
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForText("for More ?")) << terminal.screenText();
    terminal.sendKeys("q\r\r");
    // No key is left to answer a further question, so an exit with 0 already shows that none was
    // asked. A missing status becomes -1 and fails.
    ASSERT_EQ(terminal.waitForExit().value_or(-1), 0);
    EXPECT_EQ(terminal.screenText().find("changed by another program"), std::string::npos);
}

TEST_F(EditorFiles, AFailedBackupIsToldAndEndsTheEditorUnlessTheOperatorGoesOn) {
    for (const char* answer : {"\r", "y\r"}) {
        SCOPED_TRACE(answer);
        writeFile(directory / "vanta.cfg", menu);
        // A directory under the backup's name cannot be opened for writing even by root, so the
        // backup fails whichever user runs the test.
        fs::create_directory(directory / "vanta.bak");
        PtyTerminal terminal(options());
        ASSERT_TRUE(terminal.waitForTextAt(1, 1, "Cannot write vanta.bak: Permission denied"))
            << terminal.screenText();
        ASSERT_TRUE(terminal.waitForTextAt(2, 1, "Go on without a backup (y/N) ? "))
            << terminal.screenText();
        terminal.sendKeys(answer);
        if (answer[0] == 'y') {
            ASSERT_TRUE(terminal.waitForText("for More ?")) << terminal.screenText();
            // Declining the save is the operator's own choice and exits with 0, unlike the refused
            // backup below, which gives kNotSaved.
            terminal.sendKeys("q\rn\r");
            EXPECT_EQ(terminal.waitForExit().value_or(-1), 0);
        } else {
            EXPECT_EQ(terminal.waitForExit().value_or(-1), kNotSaved);
            // The shell's screen is back: the summary and the message that
            // ended the editor stand on it.
            EXPECT_TRUE(terminal.waitForTextAt(1, 1, "vantaed3: vanta.cfg not changed"))
                << terminal.screenText();
            EXPECT_TRUE(
                terminal.waitForTextAt(2, 1, "vantaed3: Cannot write vanta.bak: Permission denied"))
                << terminal.screenText();
        }
        EXPECT_EQ(readFile(directory / "vanta.cfg"), menu);
        EXPECT_TRUE(fs::is_directory(directory / "vanta.bak"));
        // remove() throws on a directory that is not empty, so a file left inside it would also
        // fail the test.
        fs::remove(directory / "vanta.bak");
    }
}

TEST_F(EditorFiles, SignalsEndTheEditorAtTheBackupQuestion) {
    writeFile(directory / "vanta.cfg", menu);
    fs::create_directory(directory / "vanta.bak");
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForText("Go on without a backup (y/N) ? ")) << terminal.screenText();
    terminal.sendSignal(SIGTERM);
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status.has_value());
    // Any nonzero status will do; what matters is that a terminated session does not look like a
    // success.
    EXPECT_NE(*status, 0);
    EXPECT_TRUE(terminalRestored(terminal));
    EXPECT_EQ(readFile(directory / "vanta.cfg"), menu);
}

TEST_F(EditorFiles, ANamedPipeInPlaceOfTheFileIsRefusedAtOnce) {
    // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
    // plain open would hang the editor.
    ASSERT_EQ(::mkfifo((directory / "vanta.cfg").c_str(), 0666), 0);
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForText("Cannot read vanta.cfg: Path/File access error"))
        << terminal.screenText();
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status.has_value()) << "the editor waited on the pipe";
    EXPECT_EQ(*status, kUnusableMenuFile);
    EXPECT_TRUE(terminalRestored(terminal));
    EXPECT_TRUE(fs::is_fifo(directory / "vanta.cfg"));
    // No backup exists because the refusal comes before one is made.
    EXPECT_FALSE(fs::exists(directory / "vanta.bak"));
}

TEST_F(EditorFiles, AnotherUsersLinkAsTheFileIsRefusedWithTheReason) {
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs root to make";
    // The target belongs to root, who runs the editor here, so it is readable and the refusal must
    // come from the link's owner.
    writeFile(directory / "secret", menu);
    ::chmod((directory / "secret").c_str(), 0600);
    fs::create_symlink("secret", directory / "vanta.cfg");
    // lchown changes the link itself; chown would follow it and give away the target instead.
    ASSERT_EQ(::lchown((directory / "vanta.cfg").c_str(), 65533, 65533), 0);
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForText("Cannot read vanta.cfg: Untrusted symbolic link"))
        << terminal.screenText();
    EXPECT_EQ(terminal.waitForExit().value_or(-1), kUnusableMenuFile);
    EXPECT_FALSE(fs::exists(directory / "vanta.bak"));
}

// The planted backup: another user's vanta.bak links to a file that root
// would create (in /etc/cron.d, say) with bytes the other user chose.
TEST_F(EditorFiles, AnotherUsersLinkAsTheBackupIsNeverWrittenThrough) {
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs root to make";
    writeFile(directory / "vanta.cfg", menu);
    fs::create_directory(directory / "crond");
    // The target does not exist yet. Opening the link to create a file would make it, so its
    // absence at the end shows nothing went through.
    fs::create_symlink(directory / "crond" / "planted", directory / "vanta.bak");
    ASSERT_EQ(::lchown((directory / "vanta.bak").c_str(), 65533, 65533), 0);
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForTextAt(1, 1, "Cannot write vanta.bak: Untrusted symbolic link"))
        << terminal.screenText();
    ASSERT_TRUE(terminal.waitForText("Go on without a backup (y/N) ? ")) << terminal.screenText();
    terminal.sendKeys("\r");
    EXPECT_EQ(terminal.waitForExit().value_or(-1), kNotSaved);
    EXPECT_FALSE(fs::exists(directory / "crond" / "planted"));
    // The link must also stay as it was, neither removed nor replaced by a regular backup file.
    EXPECT_TRUE(fs::is_symlink(directory / "vanta.bak"));
    EXPECT_EQ(readFile(directory / "vanta.cfg"), menu);
}

}  // namespace
