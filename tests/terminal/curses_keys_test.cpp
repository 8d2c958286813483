#include "terminal/curses_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CursesKeys, MapsTerminalKeysToPcScanCodes) {
    struct Case {
        int cursesKey;
        Key expected;
    };
    const Case cases[] = {
        {KEY_UP, Key::scanCode(72)},    {KEY_DOWN, Key::scanCode(80)},
        {KEY_LEFT, Key::scanCode(75)},  {KEY_RIGHT, Key::scanCode(77)},
        {KEY_HOME, Key::scanCode(71)},  {KEY_END, Key::scanCode(79)},
        {KEY_IC, Key::scanCode(82)},    {KEY_DC, Key::scanCode(83)},
        {KEY_F(1), Key::scanCode(59)},  {KEY_F(5), Key::scanCode(63)},
        {KEY_F(10), Key::scanCode(68)}, {KEY_PPAGE, Key::scanCode(73)},
        {KEY_NPAGE, Key::scanCode(81)}, {KEY_BACKSPACE, Key::byte(8)},
        {KEY_ENTER, Key::byte(13)},     {KEY_A1, Key::scanCode(71)},
        {KEY_C1, Key::scanCode(79)},
    };
    for (const auto& c : cases) {
        const auto key = pcKeyForCursesKey(c.cursesKey);
        ASSERT_TRUE(key.has_value()) << c.cursesKey;
        EXPECT_EQ(*key, c.expected) << c.cursesKey;
    }
}

TEST(CursesKeys, KeysThePcLackedHaveNoCounterpart) {
    EXPECT_FALSE(pcKeyForCursesKey(KEY_RESIZE).has_value());
    EXPECT_FALSE(pcKeyForCursesKey(KEY_MOUSE).has_value());
    EXPECT_FALSE(pcKeyForCursesKey(KEY_F(20)).has_value());
}

TEST(CursesKeys, MapsTypedCharacters) {
    struct Case {
        char32_t typed;
        Key expected;
    };
    const Case cases[] = {
        {U'a', Key::byte('a')},
        {U' ', Key::byte(' ')},
        {U'~', Key::byte('~')},
        {3, Key{Key::Kind::Break, 3}},  // Ctrl+C
        {127, Key::byte(8)},            // the terminal's backspace
        {8, Key::byte(8)},
        {10, Key::byte(13)},  // line feed as Enter
        {13, Key::byte(13)},
        {9, Key::byte(9)},
        {27, Key::byte(27)},
        {U'é', Key::byte(130)},
        {U'ß', Key::byte(225)},
        {U'£', Key::byte(156)},
        {U'½', Key::byte(171)},
        {U'€', Key{Key::Kind::Unmappable, 0}},
        {U'☺', Key{Key::Kind::Unmappable, 0}},  // the low glyphs stand for control keys
        {0x1F600, Key{Key::Kind::Unmappable, 0}},
        {0x85, Key{Key::Kind::Unmappable, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pcKeyForCharacter(c.typed), c.expected) << static_cast<unsigned>(c.typed);
}

TEST(CursesKeys, TeachesTheCtrlKeysInTheirCommonForms) {
    struct Case {
        const char* sequence;
        std::uint8_t scan;
    };
    const Case expected[] = {
        {"\033[1;5D", 115}, {"\033[5D", 115}, {"\033Od", 115},    {"\033[1;5C", 116},
        {"\033[5C", 116},   {"\033Oc", 116},  {"\033[1;5F", 117},
    };
    const auto extras = extraKeySequences();
    for (const auto& e : expected) {
        bool found = false;
        for (const auto& extra : extras) {
            if (std::string(extra.sequence) == e.sequence) {
                found = true;
                EXPECT_EQ(extra.scanCode, e.scan) << e.sequence + 1;
            }
        }
        EXPECT_TRUE(found) << e.sequence + 1;
    }
    // Each sequence is taught once: a second meaning would be ambiguous.
    for (std::size_t i = 0; i < extras.size(); ++i)
        for (std::size_t j = i + 1; j < extras.size(); ++j)
            EXPECT_NE(std::string(extras[i].sequence), extras[j].sequence);
}

}  // namespace
