// Reading and splitting the generator's command line.

#include "bulletin_input/command_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a command line becomes a shape, a usage path and a bulletin name, each text once in
// capitals and once as typed. A raw tail goes through takeCommandText, which trims and cuts it,
// and then splitCommandText; an argument list goes through splitArguments, which splits at a blank
// only when there is a single argument. The tests are tables of inputs with their expected
// results, compared by one shared helper. Shapes without a usable path leave all four texts empty.
struct ExpectedSplit {
    CommandShape shape;
    std::string path;
    std::string name;
    std::string typedPath;
    std::string typedName;
};

// Every field is compared even after a mismatch. A failure is reported at these lines, so callers
// add a trace that tells which case it was.
void expectSplit(const CommandSplit& split, const ExpectedSplit& expected) {
    EXPECT_EQ(split.shape, expected.shape);
    EXPECT_EQ(split.path, expected.path);
    EXPECT_EQ(split.bulletinName, expected.name);
    EXPECT_EQ(split.typedPath, expected.typedPath);
    EXPECT_EQ(split.typedBulletinName, expected.typedName);
}

TEST(CommandText, TakesTheTailWithoutLeadingBlanksCutAtReturnOrNulInCapitals) {
    struct Case {
        std::string tail;
        std::string text;
        // The same cut as in text, with the letters unchanged.
        std::string typed;
    };
    // The case with a zero byte is built with its length, since a plain literal would end at that
    // byte and the cut would go untested.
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

TEST(CommandText, TakesTwoArgumentsAsGivenAndSplitsOnlyASingleOne) {
    struct Case {
        std::vector<std::string> arguments;
        ExpectedSplit expected;
    };
    // A path gets a backslash at its end unless it has one: "my ppe" becomes "MY PPE\", while
    // "c:\pcb\ppe\" gains none. Blanks inside or around two given arguments stay, but a name of
    // blanks alone counts as missing. Three arguments are too many even when the last two are
    // empty.
    const Case cases[] = {
        {{}, {CommandShape::NoArguments, "", "", "", ""}},
        {{"my ppe", "gen/blt 9"},
         {CommandShape::Complete, "MY PPE\\", "GEN/BLT 9", "my ppe\\", "gen/blt 9"}},
        {{" ppe", "blt9 "}, {CommandShape::Complete, " PPE\\", "BLT9 ", " ppe\\", "blt9 "}},
        {{"c:\\pcb\\ppe\\", "x"},
         {CommandShape::Complete, "C:\\PCB\\PPE\\", "X", "c:\\pcb\\ppe\\", "x"}},
        {{"ppe", ""}, {CommandShape::MissingBulletinName, "PPE\\", "", "ppe\\", ""}},
        {{"ppe", "  "}, {CommandShape::MissingBulletinName, "PPE\\", "", "ppe\\", ""}},
        {{"", "blt9"}, {CommandShape::OnlyPath, "", "", "", ""}},
        {{"ppe", "blt9", "extra"}, {CommandShape::TooManyArguments, "", "", "", ""}},
        {{"ppe", "", ""}, {CommandShape::TooManyArguments, "", "", "", ""}},
        // One argument is the whole command text.
        {{"ppe blt 9"}, {CommandShape::Complete, "PPE\\", "BLT 9", "ppe\\", "blt 9"}},
        {{"ppe"}, {CommandShape::OnlyPath, "", "", "", ""}},
        {{"  "}, {CommandShape::NoArguments, "", "", "", ""}},
    };
    for (const Case& c : cases) {
        // The first case has no arguments, so there is no element 0 to show.
        SCOPED_TRACE(c.arguments.size() > 0 ? c.arguments[0] : "(none)");
        // The program name takes the first place, so the count passed on is one more than the
        // number of arguments. The pointers borrow from the case's strings, which outlive the
        // call.
        std::vector<const char*> argv{"vantablt"};
        for (const std::string& argument : c.arguments) argv.push_back(argument.c_str());
        expectSplit(splitArguments(static_cast<int>(argv.size()), argv.data()), c.expected);
    }
}

TEST(CommandText, SplitsIntoPathAndBulletinName) {
    struct Case {
        std::string tail;
        ExpectedSplit expected;
    };
    // One blank at the end is enough to turn a lone path into a missing name. The first run of
    // blanks separates, however long, and later blanks belong to the name: "a b c  " gives "A\"
    // and "B C  ". A path written with slashes still gets a backslash at its end, and "c:" becomes
    // "C:\".
    const Case cases[] = {
        {"", {CommandShape::NoArguments, "", "", "", ""}},
        {"   ", {CommandShape::NoArguments, "", "", "", ""}},
        {"C:\\PCB\\PPE", {CommandShape::OnlyPath, "", "", "", ""}},
        {"a\tb", {CommandShape::OnlyPath, "", "", "", ""}},  // a tab does not separate
        {"c:\\pcb\\ppe ",
         {CommandShape::MissingBulletinName, "C:\\PCB\\PPE\\", "", "c:\\pcb\\ppe\\", ""}},
        {"C:\\PCB\\PPE     ",
         {CommandShape::MissingBulletinName, "C:\\PCB\\PPE\\", "", "C:\\PCB\\PPE\\", ""}},
        {"c:\\pcb\\ppe c:\\pcb\\gen\\blt9",
         {CommandShape::Complete, "C:\\PCB\\PPE\\", "C:\\PCB\\GEN\\BLT9", "c:\\pcb\\ppe\\",
          "c:\\pcb\\gen\\blt9"}},
        {"C:\\PCB\\PPE\\ x",
         {CommandShape::Complete, "C:\\PCB\\PPE\\", "X", "C:\\PCB\\PPE\\", "x"}},
        {"c: X", {CommandShape::Complete, "C:\\", "X", "c:\\", "X"}},
        {"a    b", {CommandShape::Complete, "A\\", "B", "a\\", "b"}},
        {"A B C", {CommandShape::Complete, "A\\", "B C", "A\\", "B C"}},
        {"a b c  ", {CommandShape::Complete, "A\\", "B C  ", "a\\", "b c  "}},
        {"/srv/bbs/ppe /srv/bbs/gen/blt9",
         {CommandShape::Complete, "/SRV/BBS/PPE\\", "/SRV/BBS/GEN/BLT9", "/srv/bbs/ppe\\",
          "/srv/bbs/gen/blt9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        // The tail is trimmed first, so a leading blank is never taken for the separator.
        expectSplit(splitCommandText(takeCommandText(c.tail)), c.expected);
    }
}

}  // namespace
