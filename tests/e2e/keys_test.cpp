// The PC's keys as terminals send them: each key of a table goes through a
// pseudo-terminal in the forms of one terminal kind and must arrive as the
// PC key it stands for, end a wait for any key, and in the line editor ring
// the bell without typing anything.

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/pty_terminal.h"

namespace fs = std::filesystem;

namespace {

struct KeyPress {
    const char* name;
    std::string bytes;   // as the terminal sends the key
    const char* pcKey;   // the numbers pollKey gives for it
    bool edits = false;  // the line editor acts on it instead of ringing
};

// Keys that every terminal kind sends alike.
const std::vector<KeyPress> kCommonKeys = {
    {"Enter", "\r", "13", true},
    {"CtrlJ", "\n", "10"},  // a line feed is a control key, not Enter
    {"CtrlA", "\x01", "1"},
    {"AltQ", "\033q", "0 16"},
    {"AltShiftM", "\033M", "0 50"},
    {"Alt1", "\0331", "0 120"},
    {"AltSlash", "\033/", "0 53"},
    {"AltBackspace", "\033\x7f", "0 14"},
    {"Euro", "\xE2\x82\xAC", "0 0"},  // code page 437 cannot hold it
    {"NoSuchKey", "\033[57~", "0 0"},
};

// xterm's forms; tmux and screen pass them on from the terminal they run in.
const std::vector<KeyPress> kXtermKeys = {
    {"F1", "\033OP", "0 59"},
    {"F10", "\033[21~", "0 68"},
    {"F11", "\033[23~", "0 133"},
    {"F12", "\033[24~", "0 134"},
    {"ShiftF1", "\033[1;2P", "0 84"},
    {"ShiftF10", "\033[21;2~", "0 93"},
    {"CtrlF1", "\033[1;5P", "0 94"},
    {"CtrlF5", "\033[15;5~", "0 98"},
    {"AltF1", "\033[1;3P", "0 104"},
    {"AltF10", "\033[21;3~", "0 113"},
    {"ShiftF11", "\033[23;2~", "0 135"},
    {"ShiftF12", "\033[24;2~", "0 136"},
    {"CtrlF11", "\033[23;5~", "0 137"},
    {"CtrlF12", "\033[24;5~", "0 138"},
    {"AltF11", "\033[23;3~", "0 139"},
    {"AltF12", "\033[24;3~", "0 140"},
    {"CtrlHome", "\033[1;5H", "0 119"},
    {"CtrlPageUp", "\033[5;5~", "0 132"},
    {"CtrlPageDown", "\033[6;5~", "0 118"},
    {"CtrlUp", "\033[1;5A", "0 141"},
    {"CtrlDown", "\033[1;5B", "0 145"},
    {"CtrlInsert", "\033[2;5~", "0 146"},
    {"CtrlDelete", "\033[3;5~", "0 147"},
    {"CtrlLeft", "\033[1;5D", "0 115", true},
    {"CtrlEnd", "\033[1;5F", "0 117", true},
    {"AltHome", "\033[1;3H", "0 151"},
    {"AltUp", "\033[1;3A", "0 152"},
    {"AltPageUp", "\033[5;3~", "0 153"},
    {"AltLeft", "\033[1;3D", "0 155"},
    {"AltRight", "\033[1;3C", "0 157"},
    {"AltEnd", "\033[1;3F", "0 159"},
    {"AltDown", "\033[1;3B", "0 160"},
    {"AltPageDown", "\033[6;3~", "0 161"},
    {"AltInsert", "\033[2;3~", "0 162"},
    {"AltDelete", "\033[3;3~", "0 163"},
    {"ShiftLeft", "\033[1;2D", "0 75", true},
    {"ShiftUp", "\033[1;2A", "0 72"},
    {"ShiftHome", "\033[1;2H", "0 71", true},
    {"ShiftDelete", "\033[3;2~", "0 83", true},
    {"Up", "\033OA", "0 72"},
    {"PageUp", "\033[5~", "0 73"},
    {"PageDown", "\033[6~", "0 81"},
    {"KeypadCenter", "\033OE", "0 76"},
    {"ShiftTab", "\033[Z", "0 15"},
    {"AltKeypadCenter", "\033[1;3E", "0 0"},  // Alt with the keypad's 5 had no key
};

const std::vector<KeyPress> kLinuxKeys = {
    {"F1", "\033[[A", "0 59"},        {"F5", "\033[[E", "0 63"},
    {"F6", "\033[17~", "0 64"},       {"F11", "\033[23~", "0 133"},
    {"F12", "\033[24~", "0 134"},     {"ShiftF3", "\033[25~", "0 86"},
    {"ShiftF10", "\033[34~", "0 93"}, {"Home", "\033[1~", "0 71", true},
    {"End", "\033[4~", "0 79", true}, {"PageUp", "\033[5~", "0 73"},
    {"Up", "\033[A", "0 72"},         {"KeypadCenter", "\033[G", "0 76"},
    {"ShiftTab", "\033[Z", "0 15"},   {"AltKeypadCenter", "\033\033[G", "0 0"},
};

const std::vector<KeyPress> kRxvtKeys = {
    {"F1", "\033[11~", "0 59"},
    {"F11", "\033[23~", "0 133"},
    {"F12", "\033[24~", "0 134"},
    {"ShiftF3", "\033[25~", "0 86"},
    {"ShiftF11", "\033[23$", "0 135"},
    {"ShiftF12", "\033[24$", "0 136"},
    {"CtrlF1", "\033[11^", "0 94"},
    {"CtrlF11", "\033[23^", "0 137"},
    {"CtrlF12", "\033[24^", "0 138"},
    {"AltF1", "\033\033[11~", "0 104"},
    {"AltF12", "\033\033[24~", "0 140"},
    {"CtrlHome", "\033[7^", "0 119"},
    {"CtrlEnd", "\033[8^", "0 117", true},
    {"CtrlPageUp", "\033[5^", "0 132"},
    {"CtrlPageDown", "\033[6^", "0 118"},
    {"CtrlUp", "\033Oa", "0 141"},
    {"CtrlDown", "\033Ob", "0 145"},
    {"CtrlLeft", "\033Od", "0 115", true},
    {"CtrlInsert", "\033[2^", "0 146"},
    {"CtrlDelete", "\033[3^", "0 147"},
    {"ShiftLeft", "\033[d", "0 75", true},
    {"ShiftUp", "\033[a", "0 72"},
    {"ShiftHome", "\033[7$", "0 71", true},
    {"AltUp", "\033\033[A", "0 152"},
    {"AltHome", "\033\033[7~", "0 151"},
    {"AltDelete", "\033\033[3~", "0 163"},
    {"Home", "\033[7~", "0 71", true},
    {"KeypadCenter", "\033Ou", "0 76"},
    {"AltKeypadCenter", "\033\033Ou", "0 0"},
};

struct TerminalKind {
    const char* term;
    const std::vector<KeyPress>* keys;
    const char* noPcKey;  // a key of this kind the PC did not have
};

const TerminalKind kKinds[] = {
    {"xterm-256color", &kXtermKeys, "\033[1;3E"}, {"screen-256color", &kXtermKeys, "\033[1;3E"},
    {"tmux-256color", &kXtermKeys, "\033[1;3E"},  {"linux", &kLinuxKeys, "\033\033[G"},
    {"rxvt-unicode", &kRxvtKeys, "\033\033Ou"},
};

void PrintTo(const TerminalKind& kind, std::ostream* out) {
    *out << kind.term;
}

std::vector<KeyPress> keysOf(const TerminalKind& kind) {
    std::vector<KeyPress> keys = kCommonKeys;
    keys.insert(keys.end(), kind.keys->begin(), kind.keys->end());
    return keys;
}

std::string printable(const std::string& bytes) {
    std::string out;
    for (char c : bytes) out += c == '\033' ? std::string("\\E") : std::string(1, c);
    return out;
}

class KeysTest : public ::testing::TestWithParam<TerminalKind> {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/vanta-e2e-keys-XXXXXX";
        directory_ = ::mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(directory_); }

