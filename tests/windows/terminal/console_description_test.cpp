// The Windows console's built-in description: its parameterised sequences
// expanded as terminfo would expand the same text, and the presenter
// drawing with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "terminal/loaded_description.h"
#include "terminal/terminfo_presenter.h"

namespace {

TEST(ConsoleDescription, ExpandsItsSequencesWithOneBasedPlaces) {
    ASSERT_TRUE(loadDescription(nullptr, 1));
    struct Case {
        const char* capability;
        int first;
        int second;
        std::string expected;
    };
    const Case cases[] = {
        {"cup", 0, 0, "\x1b[1;1H"},        {"cup", 24, 79, "\x1b[25;80H"},
        {"hpa", 9, 0, "\x1b[10G"},         {"vpa", 4, 0, "\x1b[5d"},
        {"cuf", 3, 0, "\x1b[3C"},          {"cud", 12, 0, "\x1b[12B"},
        {"setaf", 14, 0, "\x1b[38;5;14m"}, {"setab", 0, 0, "\x1b[48;5;0m"},
        {"csr", 0, 24, "\x1b[1;25r"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(terminfoExpanded(loadedCapability(c.capability), c.first, c.second), c.expected)
            << c.capability;
    // Only the notation the table uses is expanded; anything else is refused.
    EXPECT_EQ(terminfoExpanded("\x1b[%p1%{8}%+%dm", 1), "");
    EXPECT_EQ(terminfoExpanded("100%%", 0), "100%");
    EXPECT_EQ(loadedCapability("kf1"), "");
    EXPECT_TRUE(loadedFlag("am"));
    EXPECT_FALSE(loadedFlag("bce"));
    EXPECT_EQ(loadedColors(), 16);
}

TEST(ConsoleDescription, ThePresenterDrawsAChangedCellWithItsSequences) {
    ASSERT_TRUE(loadDescription(nullptr, 1));
    TerminfoPresenter presenter(loadedCapabilities(true));
    presenter.setTerminalSize(25, 80);
    CellGrid cells{};
    presenter.update(cells, 1, 1, CursorShape::Underline);
    // A bright yellow on blue box-drawing corner at row 3, column 5.
    // The terminal numbers its colours as ANSI does: CGA's blue is its 4,
    // CGA's yellow its bright 3.
    cells[cellIndex(3, 5)] = Cell{0xC9, 0x1E};
    const std::string bytes(presenter.update(cells, 3, 6, CursorShape::Underline));
    const std::size_t place = bytes.find("\x1b[3;5H");
    const std::size_t foreground = bytes.find("\x1b[38;5;11m");
    const std::size_t background = bytes.find("\x1b[48;5;4m");
    const std::size_t glyph = bytes.find("\xe2\x95\x94");  // U+2554
    ASSERT_NE(place, std::string::npos) << bytes;
    ASSERT_NE(foreground, std::string::npos) << bytes;
    ASSERT_NE(background, std::string::npos) << bytes;
    ASSERT_NE(glyph, std::string::npos) << bytes;
    EXPECT_LT(std::max(place, std::max(foreground, background)), glyph) << bytes;
}

}  // namespace
