#include "dos/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dos/dos_error.h"
#include "dos/dos_text.h"
#include "dos/file_replacement.h"
#include "support/scratch_dir.h"
#include "support/sparse_file.h"

namespace fs = std::filesystem;

namespace {

// A scratch directory that is the current directory while a test runs.
struct ScratchDirectory : ::testing::Test {
    ScratchDir scratch;
    const fs::path root = scratch.path();

    // The listings are not forgotten: the tests see what the library notices itself.
    void write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path().empty() ? "." : path.parent_path());
        scratch::writeFile(path, bytes);
    }
};

TEST_F(ScratchDirectory, MatchesEveryComponentWithoutRegardToCase) {
    write("Ppe/Doors/007.lst", "x");
    const dos::PathLookup found = dos::findPath("PPE\\DOORS\\007.LST");
    EXPECT_TRUE(found.exists);
    EXPECT_EQ(found.path, "Ppe/Doors/007.lst");

    const dos::PathLookup absolute = dos::findPath((root.string() + "/PPE/doors/007.LST"));
    EXPECT_TRUE(absolute.exists);
    EXPECT_EQ(absolute.path, root.string() + "/Ppe/Doors/007.lst");
}

TEST_F(ScratchDirectory, PrefersTheExactName) {
    write("vanta.cfg", "lower");
    write("VANTA.CFG", "upper");
    EXPECT_EQ(dos::findPath("VANTA.CFG").path, "VANTA.CFG");
    EXPECT_EQ(dos::findPath("vanta.cfg").path, "vanta.cfg");
    EXPECT_EQ(dos::findPath("Vanta.cfg").path, "VANTA.CFG");  // the first in name order
}

TEST_F(ScratchDirectory, NamesOfEveryLengthAreFoundInADirectoryListedBefore) {
    write("ppe/001.LST", "x");
    write("ppe/Caller.Dat", "x");
    write("ppe/A", "x");
    EXPECT_EQ(dos::findPath("ppe\\001.lst").path, "ppe/001.LST");
    EXPECT_FALSE(dos::findPath("ppe\\002.lst").exists);
    EXPECT_EQ(dos::findPath("PPE\\CALLER.DAT").path, "ppe/Caller.Dat");
    EXPECT_EQ(dos::findPath("ppe\\a").path, "ppe/A");
    EXPECT_FALSE(dos::findPath("ppe\\caller.da").exists);
}

TEST_F(ScratchDirectory, ANewNameKeepsTheCaseItWasGivenIn) {
    fs::create_directory("gen");
    const dos::PathLookup missing = dos::findPath("GEN\\Blt9");
    EXPECT_FALSE(missing.exists);
    EXPECT_EQ(missing.error, dos::kFileNotFound);
    EXPECT_EQ(missing.path, "gen/Blt9");

    const dos::PathLookup noDirectory = dos::findPath("NOPE\\BLT9");
    EXPECT_EQ(noDirectory.error, dos::kPathNotFound);
    EXPECT_EQ(noDirectory.path, "NOPE/BLT9");
}

TEST_F(ScratchDirectory, AFileCreatedDuringTheRunIsFoundAfterwards) {
    EXPECT_FALSE(dos::findPath("VANTA.BAK").exists);  // lists the directory
    ASSERT_EQ(dos::replaceFile(dos::findPath("vanta.bak").path, "copy"), 0);
    EXPECT_EQ(dos::findPath("VANTA.BAK").path, "vanta.bak");
}

TEST_F(ScratchDirectory, ReportsOpenFailuresAsDosErrors) {
    dos::FileReader reader;
    EXPECT_EQ(reader.open("missing.cfg"), dos::kFileNotFound);
    EXPECT_EQ(reader.open("nodir\\missing.cfg"), dos::kPathNotFound);
    fs::create_directory("adir");
    dos::forgetListings();  // made behind the listing kept for the run
    EXPECT_EQ(reader.open("ADIR"), dos::kPathFileAccess);
    EXPECT_EQ(dos::replaceFile(dos::findPath("nodir\\bulletin").path, "x"), dos::kPathNotFound);
}

