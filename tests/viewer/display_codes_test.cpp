// The display codes of a bulletin as the caller's screen takes them: colours,
// clearing, text that only looks like a code, line ends, the end mark, the
// wrap at column 80, and where a strict reading finds fault.

#include "viewer/display_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/viewer/recording_sink.h"

namespace {

// Decodes the whole bulletin in one feed and returns the recorder's trace. The problem is copied
// out even when there is none, so a variable used for a second call does not keep the first call's
// finding.
std::string decoded(std::string_view bulletin, std::optional<CodeProblem>* problem = nullptr) {
    RecordingSink sink;
    DisplayCodeDecoder decoder(sink);
    decoder.feed(bulletin);
    decoder.finish();
    if (problem) *problem = decoder.problem();
    return sink.trace;
}

// The same bulletin fed one byte at a time: a code split across two reads
// must decode as one.
std::string decodedBytewise(std::string_view bulletin) {
    RecordingSink sink;
    DisplayCodeDecoder decoder(sink);
    // The view points at the loop's own variable and is good only for this one call; the decoder
    // copies the bytes of an unfinished code into its own buffer.
    for (const char byte : bulletin) decoder.feed(std::string_view(&byte, 1));
    decoder.finish();
    return sink.trace;
}

// The bulletin and the trace are std::string rather than C strings because some cases hold a NUL
// byte, which would cut a C string short.
struct CodeCase {
    const char* name;
    std::string bulletin;
    std::string trace;
    int problemLine = 0;  // 0: a strict reading finds nothing
    int problemColumn = 0;
};

// A colour code leaves no mark of its own in a trace: the colour appears with the next run shown
// in it, or inside a clearing. The recorder does not count a clearing as a colour change, hence
// "{CLS 1E}[1E]A". Literals with a NUL are built with an explicit length, and "\x1a" stands apart
// from "cd" because the hex escape would otherwise take in those letters.
const CodeCase kCases[] = {
    {"upper-case hex", "@X1FHi", "[1F]Hi$"},
    {"lower-case hex", "@x1f@X1fHi@Xa0!", "[07]@x1f[1F]Hi[A0]!$"},
    {"bad first hex digit", "@XG1A", "[07]@XG1A$", 1, 1},
    {"bad second hex digit", "ab@X1ZA", "[07]ab@X1ZA$", 1, 3},
    {"a code right after a broken one", "@X1@X2EA", "[07]@X1[2E]A$", 1, 1},
    {"@X at the end of a line", "A@X\r\nB", "[07]A@X|B$", 1, 2},
    {"@X and one digit at the end of a line", "@X1\nB", "[07]@X1|B$", 1, 1},
    {"@X at the end of the file", "A@X", "[07]A@X$", 1, 2},
    {"@X and one digit at the end of the file", "@X4", "[07]@X4$", 1, 1},
    {"@CLS@ clears in the current colour", "@X1E@CLS@A", "{CLS 1E}[1E]A$"},
    {"@CLS@ in the middle of a line", "ab@CLS@cd\r\n", "[07]ab{CLS 07}cd|$"},
    {"@CLS@ in other letters is text", "@cls@@CLS", "[07]@cls@@CLS$"},
    {"@ alone", "a @ b@", "[07]a @ b@$"},
    {"@ before other text", "mail@host @@X0A!", "[07]mail@host @[0A]!$"},
    {"blink", "@X8Fx@XF0y", "[8F]x[F0]y$"},
    {"CR LF line ends", "a\r\nb\r\n", "[07]a|b|$"},
    {"LF line ends", "a\nb\n", "[07]a|b|$"},
    {"a lone CR ends a line", "a\rb", "[07]a|b$"},
    {"CR CR LF is two line ends", "a\r\r\nb", "[07]a||b$"},
    {"LF CR is two line ends", "a\n\rb", "[07]a||b$"},
    {"empty lines", "\r\n\r\nx", "||[07]x$"},
    {"Ctrl-Z ends the data", "ab\x1a", "[07]ab$"},
    {"what follows Ctrl-Z is not shown",
     "ab\x1a"
     "cd\r\n",
     "[07]ab$", 1, 4},
    {"Ctrl-Z ends an unfinished code", "@X\x1a", "[07]@X$", 1, 1},
    {"control bytes are glyphs", std::string("\x01\x07\x08\x09\x0b\x0c\x1b\x7f", 8),
     std::string("[07]\x01\x07\x08\x09\x0b\x0c\x1b\x7f$"), 1, 7},
    {"a NUL byte", std::string("a\0b", 3), std::string("[07]a\0b$", 8), 1, 2},
    {"code page 437 upper half", "\xC9\xCD\xBB", "[07]\xC9\xCD\xBB$"},
};

TEST(DisplayCodes, DecodeEachCaseAsTheCallersScreenShowsIt) {
    for (const CodeCase& c : kCases) {
        std::optional<CodeProblem> problem;
        EXPECT_EQ(decoded(c.bulletin, &problem), c.trace) << c.name;
        // Only the trace is compared here; the place of a problem is checked for the bulletin fed
        // in one piece.
        EXPECT_EQ(decodedBytewise(c.bulletin), c.trace) << c.name << " (a byte at a time)";
        if (c.problemLine == 0) {
            // The message is evaluated only when the check fails, and then there is a problem to
            // read from.
            EXPECT_FALSE(problem.has_value()) << c.name << ": " << problem->what;
        } else {
            // An ASSERT leaves the test at once, so the lines below never read an empty optional;
            // the cases after it are then not run.
            ASSERT_TRUE(problem.has_value()) << c.name;
            EXPECT_EQ(problem->line, static_cast<std::uint64_t>(c.problemLine)) << c.name;
            EXPECT_EQ(problem->column, static_cast<std::uint64_t>(c.problemColumn)) << c.name;
        }
    }
}

TEST(DisplayCodes, AProblemIsPlacedOnItsLineAndNamed) {
    std::optional<CodeProblem> problem;
    // The two good lines move the line count to 3, and the three blanks put the "@" at byte 4. The
    // place reported is where the code began, not the "Q" that broke it.
    decoded("@X0Fone\r\n@X0Ftwo\r\n   @X0Q\r\n", &problem);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->line, 3u);
    EXPECT_EQ(problem->column, 4u);
    EXPECT_EQ(problem->what, "\"@X\" not followed by two hexadecimal digits");

