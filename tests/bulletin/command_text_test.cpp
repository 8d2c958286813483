// Reading and splitting the generator's command line.

#include "bulletin_input/command_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the two steps from a raw command tail to a path and a bulletin name. Taking the text
// strips and cuts the tail and keeps two forms of it, one in capitals and one as typed; splitting
// then divides both forms at the same place. Separate program arguments are first joined into such
// a tail, so they follow the same rules.
TEST(CommandText, TakesTheTailWithoutLeadingBlanksCutAtReturnOrNulInCapitals) {
    struct Case {
        std::string tail;
        std::string text;
        std::string typed;
    };
    // The tail with a NUL inside is built with an explicit length, because a plain literal would
    // end at the NUL and never test the cut.
    const Case cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {"  c:\\pcb\\ppe c:\\pcb\\gen\\blt9", "C:\\PCB\\PPE C:\\PCB\\GEN\\BLT9",
         "c:\\pcb\\ppe c:\\pcb\\gen\\blt9"},
        {"a b  ", "A B  ", "a b  "},  // blanks at the end remain
        {"ab\rcd", "AB", "ab"},
        {std::string("ab\0cd", 5), "AB", "ab"},
        {"\tab", "\tAB", "\tab"},                    // a tab is no blank
        {"z\x81\xe4q", "Z\x81\xe4Q", "z\x81\xe4q"},  // only a-z change
    };
    for (const Case& c : cases) {
        const CommandText command = takeCommandText(c.tail);
        EXPECT_EQ(command.text, c.text) << c.tail;
        EXPECT_EQ(command.typed, c.typed) << c.tail;
    }
}

// The program name in argv[0] is left out. The empty last argument still gets its joining blank,
// which is why the text ends in one. A blank inside an argument looks the same as a joining blank
// afterwards.
TEST(CommandText, JoinsSeparateArgumentsWithSingleBlanks) {
    const char* const argv[] = {"vantablt", "/srv/bbs/ppe", "gen/blt 9", ""};
    const CommandText command = commandTextFromArguments(4, argv);
    EXPECT_EQ(command.typed, "/srv/bbs/ppe gen/blt 9 ");
    EXPECT_EQ(command.text, "/SRV/BBS/PPE GEN/BLT 9 ");
    EXPECT_EQ(commandTextFromArguments(1, argv).text, "");
}

// The first blank ends the path, further blanks are skipped, and the rest is the name with its
// inner and final blanks, so "a b c  " gives "B C  ". A path without any blank after it is
// reported as OnlyPath and leaves all four texts empty. Otherwise the path gets a closing
// backslash unless it has one, even after forward slashes.
TEST(CommandText, SplitsIntoPathAndBulletinName) {
    struct Case {
        std::string tail;
        CommandShape shape;
        std::string path;
        std::string name;
        std::string typedPath;
        std::string typedName;
    };
    const Case cases[] = {
        {"", CommandShape::NoArguments, "", "", "", ""},
        {"   ", CommandShape::NoArguments, "", "", "", ""},
        {"C:\\PCB\\PPE", CommandShape::OnlyPath, "", "", "", ""},
        {"a\tb", CommandShape::OnlyPath, "", "", "", ""},  // a tab does not separate
        {"c:\\pcb\\ppe ", CommandShape::MissingBulletinName, "C:\\PCB\\PPE\\", "", "c:\\pcb\\ppe\\",
         ""},
        {"C:\\PCB\\PPE     ", CommandShape::MissingBulletinName, "C:\\PCB\\PPE\\", "",
         "C:\\PCB\\PPE\\", ""},
        {"c:\\pcb\\ppe c:\\pcb\\gen\\blt9", CommandShape::Complete, "C:\\PCB\\PPE\\",
         "C:\\PCB\\GEN\\BLT9", "c:\\pcb\\ppe\\", "c:\\pcb\\gen\\blt9"},
        {"C:\\PCB\\PPE\\ x", CommandShape::Complete, "C:\\PCB\\PPE\\", "X", "C:\\PCB\\PPE\\", "x"},
        {"c: X", CommandShape::Complete, "C:\\", "X", "c:\\", "X"},
        {"a    b", CommandShape::Complete, "A\\", "B", "a\\", "b"},
        {"A B C", CommandShape::Complete, "A\\", "B C", "A\\", "B C"},
        {"a b c  ", CommandShape::Complete, "A\\", "B C  ", "a\\", "b c  "},
        {"/srv/bbs/ppe /srv/bbs/gen/blt9", CommandShape::Complete, "/SRV/BBS/PPE\\",
         "/SRV/BBS/GEN/BLT9", "/srv/bbs/ppe\\", "/srv/bbs/gen/blt9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        const CommandSplit split = splitCommandText(takeCommandText(c.tail));
        EXPECT_EQ(split.shape, c.shape);
        EXPECT_EQ(split.path, c.path);
        EXPECT_EQ(split.bulletinName, c.name);
        EXPECT_EQ(split.typedPath, c.typedPath);
        EXPECT_EQ(split.typedBulletinName, c.typedName);
    }
}

}  // namespace
