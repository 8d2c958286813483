// Door usage files: their names, their first item, and the two texts of a
// door's bulletin row made from it.

#include "bulletin_input/usage_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "dos/dos_error.h"
#include "screen/number_text.h"
#include "support/child_process.h"
#include "support/scratch_dir.h"
#include "support/sparse_file.h"

namespace {

using namespace std::string_literals;

// Tests the way from the bytes of a door's usage file to the two texts in its bulletin row. One
// helper stops at the first item, which splits into a date and a count; the others let
// readDoorUsage find the file in the ppe directory and fill the row. The scratch directory is
// current, so relative names reach the files just written. Failures land in failure_, which each
// further reading overwrites.
class UsageFileTest : public ::testing::Test {
  protected:
    UsageItem itemOf(const std::string& bytes) {
        scratch_.write("item.lst", bytes);
        dos::FileReader file;
        EXPECT_EQ(file.open("item.lst"), 0);
        return readFirstItem(file);
    }

    // Door 1's row after reading a usage file with these bytes.
    BulletinRow rowFor(const std::string& bytes) {
        scratch_.write("ppe/001.lst", bytes);
        return rowOfDoor(1);
    }

    // The row starts with "old" in both texts, so a test that expects empty texts also proves that
    // stale ones are cleared. The directory is opened anew on each call and therefore reflects
    // files added since the last one.
    BulletinRow rowOfDoor(int door) {
        table_.row(door) = {"name", "old", "old"};
        dos::FileDirectory usage;
        usage.open("ppe\\");
        failure_ = readDoorUsage(door, usage, table_, warnings_);
        return table_.row(door);
    }

