/*
 * Exercises a text type with a fixed width that keeps the length of its text, cuts what is too
 * long and compares like a string. Texts enter by construction, assignment, padding or filling,
 * and the views and strings read back must agree with them.
 */
#include "menu/fixed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(FixedText, HoldsATextOfAtMostItsWidth) {
    struct Case {
        std::string text;
        std::string held;
    };
    const Case cases[] = {
        {"", ""},
        {"ab", "ab"},
        {"abcd", "abcd"},
        {"abcdef", "abcd"},  // cut to the width: a field holds no more than its columns
        {std::string("a\0\xdb", 3), std::string("a\0\xdb", 3)},
    };
    // Both routes into the field must give the same text. The case with a zero byte has three
    // characters, so the length cannot come from looking for a terminator.
    for (const Case& c : cases) {
        FixedText<4> assigned;
        assigned = c.text;
        const FixedText<4> built(c.text);
        EXPECT_EQ(std::string_view(assigned), c.held) << c.text;
        EXPECT_EQ(built, assigned) << c.text;
        EXPECT_EQ(assigned.size(), c.held.size()) << c.text;
        EXPECT_EQ(std::string(assigned), c.held) << c.text;
    }
}

TEST(FixedText, FillsAndPadsWithinItsWidth) {
    FixedText<5> text("xy");
    text.assignPadded("ab");
    EXPECT_EQ(text, "ab   ");
    text.assignPadded("abcdefg");
    EXPECT_EQ(text, "abcde");
    text.assign(3, '-');
    EXPECT_EQ(text, "---");
    text.assign(9, '-');
    EXPECT_EQ(text, "-----");
    // A text taken from the field itself.
    text = "abcde";
    // The source lies inside the field being written: cde moves to the front over abc, so the copy
    // has to allow for overlap.
    text.assign(std::string_view(text).substr(2));
    EXPECT_EQ(text, "cde");
}

TEST(FixedText, ComparesAsItsText) {
    const FixedText<8> lord("LORD");
    EXPECT_TRUE(lord == "LORD");
    EXPECT_TRUE("LORD" == lord);
    // Trailing blanks count, so a padded text differs from the bare one.
    EXPECT_FALSE(lord == "LORD ");
    EXPECT_FALSE(lord == std::string("lord"));
    EXPECT_TRUE(lord < FixedText<8>("LORE"));
    EXPECT_TRUE(lord > std::string_view("LOR"));
    EXPECT_EQ(lord.find("RD"), 2u);
    EXPECT_EQ(lord.find("X"), std::string_view::npos);
    EXPECT_EQ(FixedText<8>(), "");
}

}  // namespace
