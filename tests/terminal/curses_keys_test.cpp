/*
 * Checks the routes by which terminal input becomes a PC key: a curses key number, a typed
 * character, a whole escape sequence, and the characters that follow an Escape which arrived on
 * its own. Where a curses number has no fixed meaning the result is empty and the sequence has to
 * decide, which is why the last tests run the key sequences of real terminal descriptions through
 * the same sequence reader. A key that was recognised but had no PC code is kept apart from input
 * that is no key at all.
 */
#include "terminal/curses_keys.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

// From the terminfo layer; its header's capability macros would clash with
// ordinary names.
extern "C" {
// The struct can stay incomplete because only pointers to it are passed along. C linkage makes
// these declarations refer to the library's own functions.
struct term;
int setupterm(const char* term, int fd, int* error);
term* set_curterm(term* terminal);
int del_curterm(term* terminal);
}

namespace {

// The scan codes are written as numbers here, as the PC's keyboard services
// gave them, so that a wrong name in the key table shows up.
constexpr Key scanKey(int code) {
    // Scan codes fill one byte; the largest used here is 165, so the cast loses nothing.
    return Key::scanCode(static_cast<std::uint8_t>(code));
}
// The result for a key that is understood but that the PC had no code for. It differs from an
// empty optional, which says that the bytes are no key sequence.
constexpr Key kForeign = Key::foreign();

std::string printable(std::string_view bytes) {
    std::string out;
    // Escape is written as \E so that a failure message shows the sequence instead of sending it
    // to the terminal that prints the message. Other characters pass through unchanged.
    for (char c : bytes) out += c == '\033' ? std::string("\\E") : std::string(1, c);
    return out;
}

// Kind and code together make the text, so two keys give the same text exactly when both parts
// agree. Comparing texts also covers the empty optional, and a failure prints something readable.
std::string describe(const std::optional<Key>& key) {
    if (!key) return "none";
    return std::to_string(static_cast<int>(key->kind)) + "/" + std::to_string(key->code);
}

TEST(CursesKeys, MapsTerminalKeysToPcScanCodes) {
    struct Case {
        int cursesKey;
        Key expected;
    };
    // F1 to F10 have the consecutive codes 59 to 68, but F11 and F12 were added to the PC later
    // and have 133 and 134. The keypad's corner keys give the codes of Home and End, and its
    // centre has a code of its own, 76. Back-tab gives 15, the scan code of the Tab key.
    const Case cases[] = {
        {KEY_UP, scanKey(72)},
        {KEY_DOWN, scanKey(80)},
        {KEY_LEFT, scanKey(75)},
        {KEY_RIGHT, scanKey(77)},
        {KEY_HOME, scanKey(71)},
        {KEY_END, scanKey(79)},
        {KEY_IC, scanKey(82)},
        {KEY_DC, scanKey(83)},
        {KEY_F(1), scanKey(59)},
        {KEY_F(5), scanKey(63)},
        {KEY_F(10), scanKey(68)},
        {KEY_F(11), scanKey(133)},
        {KEY_F(12), scanKey(134)},
        {KEY_PPAGE, scanKey(73)},
        {KEY_NPAGE, scanKey(81)},
        {KEY_BACKSPACE, Key::byte(8)},
        {KEY_ENTER, Key::byte(13)},
        {KEY_A1, scanKey(71)},
        {KEY_C1, scanKey(79)},
        {KEY_B2, scanKey(76)},
        {KEY_BTAB, scanKey(15)},
        // Shift with a grey cursor key gave the plain key's code.
        {KEY_SLEFT, scanKey(75)},
        {KEY_SRIGHT, scanKey(77)},
        {KEY_SR, scanKey(72)},
        {KEY_SF, scanKey(80)},
        {KEY_SHOME, scanKey(71)},
        {KEY_SEND, scanKey(79)},
        {KEY_SIC, scanKey(82)},
        {KEY_SDC, scanKey(83)},
        {KEY_SPREVIOUS, scanKey(73)},
        {KEY_SNEXT, scanKey(81)},
        // rxvt's Find, Select and clear-to-end-of-line keys.
        {KEY_FIND, scanKey(71)},
        {KEY_SELECT, scanKey(79)},
        {KEY_EOL, scanKey(117)},
    };
    for (const auto& c : cases) {
        const auto key = pcKeyForCursesKey(c.cursesKey);
        // Stops at the first key without a result, since the comparison below dereferences it.
        ASSERT_TRUE(key.has_value()) << keyname(c.cursesKey);
        EXPECT_EQ(*key, c.expected) << keyname(c.cursesKey);
    }
}

// Past F12 the terminal kinds number their function keys differently, so
// those codes mean nothing by themselves; the sequence decides.
TEST(CursesKeys, LeavesCodesWithoutAFixedMeaningToTheSequence) {
    // An empty result here means undecided, not unknown. A window resize and a mouse event also
    // arrive from curses as key numbers, and they must not turn into a key press.
    for (const int code : {KEY_RESIZE, KEY_MOUSE, KEY_F(13), KEY_F(20), KEY_F(49)})
        EXPECT_FALSE(pcKeyForCursesKey(code).has_value()) << keyname(code);
}

TEST(CursesKeys, MapsTypedCharacters) {
    struct Case {
        char32_t typed;
        Key expected;
    };
    // The number of a Unicode character is not its code page byte: é is U+00E9 but becomes 130.
    // Hence 0x85, a control character in Unicode, is unmappable although byte 0x85 exists in the
    // code page. Character 3 has to become the break key before it can count as an ordinary
    // control byte, and 127 and 8 both give backspace.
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

// One sequence with the key it stands for; an empty expectation means that the reader must reject
// the bytes as no key.
struct SequenceCase {
    const char* sequence;
    std::optional<Key> expected;
};

void expectSequences(const std::vector<SequenceCase>& cases) {
    // The loop goes on after a mismatch, so one run lists all the wrong sequences of a table.
    for (const auto& c : cases)
        EXPECT_EQ(describe(pcKeyForSequence(c.sequence)), describe(c.expected))
            << printable(c.sequence);
}

TEST(CursesKeys, ReadsXtermsModifiedKeys) {
    // The number after the semicolon is one more than a sum of modifiers: Shift 1, Alt 2, Ctrl 4,
    // Meta 8. In "1;5D" 5 - 1 = 4 is Ctrl, so Left becomes 115; in "1;7P" 7 - 1 = 6 is Ctrl with
    // Alt, and Alt wins, giving 104. For F1 to F10 the PC codes run in tens: key n is 83 + n with
    // Shift, 93 + n with Ctrl and 103 + n with Alt, so Shift+F4 is 87. F11 and F12 stand outside
    // this and have 135 to 140.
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

TEST(CursesKeys, ReadsTheVt220ConsoleAndRxvtForms) {
    // The numbers before the tilde have gaps, so a key cannot be found by counting on: 26 is
    // Shift+F4 with code 87, and the next one, Shift+F5 with code 88, is 28. A number that already
    // implies Shift can still take an ending: "25^" is F3 with Ctrl, 93 + 3 = 96, because Ctrl
    // outranks Shift. A doubled Escape gives the same result as the modifier form, so Alt+Up is
    // 152 either way.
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

TEST(CursesKeys, TellsKeysThePcLackedFromWhatIsNoKeyAtAll) {
    // The first two have a valid form and name a real key, so they are foreign keys. The others
    // fail in their form: 17 - 1 = 16 lies beyond the 15 that all four modifiers add up to, "[;5A"
    // lacks its first number, and "[2;5$" mixes xterm's modifier with rxvt's ending.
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

TEST(CursesKeys, GivesTheAltCodeOfAKey) {
    struct Case {
        Key key;
        Key expected;
    };
    // Alt belongs to the physical key, so 'q' and 'Q' both give 16 and '!' gives the same 120 as
    // '1'. A control letter leads back to its letter: 17 is Ctrl+Q and gives 16. The bytes 8, 9
    // and 13 are exceptions and count as Backspace, Tab and Enter. A key that already carries
    // Shift or Ctrl loses it, so Shift+F1, 84, becomes Alt+F1, 104. Space stays as it is, and a
    // foreign key stays foreign.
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

// What follows an Escape that curses passed on as a character.
TEST(CursesKeys, ReadsWhatFollowsAnEscape) {
    // The Escape itself is not part of the following text, and used counts only characters after
    // it. A used of 0 in a complete reading therefore means that the Escape stood alone and the
    // following characters are still to be read.
    struct Case {
        std::u32string following;
        bool paused;
        bool complete;
        Key key;
        std::size_t used;
    };
    // Without a pause, text that could still grow into a sequence is incomplete; after a pause the
    // same text must be settled. So "[" first waits and then becomes Alt+[, while "[1;5" is
    // already too long for a single Alt key and is swallowed with all its 4 characters. In
    // "[1;5Dx" the D ends the sequence after 5 characters and leaves the x. A second Escape inside
    // a sequence is left too, since it may begin the next key.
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
        // An incomplete reading has no result yet, and the key and count in such rows are only
        // fillers.
        if (!c.complete) continue;
        EXPECT_EQ(describe(reading.key), describe(c.key)) << shown;
        EXPECT_EQ(reading.used, c.used) << shown;
    }
}

// Every key capability that the terminal kinds describe means the PC key
// its sequence is, whatever number the terminal kind gave the key.
TEST(CursesKeys, TeachesTheKeysOfEachTerminalKind) {
    struct Case {
        const char* term;
        const char* capability;
        Key expected;
    };
    // Each capability that a terminal describes must give some key; these rows also fix which one.
    // The same name can differ between terminals: kf13 is Shift+F1, 84, for xterm but Shift+F3,
    // 86, for rxvt.
    const Case cases[] = {
        {"xterm-256color", "kf13", scanKey(84)},   // Shift+F1
        {"xterm-256color", "kf24", scanKey(136)},  // Shift+F12
        {"xterm-256color", "kf25", scanKey(94)},   // Ctrl+F1
        {"xterm-256color", "kf49", scanKey(104)},  // Alt+F1
        {"xterm-256color", "kf60", scanKey(140)},  // Alt+F12
        {"xterm-256color", "kLFT5", scanKey(115)},
        {"xterm-256color", "kHOM5", scanKey(119)},
        {"xterm-256color", "kDC5", scanKey(147)},
        {"xterm-256color", "kUP3", scanKey(152)},
        {"tmux-256color", "kf13", scanKey(84)},
        {"tmux-256color", "kNXT5", scanKey(118)},
        {"rxvt-unicode", "kf13", scanKey(86)},  // Shift+F3
        {"rxvt-unicode", "kLFT5", scanKey(115)},
        {"rxvt-unicode", "kDN5", scanKey(145)},
        {"rxvt-unicode", "kHOM5", scanKey(119)},
        {"rxvt-unicode", "kIC5", scanKey(146)},
        {"linux", "kf13", scanKey(86)},
        {"linux", "kf20", scanKey(93)},
    };
    // Setting up a terminal needs an output descriptor, and the null device lets the test run
    // where no terminal is attached.
    const int output = open("/dev/null", O_WRONLY);
    ASSERT_GE(output, 0);
    for (const char* term :
         {"xterm-256color", "screen-256color", "tmux-256color", "linux", "rxvt-unicode"}) {
        int error = 0;
        // With a place for the error given, setupterm returns a failure; with a null pointer it
        // would print a message and exit the test program.
        ASSERT_EQ(setupterm(term, output, &error), OK) << term << " is not installed";
        int taught = 0;
        for (const std::string& name : taughtKeyCapabilities()) {
            const char* text = tigetstr(name.c_str());
            // A null pointer means that the description lacks this capability, and -1 that the
            // name is not a string capability. Neither points to text that could be read.
            if (text == nullptr || text == reinterpret_cast<char*>(-1)) continue;
            ++taught;
            const auto key = pcKeyForSequence(text);
            // A foreign key passes here, as it is still a recognised sequence; only an empty
            // result fails.
            ASSERT_TRUE(key.has_value()) << term << " " << name << " " << printable(text);
            for (const auto& c : cases) {
                // One side is made a std::string so that the characters are compared and not the
                // two pointers.
                if (c.term == std::string(term) && c.capability == name) {
                    EXPECT_EQ(describe(key), describe(c.expected)) << term << " " << name;
                }
            }
        }
        // If no capability were found, the loop above would check nothing and still pass.
        EXPECT_GT(taught, 0) << term;
        // Detaching returns the current terminal, which is then freed before the next one is set
        // up. The capability texts belong to it, so they must not be used after this.
        del_curterm(set_curterm(nullptr));
    }
    close(output);
}

TEST(CursesKeys, TeachesTheFunctionKeysPastF12AndTheExtendedCursorKeys) {
    // This looks at the list of names alone and needs no terminal set up. The digit in a cursor
    // key's name is the modifier number of the sequences: kLFT5 is Ctrl+Left and kRIT3 is
    // Alt+Right.
    const auto names = taughtKeyCapabilities();
    for (const char* name : {"kf13", "kf48", "kf63", "kLFT5", "kHOM5", "kDC5", "kRIT3", "kUP7"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

}  // namespace
