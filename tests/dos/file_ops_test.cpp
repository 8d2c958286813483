/*
 * Checks the existence test and the dated copy of the dos library against real files named
 * relative to the working directory. Tests set up files through the fixture, give the source an
 * old date with setDate, run the copy, then read back bytes, date and directory contents. Both
 * calls take DOS-style names, so letter case, backslashes, embedded NULs and overlong names are
 * covered along with missing files and directories. The last tests measure what copying a sparse
 * file costs and copy from a descriptor that is already open.
 */
#include "dos/file_ops.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "dos/dos_error.h"
#include "menu/menu_directory.h"
#include "support/sparse_file.h"

namespace {

using FileOps = MenuDirectory;

// A date of last writing far from now, with a fraction, so that a copy that
// kept its own date would show.
const timespec kOldDate{946'684'800, 123'456'789};  // 2000-01-01

// Sets access and modification time alike. A failed ASSERT returns from this helper only, so the
// calling test still runs on.
void setDate(const std::string& name, timespec date = kOldDate) {
    const timespec times[2] = {date, date};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
}

// Uses EXPECT because ASSERT needs a function returning void. stat follows links, so for a link
// this is the date of its target.
timespec dateOf(const std::string& name) {
    struct stat info {};
    EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
    return info.st_mtim;
}

// Compares nanoseconds too: a copy that kept only whole seconds of kOldDate would lose the
// 123456789 and fail.
bool sameDate(timespec a, timespec b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, byte 256 is 1
// (1792 + 1, cut to eight bits) and byte 2048 is 8. A block copied twice or to the wrong place
// therefore shows.
std::string bytesOf(std::size_t size) {
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>(i * 7 + i / 251);
    return out;
}

TEST_F(FileOps, FileExistsAnswersMinusOneForAFileThatCanBeRead) {
    writeFile("vanta.cfg", "x");
    writeFile("empty.cfg", "");
    std::filesystem::create_directory("doors");
    struct Case {
        std::string name;
        std::int16_t answer;
    };
    // The names with a NUL pass their length, since a std::string built from the bare literal
    // would stop at the NUL. The first is cut to vanta.cfg and found; the second is cut to nothing
    // and answers 0 like the empty name.
    const Case cases[] = {
        {"vanta.cfg", -1},
        {"VANTA.CFG", -1},
        {"Vanta.Cfg", -1},
        {"empty.cfg", -1},
        {"vanta.bak", 0},
        {"", 0},
        {"doors", 0},
        {"doors\\vanta.cfg", 0},
        {"nowhere\\vanta.cfg", 0},
        {std::string("vanta.cfg\0junk", 14), -1},
        {std::string("\0vanta.cfg", 10), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(dos::fileExists(c.name), c.answer) << c.name;
}

TEST_F(FileOps, NamesAreCutToSeventyNineCharactersAndAtTheFirstNul) {
    const std::string name79 = std::string(75, 'n') + ".cfg";
    ASSERT_EQ(name79.size(), 79u);
    writeFile(name79, "seventy-nine");
    writeFile("ninechars", "nine");

    // The first 79 of these 100 characters are exactly name79, so the long name must find that
    // file. The 78-character name below must not, which shows that a shorter name is not matched
    // as a prefix.
    const std::string name100 = name79 + std::string(21, 'x');
    EXPECT_EQ(dos::fileExists(name100), -1);
    EXPECT_EQ(dos::fileExists(name79.substr(0, 78)), 0);
    EXPECT_EQ(dos::fileExists(std::string("ninechars\0tail", 14)), -1);

    // Starts at a value no case expects, so a copy that never sets its result fails the check.
    std::int16_t result = -7;
    dos::copyWithDate(name100, std::string("copy.bak\0ignored", 16), result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile("copy.bak"), "seventy-nine");
    dos::copyWithDate(std::string("ninechars\0.cfg", 14), name100, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(name79), "nine");
    // The exact set of names shows that nothing was created under an uncut name.
    EXPECT_EQ(names(), (std::set<std::string>{name79, "ninechars", "copy.bak"}));
}

TEST_F(FileOps, TheCopyHoldsTheSourceAndItsDate) {
    // The sizes cover the empty file, both sides of 2048, a whole multiple of it and lengths
    // ending partway through a further 2048 bytes, such as 5000.
    for (std::size_t size :
         {0u, 1u, 2047u, 2048u, 2049u, 2u * 2048u + 904u, 3u * 2048u, 100'000u}) {
        SCOPED_TRACE(size);
        const std::string bytes = bytesOf(size);
        writeFile("vanta.cfg", bytes);
        setDate("vanta.cfg");
        std::filesystem::remove("vanta.bak");
        dos::forgetListings();

        std::int16_t result = -7;
        dos::copyWithDate("vanta.cfg", "vanta.bak", result);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(readFile("vanta.bak"), bytes);
        EXPECT_TRUE(sameDate(dateOf("vanta.bak"), kOldDate));
        EXPECT_EQ(readFile("vanta.cfg"), bytes);
    }
}

TEST_F(FileOps, AnExistingDestinationIsOverwrittenAndTakesTheDate) {
    writeFile("vanta.cfg", "new menu\r\n");
    setDate("vanta.cfg");
    // Far longer than the 10-byte source, so a copy that overwrote without shortening would leave
    // 9990 old bytes behind.
    writeFile("vanta.bak", std::string(10000, 'o'));
    std::int16_t result = -7;
    dos::copyWithDate("vanta.cfg", "vanta.bak", result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile("vanta.bak"), "new menu\r\n");
    EXPECT_TRUE(sameDate(dateOf("vanta.bak"), kOldDate));
}

TEST_F(FileOps, NamesMatchExistingFilesWithoutRegardToCase) {
    writeFile("Vanta.cfg", "menu");
    writeFile("VANTA.BAK", "old backup");
    std::int16_t result = -7;
    dos::copyWithDate("vanta.cfg", "vanta.bak", result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile("VANTA.BAK"), "menu");
    // A second file called vanta.bak would appear here if the destination had been created as
    // typed instead of matched to VANTA.BAK.
    EXPECT_EQ(names(), (std::set<std::string>{"Vanta.cfg", "VANTA.BAK"}));

    // A new destination is created as it was named.
    dos::copyWithDate("vanta.cfg", "Backup.New", result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile("Backup.New"), "menu");
}

TEST_F(FileOps, AFailedCopyLeavesTheDestinationAsItWas) {
    writeFile("vanta.cfg", "menu");
    writeFile("vanta.bak", "old backup");
    std::filesystem::create_directory("doors");
    dos::forgetListings();
    struct Case {
        const char* what;
        std::string source;
        std::string destination;
        std::int16_t result;
    };
    // All cases share the same files, so each must leave them intact for the next. The last names
    // one file in two spellings: emptying the destination before noticing that would destroy the
    // source.
    const Case cases[] = {
        {"an empty source name", "", "vanta.bak", dos::kFileNotFound},
        {"an empty destination name", "vanta.cfg", "", dos::kFileNotFound},
        {"a missing source", "missing.cfg", "vanta.bak", dos::kFileNotFound},
        {"a source in a missing directory", "nowhere\\vanta.cfg", "vanta.bak", dos::kPathNotFound},
        {"a destination in a missing directory", "vanta.cfg", "nowhere\\vanta.bak",
         dos::kPathNotFound},
        {"a directory as the source", "doors", "vanta.bak", dos::kAccessDenied},
        {"a directory as the destination", "vanta.cfg", "DOORS", dos::kAccessDenied},
        {"the source itself as the destination", "vanta.bak", "VANTA.BAK", dos::kAccessDenied},
    };
    for (const Case& c : cases) {
        std::int16_t result = -7;
        dos::copyWithDate(c.source, c.destination, result);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(readFile("vanta.bak"), "old backup") << c.what;
        EXPECT_EQ(readFile("vanta.cfg"), "menu") << c.what;
    }
    EXPECT_EQ(names(), (std::set<std::string>{"vanta.cfg", "vanta.bak", "doors"}));
    // DOORS matches the directory doors, and the copy must be refused, not placed inside it.
    EXPECT_TRUE(std::filesystem::is_empty("doors"));
}

TEST_F(FileOps, ADestinationLinkIsFollowed) {
    writeFile("vanta.cfg", "menu");
    setDate("vanta.cfg");
    writeFile("kept.bak", "old");
    std::filesystem::create_symlink("kept.bak", "vanta.bak");
    dos::forgetListings();
    std::int16_t result = -7;
    dos::copyWithDate("vanta.cfg", "vanta.bak", result);
    EXPECT_EQ(result, 0);
    // Replacing the link itself with a new file would make this false and leave "old" in kept.bak.
    EXPECT_TRUE(std::filesystem::is_symlink("vanta.bak"));
    EXPECT_EQ(readFile("kept.bak"), "menu");
    EXPECT_TRUE(sameDate(dateOf("kept.bak"), kOldDate));
}

}  // namespace

namespace {

TEST_F(FileOps, ABackupOfASparseFileKeepsItsHolesAndCostsOnlyItsData) {
    REQUIRE_READ_COUNT();
    constexpr off_t kMiB = off_t{1} << 20;
    // Three short pieces in a file of 1 GiB, with the last followed by a hole up to the end, so
    // both inner holes and a trailing one must survive.
    const std::vector<std::pair<off_t, std::string>> pieces = {
        {0, "Door one\r\n"}, {256 * kMiB, "Door two\r\n"}, {768 * kMiB, "Door three\r\n"}};
    REQUIRE_SPARSE(writeSparse("vanta.cfg", 1024 * kMiB, pieces));
    setDate("vanta.cfg");
    // Taken after the file is written, so that the difference covers the copy and not the setup.
    const long long before = *bytesReadSoFar();
    std::int16_t result = -1;
    dos::copyWithDate("vanta.cfg", "vanta.bak", result);
    ASSERT_EQ(result, 0);
    EXPECT_LT(*bytesReadSoFar() - before, 1 << 20) << "the holes were read";

    struct stat source {};
    struct stat copy {};
    ASSERT_EQ(::stat("vanta.cfg", &source), 0);
    ASSERT_EQ(::stat("vanta.bak", &copy), 0);
    EXPECT_EQ(copy.st_size, source.st_size);
    // st_blocks counts units of 512 bytes on Linux, so the copy may take 32 KiB more than the
    // source, far less than any of the holes.
    EXPECT_LE(copy.st_blocks, source.st_blocks + 64) << "the holes were written out";
    EXPECT_TRUE(sameDate(copy.st_mtim, kOldDate));
    const int fd = ::open("vanta.bak", O_RDONLY | O_CLOEXEC);
    for (const auto& [offset, bytes] : pieces) {
        // Reads one byte beyond each piece. The buffer starts as 'x', so the expected NUL must
        // really come from the hole after the data.
        std::string back(bytes.size() + 1, 'x');
        ASSERT_EQ(::pread(fd, back.data(), back.size(), offset), static_cast<ssize_t>(back.size()));
        EXPECT_EQ(back, bytes + '\0') << offset;
    }
    ::close(fd);
}

TEST_F(FileOps, ACopyFromAnOpenFileLeavesItsPositionAlone) {
    writeFile("vanta.cfg", bytesOf(5000));
    const int fd = ::open("vanta.cfg", O_RDONLY | O_CLOEXEC);
    // Position 77 is neither the start nor the end of the 5000 bytes, so a copy that rewound the
    // descriptor or read it to the end would be noticed.
    ASSERT_EQ(::lseek(fd, 77, SEEK_SET), 77);
    struct stat info {};
    ASSERT_EQ(::fstat(fd, &info), 0);
    EXPECT_EQ(dos::copyOpenFileWithDate(fd, info, "vanta.bak"), 0);
    // Seeking by 0 from the current position reports the offset without moving it.
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 77);
    // The whole file is expected, including the 77 bytes before the descriptor's position.
    EXPECT_EQ(readFile("vanta.bak"), bytesOf(5000));
    ::close(fd);
}

}  // namespace
