// The Windows file layer on a scratch directory: names, share modes, whole-file
// replacement and its temporary files, dates, identities and DOS error numbers.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "dos/dos_directories.h"
#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/file_directory.h"
#include "dos/file_ops.h"
#include "dos/file_replacement.h"
#include "dos/stream_input.h"
#include "support/scratch_dir.h"

namespace {

// Runs the dos file functions on real files and checks both the number each call returns and what
// it leaves on disk. Files are named relatively, such as "vanta.cfg", in the fixture's helpers,
// the dos calls and the direct Windows calls alike, so the scratch directory must be the current
// one while a test runs. Conflicts with other programs are staged with OtherProgram, a second
// handle whose access and share mode decide what the code under test may still do. The block it
// lives in sets how long the conflict lasts, so moving a brace changes what is tested.
struct WindowsFiles : ::testing::Test {
    ScratchDir scratch;

    void write(const std::string& name, const std::string& bytes) const {
        scratch.write(name, bytes);
    }
    std::string read(const std::string& name) const { return scratch.read(name); }

    // Asks by name, so no handle of its own is needed. A failed query is recorded with
    // EXPECT_TRUE, since ASSERT macros cannot be used in a function that returns a value. The test
    // then goes on with a zero time.
    static FILETIME lastWriteOf(const std::string& name) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        EXPECT_TRUE(::GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data)) << name;
        return data.ftLastWriteTime;
    }
};