    ScratchDir scratch_;
    BulletinTable table_;
    FileFailure failure_;
    std::vector<std::string> warnings_;
};

// The path is put in front unchanged, so it must already end in its separator.
TEST(UsageFileName, IsThePathTheDoorNumberInThreeDigitsAndLst) {
    EXPECT_EQ(usageFileName("C:\\PCB\\PPE\\", 7), "C:\\PCB\\PPE\\007.lst");
    EXPECT_EQ(usageFileName("P\\", 1), "P\\001.lst");
    EXPECT_EQ(usageFileName("P\\", 42), "P\\042.lst");
    EXPECT_EQ(usageFileName("P\\", 500), "P\\500.lst");
}

// An unquoted item ends at a comma or a return, a quoted one at the next quote or the end of the
// data. In "ab\n\rcd\ref" the line feed and the return right after it vanish, and the second
// return ends the item, which leaves "abcd".
TEST_F(UsageFileTest, FirstItemFollowsTheItemRules) {
    struct Case {
        std::string bytes;
        std::string item;
    };
    // Some literals are split after \x1a because a following c or d would be read as a further hex
    // digit.
    const Case cases[] = {
        {"12-31-95 7\r\nnext line", "12-31-95 7"},
        {"   12-31-95 7   ,more", "12-31-95 7"},  // blanks around it go
        {"12-31-95,7", "12-31-95"},
        {"\"12-31-95, 7\"after", "12-31-95, 7"},  // commas and blanks belong to a quoted item
        {"  \"a\r\nb\"", "a\r\nb"},               // so do line ends
        {"\"open to the end", "open to the end"},
        {"\"ab\x1a"
         "cd\"",
         "ab"},  // Ctrl-Z ends the data inside quotes too
        {"\"a\0b\""s, "ab"},
        {"a\0b,c"s, "ab"},
        {"\t 12 \t 7 ,", "12 \t 7"},  // leading tabs go, a trailing tab stays
        {"12\t,", "12\t"},
        {"ab\ncd,e", "abcd"},      // line feeds are dropped
        {"ab\n\rcd\ref", "abcd"},  // and a return right after one
        {"ab\n\r\rcd", "ab"},
        {"\r\n7", ""},  // an empty first line is an empty item
        {"\n\n", ""},
        {"ab\x1a"
         "cd",
         "ab"},
        {"\t\"x\",", "\"x\""},  // a tab before a quote makes it a plain item
        {"\"\"", ""},
        {"12\"3,4", "12\"3"},
    };
    for (const Case& c : cases) {
        const UsageItem item = itemOf(c.bytes);
        EXPECT_EQ(item.error, 0) << c.bytes;
        EXPECT_EQ(item.text(), c.item) << c.bytes;
    }
}

// Blanks, NUL bytes and Ctrl-Z do not make an item. This differs from a file of bare line ends,
// which holds an empty item and gives no error.
TEST_F(UsageFileTest, AFileWithoutAnyItemIsInputPastEnd) {
    for (const std::string& bytes : {""s, "     "s,
                                     "  \x1a"
                                     "12-31-95 7"s,
                                     "\0\0 \0"s, "\x1a"s}) {
        EXPECT_EQ(itemOf(bytes).error, dos::kInputPastEnd) << bytes;
    }
}

// The first eight characters become the date and the rest the count, of which only a bounded text
// is kept. Equal values, not equal texts, are therefore compared. In the quoted item the blanks
// inside the number are ignored, so "1 2" reads as 12.
TEST_F(UsageFileTest, AHugeItemKeepsItsDateAndTheValueOfItsCount) {
    const std::string digits(3'000'000, '1');
    const UsageItem item = itemOf("12-31-95" + digits + "\r\n");
    EXPECT_EQ(item.date, "12-31-95");
    EXPECT_EQ(textValue(item.count.text()), textValue(digits));
    EXPECT_LT(item.count.text().size(), 4096u);

    const UsageItem quoted = itemOf("\"01-01-96" + std::string(2'000'000, ' ') + "1 2\"");
    EXPECT_EQ(quoted.date, "01-01-96");
    EXPECT_EQ(textValue(quoted.count.text()), 12);
}

// A usage file of terabytes costs what can still change its item: its
// holes are passed over, and once the count has ended and the item is past
// what is kept of it as it stands, the rest is not read.
TEST_F(UsageFileTest, AnItemIsReadOnlyAsFarAsItCanChange) {
    REQUIRE_READ_COUNT();
    constexpr off_t kGiB = off_t{1} << 30;
    const std::string junk(64 << 20, 'y');
    struct Case {
        const char* what;
        off_t size;
        std::vector<std::pair<off_t, std::string>> pieces;
        double count;
    };
    const Case cases[] = {
        {"a count after a hole", 8 * kGiB, {{0, "12-31-95"}, {8 * kGiB - 3, "7\r\n"}}, 7},
        {"a hole after the count", 8 * kGiB, {{0, "12-31-955"}}, 5},
        {"text after the count", 0, {{0, "12-31-955 x" + junk + ",9\r\n"}}, 5},
        {"a quoted item", 0, {{0, "\"12-31-956 x" + junk + "\""}}, 6},
    };
    for (const Case& c : cases) {
        if (c.size == 0) {
            scratch_.write("item.lst", c.pieces.front().second);
        } else {
            REQUIRE_SPARSE(writeSparse("item.lst", c.size, c.pieces));
        }
        const long long before = *bytesReadSoFar();
        dos::FileReader file;
        ASSERT_EQ(file.open("item.lst"), 0);
        const UsageItem item = readFirstItem(file);
        EXPECT_EQ(item.error, 0) << c.what;
        EXPECT_EQ(item.date, "12-31-95") << c.what;
        EXPECT_EQ(textValue(item.count.text()), c.count) << c.what;
        EXPECT_LT(*bytesReadSoFar() - before, 4 << 20) << c.what << ": read past what counts";
    }
}

// Where the kernel lets anyone hard-link anyone's file, the BBS's user could
// link root's file as a usage file: root's run shows the door without usage
// and says which link it did not use.
TEST_F(UsageFileTest, RootDoesNotUseAHardLinkToAnotherUsersFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "the rule is root's";
    scratch_.write("secret", "12-31-95 42\r\n");
    ::chmod((scratch_.path() / "secret").c_str(), 0600);
    scratch_.makeDirectory("ppe");
    ASSERT_EQ(::chown((scratch_.path() / "ppe").c_str(), 65533, 65533), 0);
    ASSERT_EQ(
        ::link((scratch_.path() / "secret").c_str(), (scratch_.path() / "ppe/001.lst").c_str()), 0);
    const BulletinRow row = rowOfDoor(1);
    EXPECT_EQ(failure_.error, 0);
    EXPECT_EQ(row.lastUsed, "");
    EXPECT_EQ(row.timesOpened, "");
    EXPECT_EQ(warnings_, std::vector<std::string>{"vantablt: Untrusted hard link: ppe/001.lst; "
                                                  "the door is shown without usage"});
}

// Both texts start with five blanks of margin. The count takes the eight places after them,
// right-aligned, and a longer number keeps its last eight characters. Seven digits still show in
// full, while 10000000 turns into 1E+07. In "12-31-95,7" the comma ends the item before the 7, so
// the count is empty and shows as 0.
TEST_F(UsageFileTest, RowTextsShowTheDateAndTheCountRightAligned) {
    struct Case {
        std::string bytes;
        std::string lastUsed;
        std::string timesOpened;
    };
    const Case cases[] = {
        {"12-31-95 7\r\n", "     12-31-95", "            7"},
        {"12-31-957\r\n", "     12-31-95", "            7"},
        {"12-31-95,7\r\n", "     12-31-95", "            0"},
        {"\r\n12-31-95 7\r\n", "     ", "            0"},
        {"12-31-95 1 2", "     12-31-95", "           12"},
        {"12-31", "     12-31", "            0"},
        {"12-31-95 -3", "     12-31-95", "           -3"},
        {"12-31-95 9999999", "     12-31-95", "      9999999"},
        {"12-31-95 10000000", "     12-31-95", "        1E+07"},
        {"12-31-9512345678", "     12-31-95", "     4568E+07"},  // 1.234568E+07 cut to 8
        {"12-31-95 2.5", "     12-31-95", "          2.5"},
        {"12-31-95 lots", "     12-31-95", "            0"},
        {"12-31-95 &H10", "     12-31-95", "           16"},
        {"12-31-95" + std::string(400, '9'), "     12-31-95", "     1412E+38"},
    };
    for (const Case& c : cases) {
        const BulletinRow row = rowFor(c.bytes);
        EXPECT_FALSE(failure_.failed()) << c.bytes;
        EXPECT_EQ(row.lastUsed, c.lastUsed) << c.bytes;
        EXPECT_EQ(row.timesOpened, c.timesOpened) << c.bytes;
        EXPECT_EQ(row.name, "name");
    }
}

TEST_F(UsageFileTest, AHugeCountShowsAsTheWholeTextWouldShow) {
    // Beyond a double, as the whole text reads: the largest single's text, cut to 8.
    const BulletinRow row = rowFor("12-31-95" + std::string(5'000'000, '9'));
    EXPECT_EQ(row.timesOpened, "     1412E+38");
}

// No usage file, a directory and a pipe under the expected name all count as a door without usage,
// not as a failure. Door 2 is read last to show that the plain file beside them still works.
TEST_F(UsageFileTest, ADoorWithoutAPlainUsageFileKeepsEmptyTexts) {
    scratch_.write("ppe/002.lst", "12-31-95 7");
    const BulletinRow missing = rowOfDoor(1);
    EXPECT_FALSE(failure_.failed());
    EXPECT_EQ(missing.lastUsed, "");
    EXPECT_EQ(missing.timesOpened, "");

    scratch_.makeDirectory("ppe/003.lst");
    const BulletinRow directory = rowOfDoor(3);
    EXPECT_FALSE(failure_.failed());
    EXPECT_EQ(directory.lastUsed, "");

    // A named pipe would wait for a writer for ever.
    scratch_.makeDirectory("ppe");
    ASSERT_EQ(::mkfifo((scratch_.path() / "ppe/004.lst").c_str(), 0600), 0);
    // The pipe was made without the scratch directory's helpers, so the listings have to be
    // dropped by hand.
    dos::forgetListings();
    EXPECT_EQ(rowOfDoor(4).lastUsed, "");
    EXPECT_FALSE(failure_.failed());

    EXPECT_EQ(rowOfDoor(2).timesOpened, "            7");
}

// Opening the directory reports an error, yet the unopened object may still be passed on and
// simply yields no usage. The row is set up here because rowOfDoor would open ppe instead.
TEST_F(UsageFileTest, AMissingUsageDirectoryMeansNoUsageFiles) {
    table_.row(5) = {"name", "", ""};
    dos::FileDirectory usage;
    EXPECT_EQ(usage.open("no\\such\\dir\\"), dos::kPathNotFound);
    failure_ = readDoorUsage(5, usage, table_, warnings_);
    EXPECT_FALSE(failure_.failed());
    EXPECT_EQ(table_.row(5).lastUsed, "");
}

// Both parts differ in case: the helper asks for ppe and the formed name is 042.lst.
TEST_F(UsageFileTest, UsageFileNamesMatchWhateverTheCaseOfTheLetters) {
    scratch_.write("PPE/042.LST", "12-31-95 42");
    const BulletinRow row = rowOfDoor(42);
    EXPECT_EQ(row.timesOpened, "           42");
}

// The exact name wins over one that differs in case, even if it is a directory and the other a
// readable file. For door 5 the count must be 5 from 005.lst, not 6 from 005.LST. The test needs a
// file system that tells the two names apart.
TEST_F(UsageFileTest, TheNameAsFormedComesFirstEvenWhenItIsNoPlainFile) {
    scratch_.write("ppe/004.LST", "12-31-95 4");
    scratch_.makeDirectory("ppe/004.lst");
    EXPECT_EQ(rowOfDoor(4).lastUsed, "");
    scratch_.write("ppe/005.lst", "12-31-95 5");
    scratch_.write("ppe/005.LST", "01-01-96 6");
    EXPECT_EQ(rowOfDoor(5).timesOpened, "            5");
}

// An existing but empty file is a failure, unlike a missing one. The failure names the file with a
// forward slash although the directory was opened as "ppe\\".
TEST_F(UsageFileTest, AnEmptyUsageFileStopsTheRunNamingTheFile) {
    const BulletinRow row = rowFor("");
    EXPECT_EQ(failure_.error, dos::kInputPastEnd);
    EXPECT_EQ(failure_.file, "ppe/001.lst");
    EXPECT_EQ(row.lastUsed, "");
}

TEST_F(UsageFileTest, ACountWithAnExponentAtTheEdgeOfALongShowsItsValue) {
    // Short enough to be read whole, and long enough to be kept in bounded form.
    const std::string padding(300, ' ');
    for (const std::string& blanks : {std::string(" "), padding}) {
        // The exponent is the largest 64-bit signed number. Since 99 is 9.9E1, moving the point
        // into the exponent would take it one past that limit.
        EXPECT_EQ(rowFor("12-31-95" + blanks + "99E9223372036854775807").timesOpened,
                  "     1412E+38");
        // The sign is lost when the text is cut to its last eight characters, so the result looks
        // the same as for the positive count.
        EXPECT_EQ(rowFor("12-31-95" + blanks + "-99E9223372036854775807").timesOpened,
                  "     1412E+38");
        // Here the exponent is the smallest 64-bit number, and the two places after the point
        // would push it lower still. The next count has an exponent that does not fit at all.
        EXPECT_EQ(rowFor("12-31-95" + blanks + ".01E-9223372036854775808").timesOpened,
                  "            0");
        EXPECT_EQ(rowFor("12-31-95" + blanks + "1E-92233720368547758090").timesOpened,
                  "            0");
    }
}

// Mode 0111 lets a file be opened by its full name but refuses a listing, so the lookup cannot
// depend on one. The scratch directory is opened up to 0755 because mkdtemp gives access to its
// owner alone.
TEST_F(UsageFileTest, AUsageDirectoryThatMayBeSearchedButNotListedStillGivesItsFiles) {
    scratch_.write("ppe/001.lst", "12-31-95 7");
    ::chmod(scratch_.path().c_str(), 0755);
    ::chmod((scratch_.path() / "ppe").c_str(), 0111);
    // What the child stores in failure_ does not reach this process, so it returns the text and
    // the error as one string. The mode is put back before the checks, since the scratch directory
    // could not otherwise empty ppe for an ordinary user.
    const ChildOutcome outcome = runInChild({true, RLIM_INFINITY}, [this] {
        return rowOfDoor(1).timesOpened + "|" + std::to_string(failure_.error);
    });
    ::chmod((scratch_.path() / "ppe").c_str(), 0755);
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output, "            7|0");
}

}  // namespace
