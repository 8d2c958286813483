// The viewer's command line: options before or after the file, values in
// either form, and the mistakes that are refused with a reason.

#include "viewer/view_options.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewOptions, ReadsOptionsBeforeTheFile) {
    // A value may be joined with = or be the next argument; -o takes out.ans with it, so blt9 is
    // the one word left as the input.
    const ViewOptions options =
        parseViewOptions({"--ansi", "-o", "out.ans", "--ice", "--no-sauce", "--strict",
                          "--title=Door Bulletin", "--author", "Sysop", "blt9"});
    EXPECT_EQ(options.error, "");
    EXPECT_EQ(options.format, OutputFormat::Ansi);
    EXPECT_EQ(options.output, "out.ans");
    EXPECT_TRUE(options.brightBackgrounds);
    EXPECT_FALSE(options.sauce);
    EXPECT_TRUE(options.strict);
    EXPECT_EQ(options.title, "Door Bulletin");
    EXPECT_EQ(options.author, "Sysop");
    EXPECT_EQ(options.input, "blt9");
}

TEST(ViewOptions, TakesEachFormOfAValueAndOfTheInput) {
    struct Case {
        std::vector<std::string> arguments;
        OutputFormat format;
        std::string output;
        std::string input;
    };
    // A lone - is an input name and not an option, and an empty argument list leaves the input
    // empty, which callers can tell from -. After -- nothing is read as an option: "-odd name" is
    // then a file, where before it the same word would be -o with the value "dd name", as
    // -opage.html shows.
    const Case cases[] = {
        {{}, OutputFormat::Automatic, "", ""},
        {{"-"}, OutputFormat::Automatic, "", "-"},
        {{"--html", "-opage.html"}, OutputFormat::Html, "page.html", ""},
        {{"--html-fragment", "--output=part.html", "-"},
         OutputFormat::HtmlFragment,
         "part.html",
         "-"},
        {{"--text", "--output", "x.txt", "--", "-odd name"},
         OutputFormat::Text,
         "x.txt",
         "-odd name"},
        {{"--page", "blt9"}, OutputFormat::Automatic, "", "blt9"},
        // Options after the file, as in the README's publish line.
        {{"gen/blt9", "--html", "-o", "doors.html"}, OutputFormat::Html, "doors.html", "gen/blt9"},
        {{"-", "--ansi"}, OutputFormat::Ansi, "", "-"},
        {{"--", "--html"}, OutputFormat::Automatic, "", "--html"},
        {{"--text", "--", "-o"}, OutputFormat::Text, "", "-o"},
    };
    for (const Case& c : cases) {
        const ViewOptions options = parseViewOptions(c.arguments);
        EXPECT_EQ(options.error, "") << c.input;
        EXPECT_EQ(options.format, c.format) << c.input;
        EXPECT_EQ(options.output, c.output) << c.input;
        EXPECT_EQ(options.input, c.input);
    }
    EXPECT_TRUE(parseViewOptions({"--help"}).help);
    EXPECT_TRUE(parseViewOptions({"--version"}).version);
}

TEST(ViewOptions, RefusesWhatItCannotDoWithAReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // The message names the later of two arguments that clash, and for an output file its value:
    // -oy is reported as y. A missing value and an empty one are told apart, -o from --output=.
    // After --, --ansi is a second file name and so breaks the rule of one bulletin instead of
    // choosing a format.
    const Case cases[] = {
        {{"--ansi", "--html"},
         "only one of --ansi, --html, --html-fragment and --text may be given (--html)"},
        {{"--colour"}, "unknown option --colour"},
        {{"-o"}, "option -o needs a value"},
        {{"--output="}, "empty output file name"},
        {{"a", "b"}, "only one bulletin may be given (b)"},
        {{"blt9", "--", "--ansi"}, "only one bulletin may be given (--ansi)"},
        {{"-o", "x", "-o", "y"}, "only one output file may be given (y)"},
        {{"--output=x", "blt9", "-oy"}, "only one output file may be given (y)"},
        {{"--page", "--html"}, "--page is for the terminal only"},
        {{"--page", "-o", "x"}, "--page is for the terminal only"},
    };
    // The whole text is compared, so a changed wording in the parser has to be changed here too.
    for (const Case& c : cases) EXPECT_EQ(parseViewOptions(c.arguments).error, c.error);
}

}  // namespace