    // Even a bare line end after the Ctrl-Z counts as data.
    decoded("ok\r\n\x1a\r\n", &problem);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->what, "data after the end-of-file mark (Ctrl-Z)");
    decoded("\x1b[0m", &problem);
    ASSERT_TRUE(problem.has_value());
    // Looks for one word only, so the rest of this message may be reworded without breaking the
    // test.
    EXPECT_NE(problem->what.find("escape"), std::string::npos);
}

// A full row is ended only when another character arrives or the line itself ends, so 80
// characters and a line end give one "|", while the 81st character brings a second.
TEST(DisplayCodes, WrapsLongLinesAtColumn80AndAddsNoRowAfterAFullOne) {
    const std::string full(80, 'a');
    struct Case {
        const char* name;
        std::string bulletin;
        std::string trace;
    };
    // In the case with three codes, 40 and 40 characters fill the row exactly although the line is
    // longer in bytes. In the broken code, the "@" lands in column 80 as text and "XZ" moves to
    // the next row.
    const Case cases[] = {
        {"79 characters", std::string(79, 'a') + "\r\nb", "[07]" + std::string(79, 'a') + "|b$"},
        {"exactly 80", full + "\r\nb", "[07]" + full + "|b$"},
        {"exactly 80, LF", full + "\nb", "[07]" + full + "|b$"},
        {"81 wraps one", full + "b\r\nc", "[07]" + full + "|b|c$"},
        {"160 is two full rows", full + full + "\r\nc", "[07]" + full + "|" + full + "|c$"},
        {"codes take no column",
         "@X0F" + std::string(40, 'a') + "@X0B" + std::string(40, 'b') + "@X0C\r\nc",
         "[0F]" + std::string(40, 'a') + "[0B]" + std::string(40, 'b') + "|[0C]c$"},
        {"a control glyph in column 81", full + "\x01", "[07]" + full + "|\x01$"},
        {"a broken code across the wrap", std::string(79, 'a') + "@XZ",
         "[07]" + std::string(79, 'a') + "@|XZ$"},
        {"full then empty row", full + "\r\n\r\nc", "[07]" + full + "||c$"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decoded(c.bulletin), c.trace) << c.name;
        // Here each run is a single byte, so the wrap has to come from the column count alone and
        // not from the cutting of a long run.
        EXPECT_EQ(decodedBytewise(c.bulletin), c.trace) << c.name << " (a byte at a time)";
    }
}

TEST(DisplayCodes, NeverHandsARunPastTheRowEnd) {
    RecordingSink sink;
    DisplayCodeDecoder decoder(sink);
    const std::string line(1000, 'x');
    decoder.feed(line);
    decoder.finish();
    // Exactly 80 also shows that the decoder hands over whole rows rather than smaller pieces.
    EXPECT_EQ(sink.longestRun, 80u);
    // The last 40 characters get no "|", as the end of the file does not end a row.
    EXPECT_EQ(std::count(sink.trace.begin(), sink.trace.end(), '|'), 12);  // 1000 = 12 * 80 + 40
}

}  // namespace
