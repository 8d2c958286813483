#include "terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "terminal/key_text.h"

namespace {

TEST(TerminalKeys, MapsTerminalKeysToPcScanCodes) {
    struct Case {
        const char* capability;
        Key expected;
    };
    const Case cases[] = {
        {"kcuu1", scanKey(72)},
        {"kcud1", scanKey(80)},
        {"kcub1", scanKey(75)},
        {"kcuf1", scanKey(77)},
        {"khome", scanKey(71)},
        {"kend", scanKey(79)},
        {"kich1", scanKey(82)},
        {"kdch1", scanKey(83)},
        {"kf1", scanKey(59)},
        {"kf5", scanKey(63)},
        {"kf10", scanKey(68)},
        {"kf11", scanKey(133)},
        {"kf12", scanKey(134)},
        {"kpp", scanKey(73)},
        {"knp", scanKey(81)},
        {"kbs", Key::byte(8)},
        {"kent", Key::byte(13)},
        {"ka1", scanKey(71)},
        {"kc1", scanKey(79)},
        {"kb2", scanKey(76)},
        {"kcbt", scanKey(15)},
        // Shift with a grey cursor key gave the plain key's code.
        {"kLFT", scanKey(75)},
        {"kRIT", scanKey(77)},
        {"kri", scanKey(72)},
        {"kind", scanKey(80)},
        {"kHOM", scanKey(71)},
        {"kEND", scanKey(79)},
        {"kIC", scanKey(82)},
        {"kDC", scanKey(83)},
        {"kPRV", scanKey(73)},
        {"kNXT", scanKey(81)},
        // rxvt's Find, Select and clear-to-end-of-line keys.
        {"kfnd", scanKey(71)},
        {"kslt", scanKey(79)},
        {"kel", scanKey(117)},
    };
    for (const auto& c : cases) {
        // The name decides, whatever the terminal sends for the key.
        const std::optional<Key> key = pcKeyForCapability(c.capability, "\033[99~");
        ASSERT_TRUE(key.has_value()) << c.capability;
        EXPECT_EQ(*key, c.expected) << c.capability;
    }
}

// Past F12 the terminal kinds number their function keys differently, so
// those names mean nothing by themselves; the sequence decides. A mouse
// report's start is no key at all.
TEST(TerminalKeys, LeavesNamesWithoutAFixedMeaningToTheSequence) {
    struct Case {
        const char* capability;
        const char* sequence;
        Key expected;
    };
    const Case cases[] = {
        {"kf13", "\033[1;2P", scanKey(84)},  // xterm's Shift+F1
        {"kf13", "\033[25~", scanKey(86)},   // the console's Shift+F3
        {"kf49", "\033[1;3P", scanKey(104)}, {"kLFT5", "\033[1;5D", scanKey(115)},
        {"kxIN", "\033[I", kForeign},  // a focus report: a key the PC lacked
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(pcKeyForCapability(c.capability, c.sequence)), describe(c.expected))
            << c.capability;
    }
    EXPECT_FALSE(pcKeyForCapability("kmous", "\033[M").has_value());
}