    PtyOptions options(const std::string& program) const {
        PtyOptions o;
        o.argv = {std::string(VANTA_BUILD_DIR) + "/" + program};
        o.workingDirectory = directory_.string();
        o.term = GetParam().term;
        return o;
    }

    fs::path directory_;
};

// Each key arrives as the PC key it stands for; a lone Escape stays Escape
// when the next key comes after a pause.
TEST_P(KeysTest, ArriveAsThePcKeys) {
    PtyTerminal terminal(options("tests/key_codes"));
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.waitForText("Ready")) << terminal.screenText();
    int count = 0;
    const auto expectKey = [&](const std::string& bytes, const std::string& pcKey,
                               const std::string& name) {
        terminal.sendKeys(bytes);
        const std::string shown = "Key " + std::to_string(++count) + ": " + pcKey + " ";
        if (terminal.waitForTextAt(1, 1, shown)) return;
        ADD_FAILURE() << name << " " << printable(bytes) << "\n" << terminal.screenText();
        // Counted as the program counted, so that one wrong key fails alone.
        const std::string row = terminal.rowText(1);
        count = row.rfind("Key ", 0) == 0 ? std::atoi(row.c_str() + 4) : count;
    };
    for (const KeyPress& key : keysOf(GetParam())) expectKey(key.bytes, key.pcKey, key.name);
    expectKey("\033", "27", "Escape alone");
    expectKey("q", "113", "q after Escape");
}

// A key of any kind ends the wait of "Press any key to Create it".
TEST_P(KeysTest, EndTheWaitForAnyKey) {
    for (const std::string& bytes : {std::string(GetParam().noPcKey), std::string("\033[24~"),
                                     std::string("\033q"), std::string("\n")}) {
        PtyTerminal terminal(options("vantaed3"));
        ASSERT_TRUE(terminal.started());
        ASSERT_TRUE(terminal.waitForText("Press any key to Create it")) << terminal.screenText();
        terminal.sendKeys(bytes);
        EXPECT_TRUE(terminal.waitForText("for More ?")) << printable(bytes) << "\n"
                                                        << terminal.screenText();
        // The key was taken by the wait: nothing of it stands at the prompt.
        EXPECT_EQ(terminal.textAt(23, 67, 12), "? " + std::string(10, ' ')) << printable(bytes);
    }
}

