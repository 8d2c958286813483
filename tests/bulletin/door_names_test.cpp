// The door names come from the door menu file in the current directory.

#include "bulletin_input/door_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/dos_error.h"
#include "support/scratch_dir.h"

namespace {

using namespace std::string_literals;

// Feeds door menu files to readDoorNames and checks the names and the failure that come out. The
// helper writes the menu into the scratch directory, which is the current one, reads it into the
// shared table and collects the names of rows 1 to doorCount. Tests about a missing, differently
// named or unreadable menu skip the helper, since it would create a plain vanta.cfg.
class DoorNamesTest : public ::testing::Test {
  protected:
    std::vector<std::string> namesOf(const std::string& menu) {
        scratch_.write("vanta.cfg", menu);
        failure_ = readDoorNames(table_);
        std::vector<std::string> names;
        for (int door = 1; door <= table_.doorCount; ++door) names.push_back(table_.row(door).name);
        return names;
    }

    ScratchDir scratch_;
    BulletinTable table_;
    FileFailure failure_;
};

using Names = std::vector<std::string>;

// All cases share one table, so a reading must also replace the previous count: the third menu has
// three doors and the fourth only two.
TEST_F(DoorNamesTest, EachLineIsADoorNamedByItsFirst41Characters) {
    const std::string description = "Legend of the Red Dragon                 ";
    ASSERT_EQ(description.size(), 41u);
    const std::string current = description + ",                       ,1,!,*,LORD    ";
    struct Case {
        std::string menu;
        Names names;
    };
    // Whether a line feed ends a line depends on the whole file: with a return anywhere, only CR
    // LF does. The s suffix keeps the NUL inside the literal from ending the string.
    const Case cases[] = {
        {"", {}},
        {current + "\r\n" + current + "\r\n", {description, description}},
        {"short\r\n\r\nlast without end", {"short", "", "last without end"}},
        {"one\r\ntwo\x1athree\r\n", {"one", "two"}},  // Ctrl-Z ends the file
        {"a\0b\r\n"s, {"ab"}},                        // NUL bytes are dropped
        {"a\nb\r\nc", {"a\nb", "c"}},                 // a lone line feed stays in the line
        {"a\n\rb\r\n", {"a\n\rb"}},                   // and so does a return after it
        {"unix\nlines\n", {"unix", "lines"}},         // no return at all: line feeds end lines
        {std::string(300, 'x') + "\r\n", {std::string(41, 'x')}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(namesOf(c.menu), c.names) << c.menu;
        EXPECT_FALSE(failure_.failed());
    }
}

// The limit counts lines, not line ends: "Door 501" has no CR LF after it and is still one door
// too many.
TEST_F(DoorNamesTest, FiveHundredDoorsFitAndOneMoreIsRefused) {
    std::string menu;
    for (int door = 1; door <= 500; ++door) menu += "Door " + std::to_string(door) + "\r\n";
    const Names names = namesOf(menu);
    ASSERT_EQ(names.size(), 500u);
    EXPECT_EQ(names.back(), "Door 500");

    namesOf(menu + "Door 501");
    EXPECT_EQ(failure_.error, dos::kTooManyDoors);
    EXPECT_EQ(failure_.file, "vanta.cfg");
}

TEST_F(DoorNamesTest, AMissingDoorMenuFileIsFileNotFound) {
    failure_ = readDoorNames(table_);
    EXPECT_EQ(failure_.error, dos::kFileNotFound);
    EXPECT_EQ(failure_.file, "vanta.cfg");
}

TEST_F(DoorNamesTest, TheDoorMenuFileIsFoundWhateverTheCaseOfItsName) {
    scratch_.write("VANTA.CFG", "Upper case menu\r\n");
    failure_ = readDoorNames(table_);
    EXPECT_FALSE(failure_.failed());
    EXPECT_EQ(table_.doorCount, 1);
}

// The name exists but cannot be read as a file, so the error must differ from the one for a
// missing menu.
TEST_F(DoorNamesTest, ADirectoryNamedLikeTheDoorMenuFileIsAnAccessError) {
    scratch_.makeDirectory("vanta.cfg");
    failure_ = readDoorNames(table_);
    EXPECT_EQ(failure_.error, dos::kPathFileAccess);
}

}  // namespace