// Another program's handle on a file, closed with the object.
struct OtherProgram {
    // INVALID_HANDLE_VALUE when the open was refused. The constructor doesn't report that, so each
    // test checks the handle itself, either to prove that its conflict exists or to prove that the
    // open failed.
    HANDLE handle;
    // The share argument is what this handle lets others do while it is open. OPEN_EXISTING means
    // that a wrong name fails instead of creating a stray file.
    OtherProgram(const std::string& name, DWORD access, DWORD share)
        : handle(::CreateFileA(name.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~OtherProgram() {
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
    // A copy would close the same handle a second time.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
};

TEST_F(WindowsFiles, NamesAreFoundWhateverTheirCaseAndEitherSeparator) {
    write("vanta.cfg", "menu");
    write("ppe/001.lst", "\"12\"");
    // The two error numbers tell where the search stopped. In "PPE\002.LST" the directory is there
    // and only the file is missing, which gives kFileNotFound; in "NODIR\001.LST" the directory
    // itself is missing, which gives kPathNotFound. An empty name counts as a missing file.
    struct Case {
        const char* name;
        bool exists;
        std::int16_t error;
    } const cases[] = {
        {"VANTA.CFG", true, 0},
        {"Vanta.Cfg", true, 0},
        {"PPE\\001.LST", true, 0},
        {"ppe/001.lst", true, 0},
        {"PPE\\002.LST", false, dos::kFileNotFound},
        {"NODIR\\001.LST", false, dos::kPathNotFound},
        {"", false, dos::kFileNotFound},
    };
    for (const Case& c : cases) {
        const dos::PathLookup lookup = dos::findPath(c.name);
        EXPECT_EQ(lookup.exists, c.exists) << c.name;
        EXPECT_EQ(lookup.error, c.error) << c.name;
        // Messages name the file as the sysop typed it.
        EXPECT_EQ(lookup.path, c.name);
    }
    dos::FileReader reader;
    ASSERT_EQ(reader.open("PPE\\001.LST"), 0);
    EXPECT_EQ(reader.next(), '"');
    // The answer is the name as the directory stores it, not as it was asked for.
    EXPECT_EQ(dos::findEntry("ppe", "001.LST"), std::optional<std::string>("001.lst"));
    // A wildcard is not expanded: as a pattern it would match 001.lst, yet nothing is found.
    EXPECT_EQ(dos::findEntry("ppe", "*.lst"), std::nullopt);
}

TEST_F(WindowsFiles, AUsageDirectoryOpensItsFilesWhateverTheirCase) {
    write("ppe/001.lst", "\"12\"");
    dos::FileDirectory usage;
    ASSERT_EQ(usage.open("PPE\\"), 0);
    dos::FileReader reader;
    EXPECT_EQ(usage.openFile("001.LST", reader), 0);
    EXPECT_EQ(reader.next(), '"');
    // The same reader is still open on 001.lst here; openFile is called on it again without a
    // close.
    EXPECT_EQ(usage.openFile("002.lst", reader), dos::kFileNotFound);
    // This path leads back to a file that exists, but openFile takes only names within its
    // directory, so it answers as for a missing file.
    EXPECT_EQ(usage.openFile("..\\ppe\\001.lst", reader), dos::kFileNotFound);
    // Joined with the separator the directory was typed with; the one that
    // only closes the name (as a DOS command line adds it) tells nothing.
    EXPECT_EQ(usage.pathOf("001.lst"), "PPE/001.lst");
    write("bbs/ppe/001.lst", "\"12\"");
    dos::FileDirectory backslashed;
    ASSERT_EQ(backslashed.open("BBS\\PPE\\"), 0);
    EXPECT_EQ(backslashed.pathOf("001.lst"), "BBS\\PPE\\001.lst");
    dos::FileDirectory slashed;
    ASSERT_EQ(slashed.open("bbs/ppe"), 0);
    EXPECT_EQ(slashed.pathOf("001.lst"), "bbs/ppe/001.lst");
    dos::FileDirectory missing;
    EXPECT_EQ(missing.open("nodir"), dos::kPathNotFound);
    // An existing file used as a directory gives the same number as a directory that is missing.
    write("plain", "x");
    EXPECT_EQ(missing.open("plain"), dos::kPathNotFound);
}

TEST_F(WindowsFiles, WhatIsNoRegularFileIsRefused) {
    scratch.makeDirectory("adir");
    dos::FileReader reader;
    EXPECT_EQ(reader.openPath("adir"), dos::kPathFileAccess);
    EXPECT_EQ(dos::problemOf(reader.openPath("adir")), dos::FileProblem::NotRegular);
    // A device name is no file in any directory.
    EXPECT_EQ(reader.openPath("NUL"), dos::kPathFileAccess);
    EXPECT_EQ(dos::replaceFile("adir", "text"), dos::kPathFileAccess);
    // A directory of that name exists, but fileExists answers for files only and gives 0, just as
    // it does for a name that is missing.
    EXPECT_EQ(dos::fileExists("adir"), 0);

    // StreamInput sorts its refusals: a directory and a device have reasons of their own, and a
    // missing file comes back as Error, with the DOS number then read from error().
    dos::StreamInput input;
    EXPECT_EQ(input.open("adir"), dos::InputRefusal::Directory);
    dos::StreamInput device;
    EXPECT_EQ(device.open("NUL"), dos::InputRefusal::NotPlain);
    dos::StreamInput missing;
    EXPECT_EQ(missing.open("missing"), dos::InputRefusal::Error);
    EXPECT_EQ(missing.error(), dos::kFileNotFound);
}

TEST_F(WindowsFiles, ErrorNumbersAreWindowsOwnDosNumbers) {
    dos::FileReader reader;
    EXPECT_EQ(reader.openPath("missing"), dos::kFileNotFound);
    EXPECT_EQ(reader.openPath("nodir\\missing"), dos::kPathNotFound);
    EXPECT_EQ(dos::replaceFile("nodir\\blt9", "x"), dos::kPathNotFound);
    std::int16_t result = -1;
    dos::copyWithDate("missing", "copy", result);
    EXPECT_EQ(result, dos::kFileNotFound);
    EXPECT_EQ(dos::fileExists("missing"), 0);
}

TEST_F(WindowsFiles, AReplacementThatFailsKeepsTheOldFileAndLeavesNoTemporary) {
    write("vanta.cfg", "old");
    // The callback fills the temporary file, and its return value decides the outcome. Here the
    // write itself succeeds and the callback then reports a full disk, so the replacement has to
    // drop a half-written file and pass that same number on.
    const std::int16_t error = dos::replaceFileWith("vanta.cfg", [](dos::NativeFile file) {
        EXPECT_EQ(dos::writeAll(file, "half"), 0);
        return dos::kDiskFull;
    });
    EXPECT_EQ(error, dos::kDiskFull);
    EXPECT_EQ(read("vanta.cfg"), "old");
    // The whole directory is compared, so a temporary left behind under whatever name would fail
    // the test.
    EXPECT_EQ(scratch.names(), (std::set<std::string>{"vanta.cfg"}));

    // A file marked read-only stays protected, as against writing in place.
    ASSERT_TRUE(::SetFileAttributesA("vanta.cfg", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(dos::replaceFile("vanta.cfg", "new"), dos::kAccessDenied);
    EXPECT_EQ(read("vanta.cfg"), "old");
    // The read-only mark has to go before the next replacement, which is expected to succeed.
    ASSERT_TRUE(::SetFileAttributesA("vanta.cfg", FILE_ATTRIBUTE_NORMAL));

    ASSERT_EQ(dos::replaceFile("vanta.cfg", "new"), 0);
    EXPECT_EQ(read("vanta.cfg"), "new");
    EXPECT_EQ(scratch.names(), (std::set<std::string>{"vanta.cfg"}));
}

TEST_F(WindowsFiles, OnlyTheExpectedVersionIsReplaced) {
    write("vanta.cfg", "read by the editor");
    dos::FileReader reader;
    ASSERT_EQ(reader.open("vanta.cfg"), 0);
    // Taken from the open file, then compared with the identity found by name, which must be equal
    // for an unchanged file.
    const std::optional<dos::FileIdentity> asRead = reader.identity();
    EXPECT_EQ(dos::identityAt("vanta.cfg"), asRead);
    reader.close();

    // An empty optional stands for "no file was there". The model keeps only the address of the
    // expectation, so none and asRead must outlive its use.
    const std::optional<dos::FileIdentity> none;
    dos::ReplacementModel model;
    model.expected = &none;  // the editor started without a vanta.cfg
    EXPECT_EQ(dos::replaceFile("vanta.cfg", "mine", model), dos::kFileChanged);
    EXPECT_EQ(read("vanta.cfg"), "read by the editor");

    model.expected = &asRead;
    dos::FileIdentity written;
    ASSERT_EQ(dos::replaceFile("vanta.cfg", "saved", model, &written), 0);
    EXPECT_EQ(read("vanta.cfg"), "saved");
    // The new file is another file, and its identity is what the next save expects.
    EXPECT_NE(written.file, asRead->file);
    EXPECT_EQ(dos::identityAt("vanta.cfg"), std::optional<dos::FileIdentity>(written));
    // The model still expects the version first read, which the save above has replaced. A second
    // save has to expect the identity in written instead.
    EXPECT_EQ(dos::replaceFile("vanta.cfg", "again", model), dos::kFileChanged);
    EXPECT_EQ(read("vanta.cfg"), "saved");
}

TEST_F(WindowsFiles, AReplacementOverAFileBeingReadReplacesItWholeOrNotAtAll) {
    write("vanta.cfg", "old");
    dos::FileReader reader;
    ASSERT_EQ(reader.open("vanta.cfg"), 0);
    // Both outcomes are accepted, but each has its own full check: success must show the new text,
    // and refusal must be kAccessDenied with the old text intact.
    const std::int16_t error = dos::replaceFile("vanta.cfg", "new");
    if (error == 0) {
        EXPECT_EQ(read("vanta.cfg"), "new");
    } else {
        // Wine refuses to move over a file that is open, even one shared
        // for removal; whether Windows does depends on its version and file
        // system. Either way the old file stays whole.
        std::printf("note: a file open for reading was not replaced (%s), as under wine\n",
                    dos::errorName(error));
        EXPECT_EQ(error, dos::kAccessDenied);
        EXPECT_EQ(read("vanta.cfg"), "old");
    }
    EXPECT_EQ(scratch.names(), (std::set<std::string>{"vanta.cfg"}));
    // The reader goes on with the version it opened.
    EXPECT_EQ(reader.next(), 'o');
}

TEST_F(WindowsFiles, TheTemporaryFileIsHeldAndLockedWhileItIsWritten) {
    write("vanta.cfg", "old");
    // Shows that the callback ran; without it, the checks inside could be skipped unnoticed.
    bool checked = false;
    ASSERT_EQ(dos::replaceFileWith(
                  "vanta.cfg",
                  [&](dos::NativeFile file) {
                      // Nobody else may open it to read, write or lock it.
                      OtherProgram other(".vanta.cfg.0.tmp", GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
                      // This open offers every kind of sharing, so the refusal can only come from
                      // the share mode of the handle that the save already holds.
                      EXPECT_EQ(other.handle, INVALID_HANDLE_VALUE);
                      // Read straight after the failed open, because a later Windows call may
                      // overwrite the last error.
                      EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
                      // A second lock on it, even through our own handle, fails at once.
                      OVERLAPPED whole{};
                      // The zeroed OVERLAPPED starts the range at offset 0, and the two MAXDWORD
                      // halves make it cover the whole file. Without LOCKFILE_FAIL_IMMEDIATELY the
                      // call could wait for a lock that its own caller holds.
                      EXPECT_FALSE(::LockFileEx(reinterpret_cast<HANDLE>(file.value),
                                                LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY,
                                                0, MAXDWORD, MAXDWORD, &whole));
                      checked = true;
                      return dos::writeAll(file, "new");
                  }),
              0);
    EXPECT_TRUE(checked);
    EXPECT_EQ(read("vanta.cfg"), "new");
}

TEST_F(WindowsFiles, TemporariesOfKilledSavesGoAndThoseOfRunningSavesStay) {
    write("vanta.cfg", "old");
    // Files 0 and 2 have no holder and must be removed. File 1 is opened and locked below, so it
    // must survive the next save.
    write(".vanta.cfg.0.tmp", "killed save");
    write(".vanta.cfg.1.tmp", "running save");
    write(".vanta.cfg.2.tmp", "killed save");
    // A save that still runs holds its temporary open to itself and locked.
    OtherProgram running(".vanta.cfg.1.tmp", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE);
    ASSERT_NE(running.handle, INVALID_HANDLE_VALUE);
    OVERLAPPED whole{};
    ASSERT_TRUE(
        ::LockFileEx(running.handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole));

    ASSERT_EQ(dos::replaceFile("vanta.cfg", "new"), 0);
    EXPECT_EQ(read("vanta.cfg"), "new");
    EXPECT_EQ(scratch.names(), (std::set<std::string>{"vanta.cfg", ".vanta.cfg.1.tmp"}));
}

TEST_F(WindowsFiles, ACopyKeepsTheSourcesDateAndAReplacementTheOneItIsGiven) {
    write("vanta.cfg", "doors");
    {
        // The right to write attributes is enough for SetFileTime. The block closes this handle
        // before the copy starts, so it cannot get in the copy's way.
        OtherProgram source("vanta.cfg", FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_NE(source.handle, INVALID_HANDLE_VALUE);
        // 1999-12-31 23:59:58.1234567 UTC, to the 100 ns that NTFS keeps.
        FILETIME date{};
        // FILETIME counts 100 ns steps from 1601. The date is 946684798.1234567 seconds after
        // 1970, or 9466847981234567 steps, plus the 116444736000000000 steps from 1601 to 1970.
        const std::uint64_t steps = 125911583981234567ULL;
        date.dwLowDateTime = static_cast<DWORD>(steps & 0xFFFFFFFFu);
        date.dwHighDateTime = static_cast<DWORD>(steps >> 32);
        ASSERT_TRUE(::SetFileTime(source.handle, nullptr, nullptr, &date));
    }
    // Starts at a value that is not success, so the 0 below must have been set by the call.
    std::int16_t result = -1;
    dos::copyWithDate("VANTA.CFG", "vanta.bak", result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(read("vanta.bak"), "doors");
    const FILETIME source = lastWriteOf("vanta.cfg");
    const FILETIME copy = lastWriteOf("vanta.bak");
    // Both halves are compared, so the copy must keep the date to the last 100 ns step and not
    // just to the second.
    EXPECT_EQ(copy.dwLowDateTime, source.dwLowDateTime);
    EXPECT_EQ(copy.dwHighDateTime, source.dwHighDateTime);

    const dos::FileTime given{946684799, 500000000};  // 1999-12-31 23:59:59.5 UTC
    dos::ReplacementModel model;
    model.modified = &given;
    // There is no blt9 yet: a replacement also creates a file, and gives it the date from the
    // model.
    ASSERT_EQ(dos::replaceFile("blt9", "bulletin", model), 0);
    dos::FileReader reader;
    ASSERT_EQ(reader.open("blt9"), 0);
    EXPECT_EQ(reader.identity().modified, given);
}

TEST_F(WindowsFiles, TheCopysSourceIsDeniedToWritersAsDosDenyWriteWould) {
    write("vanta.cfg", "doors");
    write("vanta.bak", "older");
    {
        // Another program has the door menu open for writing.
        OtherProgram writer("vanta.cfg", GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        ASSERT_NE(writer.handle, INVALID_HANDLE_VALUE);
        dos::FileReader reader;
        ASSERT_EQ(reader.open("vanta.cfg"), 0);  // reading denies nobody anything
        // The copy needs its source closed to writers, which fails while another handle has write
        // access. The refusal comes before the destination is touched, so the older backup
        // survives.
        EXPECT_EQ(dos::copyOpenFileWithDate(reader, "vanta.bak"), dos::kAccessDenied);
        EXPECT_EQ(read("vanta.bak"), "older");
    }
    // The writer's handle closed with the block above, so the copy refused there can now succeed.
    dos::FileReader reader;
    ASSERT_EQ(reader.open("vanta.cfg"), 0);
    // The source itself is never the destination.
    EXPECT_EQ(dos::copyOpenFileWithDate(reader, "VANTA.CFG"), dos::kAccessDenied);
    EXPECT_EQ(dos::copyOpenFileWithDate(reader, "vanta.bak"), 0);
    EXPECT_EQ(read("vanta.bak"), "doors");
    EXPECT_EQ(read("vanta.cfg"), "doors");
}

TEST_F(WindowsFiles, HiddenAndSystemFilesAreToldAndStayHiddenWhenReplaced) {
    write("001.lst", "\"1\"");
    write("002.lst", "\"2\"");
    ASSERT_TRUE(::SetFileAttributesA("002.lst", FILE_ATTRIBUTE_HIDDEN));
    dos::FileReader reader;
    ASSERT_EQ(reader.open("001.lst"), 0);
    EXPECT_FALSE(reader.isHiddenOrSystem());
    ASSERT_EQ(reader.open("002.lst"), 0);
    EXPECT_TRUE(reader.isHiddenOrSystem());
    reader.close();
    // The replacement is a new file, so the hidden mark has to be carried over from the old one.
    ASSERT_EQ(dos::replaceFile("002.lst", "\"3\""), 0);
    EXPECT_NE(::GetFileAttributesA("002.lst") & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(WindowsFiles, EveryNameOfADirectoryIsSeenOnce) {
    for (const char* name : {"001.lst", "002.lst", "UPPER.LST"})
        write(std::string("ppe/") + name, "x");
    std::set<std::string> seen;
    EXPECT_EQ(
        dos::forEachName("ppe", [&](std::string_view name) { seen.insert(std::string(name)); }), 0);
    // The entries "." and ".." are passed on too, and names keep their stored case. A caller that
    // wants only files must filter them.
    EXPECT_EQ(seen, (std::set<std::string>{".", "..", "001.lst", "002.lst", "UPPER.LST"}));
    EXPECT_EQ(dos::forEachName("nodir", [](std::string_view) {}), dos::kPathNotFound);
    EXPECT_TRUE(dos::isDirectory("PPE"));
    EXPECT_FALSE(dos::isDirectory("ppe\\001.lst"));
}

}  // namespace