// The full menu's "Press any key" ends on every key of the table, and the
// key leaves nothing behind at the command prompt that follows.
TEST_P(KeysTest, EndTheWaitOfAFullMenu) {
    std::string menu;
    for (int door = 1; door <= 500; ++door) {
        std::string line = "Door " + std::to_string(door);
        line.resize(41, ' ');
        menu += line + "," + std::string(23, ' ') + ",1, , ," + std::string(8, ' ') + "\r\n";
    }
    std::ofstream(directory_ / "vanta.cfg", std::ios::binary) << menu;
    PtyTerminal terminal(options("vantaed3"));
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.waitForText("for More ?")) << terminal.screenText();
    for (const KeyPress& key : keysOf(GetParam())) {
        terminal.sendKeys("A\r");
        ASSERT_TRUE(terminal.waitForText("Press any key")) << key.name << "\n"
                                                           << terminal.screenText();
        terminal.sendKeys(key.bytes);
        EXPECT_TRUE(terminal.waitUntil([&] {
            return terminal.textAt(23, 58, 10) == "for More ?" &&
                   terminal.textAt(23, 67, 12) == "? " + std::string(10, ' ');
        })) << key.name
            << " " << printable(key.bytes) << "\n"
            << terminal.screenText();
    }
}

// The keys the editor gives a meaning at the command prompt: F1 opens the
// help, PgUp and PgDn page the list.
bool usedAtTheCommandPrompt(const KeyPress& key) {
    return std::string_view(key.pcKey) == "0 59" || std::string_view(key.pcKey) == "0 73" ||
           std::string_view(key.pcKey) == "0 81";
}

// At the command prompt a key the line editor does not use rings the bell
// and types nothing; only Enter ends the answer.
TEST_P(KeysTest, RingInTheLineEditor) {
    PtyTerminal terminal(options("vantaed3"));
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.waitForText("Press any key to Create it")) << terminal.screenText();
    terminal.sendKeys(" ");
    ASSERT_TRUE(terminal.waitForText("for More ?")) << terminal.screenText();
    int letter = 0;
    std::string typed;
    for (const KeyPress& key : keysOf(GetParam())) {
        if (key.edits || usedAtTheCommandPrompt(key)) continue;
        // Two letters around the key, new ones each time, in place of the last two.
        const std::string before(1, static_cast<char>('a' + letter % 26));
        const std::string after(1, static_cast<char>('A' + letter % 26));
        ++letter;
        const int bells = terminal.bells();
        terminal.sendKeys(std::string(typed.size(), '\x7f') + before + key.bytes + after);
        typed = before + after;
        EXPECT_TRUE(terminal.waitUntil([&] {
            return terminal.textAt(23, 69, 3) == typed + " " && terminal.bells() == bells + 1;
        })) << key.name
            << " " << printable(key.bytes) << ": bells " << terminal.bells() - bells << "\n"
            << terminal.screenText();
    }
    // A lone Escape clears the answer without a bell, and the letter after
    // the pause is typed.
    const int bells = terminal.bells();
    terminal.sendKeys(std::string(typed.size(), '\x7f') + "wx");
    ASSERT_TRUE(terminal.waitForTextAt(23, 69, "wx ")) << terminal.screenText();
    terminal.sendKeys("\033");
    EXPECT_TRUE(terminal.waitForTextAt(23, 69, "   ")) << terminal.screenText();
    terminal.sendKeys("y");
    EXPECT_TRUE(terminal.waitForTextAt(23, 69, "y  ")) << terminal.screenText();
    EXPECT_EQ(terminal.bells(), bells);
}

// Ctrl+J in the middle of the Add dialog's description is no line end: the
// description goes on, and the category is not reached.
TEST_P(KeysTest, CtrlJDoesNotEndTheAnswer) {
    PtyTerminal terminal(options("vantaed3"));
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.waitForText("Press any key to Create it")) << terminal.screenText();
    terminal.sendKeys(" ");
    ASSERT_TRUE(terminal.waitForText("for More ?")) << terminal.screenText();
    terminal.sendKeys("A\r");
    ASSERT_TRUE(terminal.waitForText("-> ")) << terminal.screenText();
    // The tty passes both on as they are typed: Enter as a carriage return,
    // Ctrl+J as a line feed.
    termios modes{};
    ASSERT_EQ(tcgetattr(terminal.terminalFd(), &modes), 0);
    EXPECT_EQ(modes.c_iflag & (ICRNL | INLCR | IGNCR), 0u);
    const int bells = terminal.bells();
    const int row = terminal.cursor().row;
    terminal.sendKeys("ab\nc");
    EXPECT_TRUE(terminal.waitForText("-> abc")) << terminal.screenText();
    EXPECT_EQ(terminal.bells(), bells + 1);
    EXPECT_EQ(terminal.cursor().row, row);  // still on the description's row
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeysTest, ::testing::ValuesIn(kKinds), [](const auto& test) {
    std::string name = test.param.term;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

}  // namespace