TEST(TerminalKeys, MapsTypedCharacters) {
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
        {10, Key::byte(10)},  // Ctrl+J: a control key, not Enter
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

struct SequenceCase {
    const char* sequence;
    std::optional<Key> expected;
};

void expectSequences(const std::vector<SequenceCase>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(describe(pcKeyForSequence(c.sequence)), describe(c.expected))
            << printable(c.sequence);
}

TEST(TerminalKeys, ReadsXtermsModifiedKeys) {
    expectSequences({
        {"\033OP", scanKey(59)},
        {"\033[21~", scanKey(68)},
        {"\033[23~", scanKey(133)},
        {"\033[24~", scanKey(134)},
        {"\033[1;2P", scanKey(84)},
        {"\033[1;2S", scanKey(87)},
        {"\033[21;2~", scanKey(93)},
        {"\033[1;5P", scanKey(94)},
        {"\033[21;5~", scanKey(103)},
        {"\033[1;3P", scanKey(104)},
        {"\033[21;3~", scanKey(113)},
        {"\033[23;2~", scanKey(135)},
        {"\033[24;2~", scanKey(136)},
        {"\033[23;5~", scanKey(137)},
        {"\033[24;5~", scanKey(138)},
        {"\033[23;3~", scanKey(139)},
        {"\033[24;3~", scanKey(140)},
        {"\033[1;5H", scanKey(119)},
        {"\033[1;5F", scanKey(117)},
        {"\033[5;5~", scanKey(132)},
        {"\033[6;5~", scanKey(118)},
        {"\033[1;5A", scanKey(141)},
        {"\033[1;5B", scanKey(145)},
        {"\033[1;5D", scanKey(115)},
        {"\033[1;5C", scanKey(116)},
        {"\033[2;5~", scanKey(146)},
        {"\033[3;5~", scanKey(147)},
        {"\033[1;3H", scanKey(151)},
        {"\033[1;3A", scanKey(152)},
        {"\033[5;3~", scanKey(153)},
        {"\033[1;3D", scanKey(155)},
        {"\033[1;3C", scanKey(157)},
        {"\033[1;3F", scanKey(159)},
        {"\033[1;3B", scanKey(160)},
        {"\033[6;3~", scanKey(161)},
        {"\033[2;3~", scanKey(162)},
        {"\033[3;3~", scanKey(163)},
        {"\033[1;2D", scanKey(75)},
        {"\033[1;2H", scanKey(71)},
        {"\033[3;2~", scanKey(83)},
        {"\033[Z", scanKey(15)},
        {"\033OE", scanKey(76)},
        {"\033[1;5E", scanKey(143)},
        {"\033[5D", scanKey(115)},  // the older form
        // Several modifiers: Alt counts first, then Ctrl, then Shift.
        {"\033[1;6D", scanKey(115)},
        {"\033[1;7P", scanKey(104)},
        {"\033[1;8A", scanKey(152)},
        {"\033[1;4C", scanKey(157)},
        {"\033[1;9P", scanKey(104)},  // Meta as Alt
        // The keypad in application mode.
        {"\033Ow", scanKey(71)},
        {"\033Ox", scanKey(72)},
        {"\033Oq", scanKey(79)},
        {"\033Op", scanKey(82)},
        {"\033On", scanKey(83)},
        {"\033OM", Key::byte(13)},
        {"\033Ok", Key::byte('+')},
        {"\033Oj", Key::byte('*')},
        {"\033O5k", scanKey(144)},
        {"\033O3m", scanKey(74)},
        {"\033OX", Key::byte('=')},
    });
}

TEST(TerminalKeys, ReadsTheVt220ConsoleAndRxvtForms) {
    expectSequences({
        // The Linux console's F1-F5 and its keypad 5.
        {"\033[[A", scanKey(59)},
        {"\033[[E", scanKey(63)},
        {"\033[G", scanKey(76)},
        // The VT220's F13-F20: rxvt's and the console's Shift+F3 to Shift+F10.
        {"\033[25~", scanKey(86)},
        {"\033[26~", scanKey(87)},
        {"\033[28~", scanKey(88)},
        {"\033[34~", scanKey(93)},
        // VT220 and rxvt cursor pad forms.
        {"\033[1~", scanKey(71)},
        {"\033[7~", scanKey(71)},
        {"\033[4~", scanKey(79)},
        {"\033[8~", scanKey(79)},
        {"\033[H", scanKey(71)},
        {"\033[F", scanKey(79)},
        {"\033[A", scanKey(72)},
        // rxvt's modifier endings: $ Shift, ^ Ctrl, @ Ctrl+Shift.
        {"\033[11~", scanKey(59)},
        {"\033[11^", scanKey(94)},
        {"\033[23$", scanKey(135)},
        {"\033[24^", scanKey(138)},
        {"\033[24@", scanKey(138)},
        {"\033[25^", scanKey(96)},
        {"\033[7^", scanKey(119)},
        {"\033[8^", scanKey(117)},
        {"\033[7$", scanKey(71)},
        {"\033[5^", scanKey(132)},
        {"\033[6^", scanKey(118)},
        {"\033[2^", scanKey(146)},
        {"\033[3^", scanKey(147)},
        {"\033[3$", scanKey(83)},
        // rxvt's arrows: small letters, Shift after [ and Ctrl after O.
        {"\033[d", scanKey(75)},
        {"\033[a", scanKey(72)},
        {"\033Oa", scanKey(141)},
        {"\033Ob", scanKey(145)},
        {"\033Oc", scanKey(116)},
        {"\033Od", scanKey(115)},
        // Alt as an Escape before the key's sequence.
        {"\033\033[A", scanKey(152)},
        {"\033\033[7~", scanKey(151)},
        {"\033\033[11~", scanKey(104)},
        {"\033\033[23~", scanKey(139)},
        {"\033\033[3~", scanKey(163)},
        {"\033\033OP", scanKey(104)},
    });
}

TEST(TerminalKeys, TellsKeysThePcLackedFromWhatIsNoKeyAtAll) {
    expectSequences({
        // Sequences of keys the PC had no code for.
        {"\033[1;3E", kForeign},  // Alt with the keypad's 5 composed a character code
        {"\033\033OE", kForeign},
        // No key sequence at all.
        {"\033[200~", std::nullopt},
        {"\033[1;5X", std::nullopt},
        {"\033[1;17A", std::nullopt},
        {"\033[2;5$", std::nullopt},
        {"\033[;5A", std::nullopt},
        {"\033[", std::nullopt},
        {"\033x", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    });
}

TEST(TerminalKeys, GivesTheAltCodeOfAKey) {
    struct Case {
        Key key;
        Key expected;
    };
    const Case cases[] = {
        {Key::byte('q'), scanKey(16)},
        {Key::byte('p'), scanKey(25)},
        {Key::byte('Q'), scanKey(16)},
        {Key::byte('a'), scanKey(30)},
        {Key::byte('l'), scanKey(38)},
        {Key::byte('z'), scanKey(44)},
        {Key::byte('m'), scanKey(50)},
        {Key::byte('M'), scanKey(50)},
        {Key::byte('1'), scanKey(120)},
        {Key::byte('0'), scanKey(129)},
        {Key::byte('!'), scanKey(120)},
        {Key::byte('-'), scanKey(130)},
        {Key::byte('='), scanKey(131)},
        {Key::byte('['), scanKey(26)},
        {Key::byte(']'), scanKey(27)},
        {Key::byte(';'), scanKey(39)},
        {Key::byte('\''), scanKey(40)},
        {Key::byte('`'), scanKey(41)},
        {Key::byte('\\'), scanKey(43)},
        {Key::byte(','), scanKey(51)},
        {Key::byte('.'), scanKey(52)},
        {Key::byte('/'), scanKey(53)},
        {Key::byte('?'), scanKey(53)},
        {Key::byte(27), scanKey(1)},
        {Key::byte(8), scanKey(14)},
        {Key::byte(13), scanKey(28)},
        {Key::byte(9), scanKey(165)},
        {Key::byte(17), scanKey(16)},  // Ctrl+Alt+Q
        {Key::byte(' '), Key::byte(' ')},
        {scanKey(59), scanKey(104)},
        {scanKey(84), scanKey(104)},
        {scanKey(134), scanKey(140)},
        {scanKey(71), scanKey(151)},
        {scanKey(115), scanKey(155)},
        {scanKey(15), scanKey(165)},
        {scanKey(76), kForeign},
        {Key::byte(130), kForeign},
        {Key{Key::Kind::Unmappable, 0}, kForeign},
        {kForeign, kForeign},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(withAlt(c.key)), describe(c.expected)) << describe(c.key);
}

// What follows an Escape that starts no key sequence of the terminal.
TEST(TerminalKeys, ReadsWhatFollowsAnEscape) {
    struct Case {
        std::u32string following;
        bool paused;
        bool complete;
        Key key;
        std::size_t used;
    };
    const Case cases[] = {
        {U"", false, false, {}, 0},
        {U"", true, true, Key::byte(27), 0},       // Escape alone
        {U"q", false, true, scanKey(16), 1},       // Alt+Q, as the PC gave it
        {U"qw", false, true, scanKey(16), 1},      // the w is a key of its own
        {U"\x03", false, true, Key::byte(27), 0},  // the break key stays itself
        {U"é", false, true, kForeign, 1},
        {U"[", false, false, {}, 0},
        {U"[", true, true, scanKey(26), 1},  // Alt+[
        {U"[1;5", false, false, {}, 0},
        {U"[1;5D", false, true, scanKey(115), 5},
        {U"[1;5Dx", false, true, scanKey(115), 5},
        {U"[57;9~", false, true, kForeign, 6},  // no such key: swallowed whole
        {U"[1;5", true, true, kForeign, 4},     // cut short: swallowed
        {U"[1\x1b", false, true, kForeign, 2},  // a new Escape ends it
        {U"[[", false, false, {}, 0},
        {U"[[B", false, true, scanKey(60), 3},
        {U"[2$", false, true, scanKey(82), 3},
        {U"O", true, true, scanKey(24), 1},  // Alt+O
        {U"Od", false, true, scanKey(115), 2},
        {U"\x1b", false, false, {}, 0},
        {U"\x1b", true, true, scanKey(1), 1},  // Alt+Escape
        {U"\x1bq", false, true, scanKey(1), 1},
        {U"\x1b[A", false, true, scanKey(152), 3},
        {U"\x1b[", false, false, {}, 0},
    };
    for (const auto& c : cases) {
        const EscapeReading reading = readAfterEscape(c.following, c.paused);
        std::string shown;
        for (char32_t ch : c.following)
            shown += ch == 27 ? std::string("\\E") : std::string(1, static_cast<char>(ch));
        EXPECT_EQ(reading.complete, c.complete) << shown;
        if (!c.complete) continue;
        EXPECT_EQ(describe(reading.key), describe(c.key)) << shown;
        EXPECT_EQ(reading.used, c.used) << shown;
    }
}

}  // namespace
