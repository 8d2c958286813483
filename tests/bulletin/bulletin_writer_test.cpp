// The bulletin file, byte for byte.

#include "bulletin/bulletin_writer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dos/dos_error.h"
#include "support/scratch_dir.h"

namespace {

// Holds the expected opening lines spelled out by hand, so that a change in the generator's own
// heading shows up as a difference. The tests fill a table, have it written to a scratch directory
// and compare the whole file with this text plus the door lines. The rest concerns the target: how
// an existing file is found and replaced, and which error and file name come back when it cannot
// be. The frame characters are single bytes of the DOS code page, not UTF-8.
const std::string kHeading =
    "@CLS@\r\n"
    "@X78\xDA" +
    std::string(77, '\xC4') +
    "\xBF\r\n"
    "@X78\xB3" +
    std::string(26, ' ') + "@X74  VANTA Door Bulletin  @X7F" + std::string(28, ' ') +
    "\xB3\r\n"
    "@X78\xC0@X7F" +
    std::string(77, '\xC4') +
    "\xD9\r\n"
    "@X0F          Door Name" +
    std::string(31, ' ') + "Last Used      Times Opened\r\n";

class BulletinWriterTest : public ::testing::Test {
  protected:
    ScratchDir scratch_;
    // Starts without doors, which the tests that only look at the target file rely on. Rows are
    // numbered from 1.
    BulletinTable table_;
};

TEST_F(BulletinWriterTest, TheHeadingLinesHaveTheirLengths) {
    const std::string heading = bulletinHeading();
    EXPECT_EQ(heading, kHeading);
    std::size_t start = 0;
    std::vector<std::size_t> lengths;
    // Each round measures one line and moves start past its line end.
    for (std::size_t end; (end = heading.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lengths.push_back(end - start);
    }
    // Colour codes take four bytes and no column: 83 less one code, 91 less three and 87 less two
    // all leave 79 columns, so the frame's sides line up.
    EXPECT_EQ(lengths, (std::vector<std::size_t>{5, 83, 91, 87, 81}));
    // Nothing follows the last line end, so door lines can be appended directly.
    EXPECT_EQ(start, heading.size());
}

TEST_F(BulletinWriterTest, NoDoorsGiveExactlyTheFiveOpeningLines) {
    EXPECT_FALSE(writeBulletin("blt9", table_).failed());
    EXPECT_EQ(scratch_.read("blt9"), kHeading);
}

TEST_F(BulletinWriterTest, EachDoorHasOneLineWithItsNumberNameAndUsage) {
    table_.doorCount = 3;
    // Name and usage texts go out as they are, trailing blanks included; the widths come from
    // whoever filled the row.
    table_.row(1) = {"Legend of the Red Dragon                 ", "     12-31-95", "            7"};
    // Both colour codes are written even when there is no text to colour.
    table_.row(2) = {"No usage file", "", ""};
    table_.row(3) = {"", "     ", "            0"};
    EXPECT_FALSE(writeBulletin("blt9", table_).failed());
    EXPECT_EQ(scratch_.read("blt9"),
              kHeading +
                  "@X0F  1 @X0BLegend of the Red Dragon                 @X0C     12-31-95@X0D"
                  "            7\r\n"
                  "@X0F  2 @X0BNo usage file@X0C@X0D\r\n"
                  "@X0F  3 @X0B@X0C     @X0D            0\r\n");
}

// Three columns are enough because a run refuses a menu of more than 500 doors.
TEST_F(BulletinWriterTest, DoorNumbersAreRightAlignedInThreeColumns) {
    EXPECT_EQ(bulletinDoorLine(1, {"A", "", ""}), "@X0F  1 @X0BA@X0C@X0D");
    EXPECT_EQ(bulletinDoorLine(42, {"A", "", ""}), "@X0F 42 @X0BA@X0C@X0D");
    EXPECT_EQ(bulletinDoorLine(500, {"A", "", ""}), "@X0F500 @X0BA@X0C@X0D");
}

TEST_F(BulletinWriterTest, AnExistingLongerBulletinIsReplacedWhole) {
    // Much longer than the new text, so any old bytes left behind the new end would show.
    scratch_.write("blt9", std::string(100000, 'x'));
    table_.doorCount = 1;
    table_.row(1) = {"Door", "", ""};
    EXPECT_FALSE(writeBulletin("blt9", table_).failed());
    EXPECT_EQ(scratch_.read("blt9"), kHeading + "@X0F  1 @X0BDoor@X0C@X0D\r\n");
}

TEST_F(BulletinWriterTest, AnExistingBulletinIsFoundWhateverTheCaseOfItsName) {
    scratch_.write("gen/blt9", "old");
    // Both the capitals and the backslash have to be resolved to reach gen/blt9.
    EXPECT_FALSE(writeBulletin("GEN\\BLT9", table_).failed());
    EXPECT_EQ(scratch_.read("gen/blt9"), kHeading);
    // The full listings show that neither a second spelling nor a helper file stays behind, in the
    // directory or beside it.
    EXPECT_EQ(scratch_.names("gen"), (std::set<std::string>{"blt9"}));
    EXPECT_EQ(scratch_.names(), (std::set<std::string>{"gen"}));
}

TEST_F(BulletinWriterTest, ANewBulletinTakesTheNameAsGiven) {
    scratch_.makeDirectory("gen");
    // Only the separator is translated; the capital B stays.
    EXPECT_FALSE(writeBulletin("gen\\Blt9", table_).failed());
    EXPECT_EQ(scratch_.read("gen/Blt9"), kHeading);
}

TEST_F(BulletinWriterTest, ABulletinInAMissingDirectoryIsPathNotFound) {
    const FileFailure failure = writeBulletin("nowhere/blt9", table_);
    EXPECT_EQ(failure.error, dos::kPathNotFound);
    // The failure names the file as the caller gave it, ready for the report.
    EXPECT_EQ(failure.file, "nowhere/blt9");
}

TEST_F(BulletinWriterTest, ADeviceInPlaceOfTheBulletinIsRefused) {
    // Written into, /dev/full would refuse every write (NUL take them all);
    // neither is a file to replace.
#ifdef _WIN32
    const std::string device = "NUL";
#else
    const std::string device = "/dev/full";
#endif
    const FileFailure failure = writeBulletin(device, table_);
    EXPECT_EQ(failure.error, dos::kPathFileAccess);
    EXPECT_EQ(failure.file, device);
}

}  // namespace