TEST_F(ScratchDirectory, AFullDiskIsReportedByTheWriteLoop) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "this machine has no /dev/full";
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(dos::writeAll(fd, "data"), dos::kDiskFull);
    ::close(fd);
}

TEST(DosErrors, MapLinuxErrorsOnce) {
    struct Case {
        int errnoValue;
        std::int16_t code;
        const char* name;
    };
    for (const Case c : {Case{ENOENT, 2, "File not found"}, Case{ENOTDIR, 3, "Path not found"},
                         Case{EMFILE, 4, "Too many files"}, Case{EACCES, 5, "Permission denied"},
                         Case{ENOSPC, 39, "Disk full"}, Case{EFBIG, 39, "Disk full"},
                         Case{EIO, 31, "Device I/O error"}, Case{EROFS, 19, "Permission denied"},
                         Case{EISDIR, dos::kPathFileAccess, "Path/File access error"}}) {
        EXPECT_EQ(dos::errorFromErrno(c.errnoValue), c.code) << c.name;
        EXPECT_STREQ(dos::errorName(c.code), c.name);
    }
    EXPECT_STREQ(dos::errorName(dos::kInputPastEnd), "Input past end of file");
}

// ---- text lines

// A hole reads as NULs, which lines drop: a door menu file of terabytes that
// occupies a few blocks is read in the time its blocks take.
TEST_F(ScratchDirectory, ALineReaderPassesOverHoles) {
    REQUIRE_READ_COUNT();
    constexpr off_t kGiB = off_t{1} << 30;
    struct Case {
        const char* what;
        off_t size;
        std::vector<std::pair<off_t, std::string>> pieces;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a hole between lines",
         8 * kGiB,
         {{0, "One\r\n"}, {8 * kGiB - 5, "Two\r\n"}},
         {"One", "Two"}},
        {"a hole inside a line", 8 * kGiB, {{0, "On"}, {4 * kGiB, "e\r\nTwo\r\n"}}, {"One", "Two"}},
        {"a hole at the end", 8 * kGiB, {{0, "One\r\nTwo"}}, {"One", "Two"}},
        {"a hole at the start", 8 * kGiB, {{4 * kGiB, "One\r\n"}}, {"One"}},
    };
    for (const Case& c : cases) {
        REQUIRE_SPARSE(writeSparse("vanta.cfg", c.size, c.pieces));
        const long long before = *bytesReadSoFar();
        dos::FileReader file;
        ASSERT_EQ(file.open("vanta.cfg"), 0);
        dos::TextLineReader reader(file);
        std::vector<std::string> lines;
        for (std::string line; reader.readLine(line);) lines.push_back(line);
        EXPECT_EQ(reader.error(), 0) << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_LT(*bytesReadSoFar() - before, 4 << 20) << c.what << ": the hole was read";
    }
}

// Writes the bytes to a temporary file and hands a line reader of it to `read`.
void withLineReader(const std::string& bytes,
                    const std::function<void(dos::TextLineReader&)>& read) {
    char pattern[] = "/tmp/vanta-lines-XXXXXX";
    const int fd = ::mkstemp(pattern);
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
    dos::FileReader file;
    EXPECT_EQ(file.openPath(pattern), 0);
    dos::TextLineReader reader(file);
    read(reader);
    ::unlink(pattern);
}

std::vector<std::string> linesOf(const std::string& bytes, std::size_t keep = std::string::npos) {
    std::vector<std::string> lines;
    withLineReader(bytes, [&](dos::TextLineReader& reader) {
        std::string line;
        while (reader.readLine(line, keep)) lines.push_back(line);
    });
    return lines;
}

using Lines = std::vector<std::string>;

