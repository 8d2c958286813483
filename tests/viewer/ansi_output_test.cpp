// The ANSI file: its bytes for a small bulletin, the row and wrap rules art
// viewers need, the stand-ins for bytes a screen would act on, and the SAUCE
// record at its end.

#include "viewer/ansi_output.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/viewer/conversion.h"
#include "viewer/sauce_record.h"

namespace {

std::string ansiOf(std::string_view bulletin, AnsiOptions options) {
    return convertedBy<AnsiOutput>(bulletin, std::move(options));
}

AnsiOptions withoutSauce() {
    AnsiOptions options;
    options.sauce = false;
    return options;
}

std::uint32_t numberAt(const std::string& record, std::size_t offset, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < size; ++index)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(record[offset + index]))
                 << (8 * index);
    return value;
}

TEST(AnsiOutput, WritesColoursAsClassicSequencesAndLinesWithCrLf) {
    struct Case {
        const char* name;
        std::string bulletin;
        std::string ansi;
    };
    const Case cases[] = {
        {"default colour", "Hi\n", "\x1b[0;37;40mHi\r\n\x1b[0m"},
        {"bright foreground as bold, CGA order to ECMA-48 order", "@X1Ea@X0Cb",
         "\x1b[0;1;33;44ma\x1b[0;1;31;40mb\x1b[0m"},
        {"blink bit", "@XCBx", "\x1b[0;1;5;36;41mx\x1b[0m"},
        {"brown and dark grey", "@X68x", "\x1b[0;1;30;43mx\x1b[0m"},
        {"an unchanged colour is not repeated on a row", "@X0Fa@X0Fb", "\x1b[0;1;37;40mab\x1b[0m"},
        // A terminal that scrolls paints the new row in the colours still set.
        {"colours reset before a line end", "@X0Fa\r\n@X1Eb\r\nc\r\n@X07d\r\n",
         "\x1b[0;1;37;40ma\x1b[0m\r\n\x1b[0;1;33;44mb\x1b[0m\r\n\x1b[0;1;33;44mc\x1b[0m\r\n"
         "\x1b[0;37;40md\r\n\x1b[0m"},
        {"code page 437 bytes stay", "\xC9\xCD\xBB", "\x1b[0;37;40m\xC9\xCD\xBB\x1b[0m"},
        {"bytes a screen acts on get stand-ins",
         "\x01"
         "\x07"
         "\x09"
         "\x0c"
         "\x1b"
         "\x7f",
         "\x1b[0;37;40m\x01"
         ".of<"
         "\x7f"
         "\x1b[0m"},
        {"nothing at all", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ansiOf(c.bulletin, withoutSauce()), c.ansi) << c.name;
}

// Art viewers erase without colour and only some terminals erase with the
// background, so a screen cleared in a colour has each of its rows written
// whole in that colour.
TEST(AnsiOutput, TheRowsOfAScreenClearedInAColourAreWrittenWhole) {
    const std::string blue = "\x1b[0;1;37;44m";
    EXPECT_EQ(ansiOf("@X1F@CLS@x", withoutSauce()),
              blue + "\x1b[2J\x1b[1;1Hx" + std::string(79, ' ') + "\x1b[0m");
    // A short row, an empty one, a full one, a coloured text on a row, the last row.
    EXPECT_EQ(
        ansiOf("@X1F@CLS@ab\r\n\r\n" + std::string(80, 'c') + "\r\n@X4Ed\r\ne", withoutSauce()),
        blue + "\x1b[2J\x1b[1;1Hab" + std::string(78, ' ') + std::string(80, ' ') +
            std::string(80, 'c') + "\x1b[0;1;33;41md" + blue + std::string(79, ' ') +
            "\x1b[0;1;33;41me" + blue + std::string(79, ' ') + "\x1b[0m");
    // Cleared in black again: rows end with their line ends.
    EXPECT_EQ(ansiOf("@X1F@CLS@a@X07@CLS@b\r\nc", withoutSauce()),
              blue + "\x1b[2J\x1b[1;1Ha\x1b[0;37;40m\x1b[2J\x1b[1;1Hb\r\nc\x1b[0m");
}

TEST(AnsiOutput, AFullRowEndsWithoutALineEnd) {
    const std::string full(80, 'a');
    // The wrap and the line end after exactly 80 both leave the cursor on the next row.
    EXPECT_EQ(ansiOf(full + "\r\nb\r\n", withoutSauce()), "\x1b[0;37;40m" + full + "b\r\n\x1b[0m");
    EXPECT_EQ(ansiOf(full + "bc", withoutSauce()), "\x1b[0;37;40m" + full + "bc\x1b[0m");
    // An empty row after a full one: a blank puts the cursor onto it first.
    EXPECT_EQ(ansiOf(full + "\r\n\r\nb", withoutSauce()), "\x1b[0;37;40m" + full + " \r\nb\x1b[0m");
    // That blank has the colours the screen was cleared to, as the empty row's cells have.
    EXPECT_EQ(ansiOf("@X1E" + full + "\r\n\r\nb", withoutSauce()),
              "\x1b[0;1;33;44m" + full + "\x1b[0;37;40m \r\n\x1b[0;1;33;44mb\x1b[0m");
}

TEST(AnsiOutput, EndsWithTheEndMarkAndTheSauceRecord) {
    AnsiOptions options;
    options.title = "blt9";
    options.author = "Sysop";
    options.date = "19960314";
    options.brightBackgrounds = false;
    const std::string bulletin = "@CLS@\r\n@X0Fone\r\ntwo\r\n" + std::string(100, 'x');
    const std::string file = ansiOf(bulletin, options);
    ASSERT_GE(file.size(), kSauceSize + 1);
    const std::string record = file.substr(file.size() - kSauceSize);
    const std::size_t dataSize = file.size() - kSauceSize - 1;
    EXPECT_EQ(file[dataSize], '\x1a');
    EXPECT_EQ(record.substr(0, 7), "SAUCE00");
    EXPECT_EQ(record.substr(7, 35), "blt9" + std::string(31, ' '));
    EXPECT_EQ(record.substr(42, 20), "Sysop" + std::string(15, ' '));
    EXPECT_EQ(record.substr(62, 20), std::string(20, ' '));
    EXPECT_EQ(record.substr(82, 8), "19960314");
    EXPECT_EQ(numberAt(record, 90, 4), dataSize);
    EXPECT_EQ(record[94], 1);
    EXPECT_EQ(record[95], 1);
    EXPECT_EQ(numberAt(record, 96, 2), 80u);
    // The clearing's row, "one", "two" and the 100 characters on two rows.
    EXPECT_EQ(numberAt(record, 98, 2), 5u);
    EXPECT_EQ(numberAt(record, 100, 4), 0u);
    EXPECT_EQ(record[104], 0);
    EXPECT_EQ(static_cast<unsigned char>(record[105]), 0x0Au);
    EXPECT_EQ(record.substr(106), std::string("IBM VGA") + std::string(15, '\0'));

    options.brightBackgrounds = true;
    options.title = std::string(50, 'T');
    const std::string bright = ansiOf("x", options);
    const std::string brightRecord = bright.substr(bright.size() - kSauceSize);
    EXPECT_EQ(static_cast<unsigned char>(brightRecord[105]), 0x0Bu);
    EXPECT_EQ(brightRecord.substr(7, 35), std::string(35, 'T'));
    EXPECT_EQ(numberAt(brightRecord, 98, 2), 1u);
}

TEST(AnsiOutput, TodaysDateHasTheRecordsForm) {
    const std::string date = sauceDateToday();
    ASSERT_EQ(date.size(), 8u);
    EXPECT_EQ(date.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_GE(date, "2000");
}

}  // namespace