TEST(TextLines, FollowTheDosLineRules) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\r\ntwo", {"one", "two"}},
        {"\r\n\r\n", {"", ""}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\rc", {"a\nb", "c"}},  // a line feed without a return stays in the line
        {"a\n\rb\r\n", {"a\n\rb"}},  // a return right after a line feed stays too
        {"a\n\r\rb", {"a\n\r", "b"}},
        {std::string("a\0b\r\n", 5), {"ab"}},
        // Other control bytes and bytes above 127 are taken as they stand.
        {"a\tb\x07\r\n\xdb\xb0\r\n\x1b[0m\r", {"a\tb\x07", "\xdb\xb0", "\x1b[0m"}},
        {std::string("x\r\n\x1Aignored\r\n"), {"x"}},
        {std::string("\x1A"), {}},
        {std::string("\0\0", 2), {}},
        // Runs of NULs longer than a block of the reader, as in a sparse file.
        {"a" + std::string(70000, '\0') + "b\r\n" + std::string(70000, '\0') + "\x1A", {"ab"}},
        {"a\n" + std::string(70000, '\0') + "\rb\r" + std::string(70000, '\0'), {"a\n\rb"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesOf(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST(TextLines, ReadAUnixFileByItsLineFeeds) {
    EXPECT_EQ(linesOf("one\ntwo\n"), (Lines{"one", "two"}));
    EXPECT_EQ(linesOf("one\n\nthree"), (Lines{"one", "", "three"}));
    EXPECT_EQ(linesOf("a\tb\n\xdb\n", 1), (Lines{"a", "\xdb"}));
    // One carriage return anywhere keeps the DOS rules for the whole file.
    EXPECT_EQ(linesOf("one\ntwo\r\n"), (Lines{"one\ntwo"}));
}

TEST(TextLines, KeepOnlyTheWantedPartOfALongLine) {
    const std::string longLine(100000, 'q');
    EXPECT_EQ(linesOf(longLine + "\r\nnext\r\n", 41), (Lines{std::string(41, 'q'), "next"}));
}

// Lines as long as what is kept, one longer, and one shorter, in both kinds
// of file: each ends where its line end is and keeps at most the kept part.
TEST(TextLines, KeepTheWantedPartOfLinesAroundItsLength) {
    const std::string a(40, 'a'), b(41, 'b'), c(42, 'c');
    const std::string keptC(41, 'c');
    struct Case {
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {a + "\r\n" + b + "\r\n" + c + "\r\nend", {a, b, keptC, "end"}},
        {c + "\r" + b + "\r" + a + "\r", {keptC, b, a}},
        {b + "\n" + c + "\n" + a + "\n", {b, keptC, a}},
        {c + "\n\r" + c + "\r\n" + b, {keptC, b}},
        {c + std::string(1, '\0') + "\r\n" + b + "\x1a" + a, {keptC, b}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(linesOf(test.bytes, 41), test.lines) << testing::PrintToString(test.bytes);
    }
}

// The part of a line past what is kept is passed over a block at a time; the
// line ends it finds must be those of reading the whole line, wherever the
// deciding bytes fall (past the kept part, on a block's edge, after NULs).
TEST(TextLines, PassingOverTheRestOfALineEndsItWhereReadingItWould) {
    const std::string pad(70000, 'p');   // longer than the reader's block
    const std::string edge(65535, 'e');  // the next byte is the block's last
    const std::string nul(1, '\0');
    const std::string cases[] = {
        pad + "\r\nnext\r\n",
        pad + "\n\rstill\r\nnext",                 // a return after a line feed stays in the line
        pad + "\n" + nul + nul + "\rstill\rnext",  // NULs between them are dropped
        "ab\n" + pad + "\r\nnext\r\n",
        edge + "\n\rstill\rnext\r",
        edge + "\r\nnext\r\n",
        std::string(65534, 'e') + "\n\rstill\rnext",
        pad + "\x1A" + "gone\r\n",  // Ctrl-Z in the passed-over part ends the data
        pad + "\r\n" + pad + "\x1A",
        pad + "\nunix\n" + pad + "\nlast",  // no return at all: line feeds end lines
        pad + "\n" + pad + "\x1Agone\n",
        std::string(3, '\n') + pad,
    };
    for (const std::string& bytes : cases) {
        const Lines whole = linesOf(bytes);
        for (std::size_t keep : {std::size_t{0}, std::size_t{1}, std::size_t{41}}) {
            Lines expected = whole;
            for (std::string& line : expected) line.resize(std::min(line.size(), keep));
            EXPECT_EQ(linesOf(bytes, keep), expected)
                << "keep " << keep << ", lines " << whole.size() << ", size " << bytes.size();
        }
    }
}

// A view of each line is the line readLine gives, whether it stands whole in
// the read buffer or had to be gathered (across the buffer's edge, around
// NULs, past the kept part).
TEST(TextLines, AViewOfEachLineIsTheLineReadLineGives) {
    const std::string pad(70000, 'p');
    const std::string cases[] = {
        "one\r\ntwo\r\n\r\nfour",
        std::string("a\0b\r\nc\x1A") + "gone\r\n",
        "a\nb\rc\n\rd\r\n",
        "unix\nlines\n\nend",
        std::string(65535, 'e') + "\r\nnext\r\n",
        std::string(65534, 'e') + "\r\nnext\r\n",
        pad + "\r\nnext\r\n" + pad,
        "ab" + std::string(70000, '\0') + "cd\r\nlast\r",
    };
    for (const std::string& bytes : cases) {
        for (std::size_t keep :
             {std::size_t{0}, std::size_t{1}, std::size_t{41}, std::string::npos}) {
            Lines viewed;
            withLineReader(bytes, [&](dos::TextLineReader& reader) {
                std::string storage;
                std::string_view line;
                while (reader.readLineView(line, storage, keep)) viewed.emplace_back(line);
            });
            EXPECT_EQ(viewed, linesOf(bytes, keep)) << "keep " << keep << ", size " << bytes.size();
        }
    }
}

// What an onlooker of readLine sees of each line, with what was kept and
// where a Ctrl-Z ended the data.
struct Looked {
    Lines seen;
    Lines kept;
    bool ctrlZ = false;
    bool ctrlZInsideLine = false;
};

Looked lookAt(const std::string& bytes, std::size_t keep) {
    Looked looked;
    withLineReader(bytes, [&](dos::TextLineReader& reader) {
        std::string line;
        std::string seen;
        while (reader.readLine(line, keep, [&seen](std::string_view piece) { seen += piece; })) {
            looked.seen.push_back(seen);
            looked.kept.push_back(line);
            seen.clear();
        }
        looked.ctrlZ = reader.endedAtCtrlZ();
        looked.ctrlZInsideLine = reader.ctrlZInsideLine();
    });
    return looked;
}

// An onlooker sees every byte of every line but its NULs, whether the reader
// takes it a byte at a time or passes over it a block at a time.
TEST(TextLines, AnOnlookerSeesEachWholeLineWhateverIsKept) {
    const std::string pad(70000, 'p');
    const std::string hole(200000, '\0');
    const std::string cases[] = {
        pad + "\r\nnext\r\n",
        pad + "\n\rstill\r\nnext",
        pad + "\n\0\0\rstill\rnext",
        "ab" + hole + "cd\r\n" + hole + "\r\n",
        std::string(65535, 'e') + "\n\rstill\rnext\r",
        pad + "\x1A" + "gone\r\n",
        pad + "\nunix\n" + pad + "\nlast",
        pad + "\n" + pad + "\x1Agone\n",
    };
    for (const std::string& bytes : cases) {
        const Lines whole = linesOf(bytes);
        for (std::size_t keep : {std::size_t{0}, std::size_t{41}, std::string::npos}) {
            const Looked looked = lookAt(bytes, keep);
            EXPECT_EQ(looked.seen, whole) << "keep " << keep << ", size " << bytes.size();
            EXPECT_EQ(looked.kept, linesOf(bytes, keep)) << "keep " << keep;
        }
    }
}

TEST(TextLines, TellWhereACtrlZEndedTheData) {
    struct Case {
        std::string bytes;
        bool ctrlZ;
        bool insideLine;
    };
    for (const Case& c :
         {Case{"one\r\ntwo\r\n", false, false}, Case{"one\r\n\x1Atwo\r\n", true, false},
          Case{"one\r\ntw\x1Ao\r\n", true, true},
          Case{"one\r\n" + std::string(70000, 't') + "\x1A", true, true}}) {
        for (std::size_t keep : {std::size_t{0}, std::string::npos}) {
            const Looked looked = lookAt(c.bytes, keep);
            EXPECT_EQ(looked.ctrlZ, c.ctrlZ) << testing::PrintToString(c.bytes) << keep;
            EXPECT_EQ(looked.ctrlZInsideLine, c.insideLine) << testing::PrintToString(c.bytes);
        }
    }
}

}  // namespace
