/*
 * Translates what curses reports into the PC keys the program works with. Curses key codes go
 * through a fixed table, while characters pass a few special cases and then a code page 437
 * lookup. The escape sequences are handed out as a read-only list for matching elsewhere. Nothing
 * here keeps state, so calls may come in any order.
 */
#include "terminal/curses_keys.h"

#include <curses.h>

#include "terminal/cp437.h"

namespace {

struct CursesKey {
    int code;
    Key key;
};

// Several codes may share one PC key, as KEY_HOME and KEY_A1 do. Function keys count up from F1,
// so F5 is kF1 + 4.
const CursesKey kCursesKeys[] = {
    {KEY_UP, Key::scanCode(scan::kUp)},
    {KEY_DOWN, Key::scanCode(scan::kDown)},
    {KEY_LEFT, Key::scanCode(scan::kLeft)},
    {KEY_RIGHT, Key::scanCode(scan::kRight)},
    {KEY_HOME, Key::scanCode(scan::kHome)},
    {KEY_END, Key::scanCode(scan::kEnd)},
    {KEY_IC, Key::scanCode(scan::kInsert)},
    {KEY_DC, Key::scanCode(scan::kDelete)},
    {KEY_PPAGE, Key::scanCode(73)},  // Page Up
    {KEY_NPAGE, Key::scanCode(81)},  // Page Down
    {KEY_BACKSPACE, Key::byte(ascii::kBackspace)},
    {KEY_ENTER, Key::byte(ascii::kEnter)},
    {KEY_BTAB, Key::scanCode(15)},  // Shift+Tab
    {KEY_F(1), Key::scanCode(scan::kF1)},
    {KEY_F(2), Key::scanCode(scan::kF1 + 1)},
    {KEY_F(3), Key::scanCode(scan::kF1 + 2)},
    {KEY_F(4), Key::scanCode(scan::kF1 + 3)},
    {KEY_F(5), Key::scanCode(scan::kF1 + 4)},
    {KEY_F(6), Key::scanCode(scan::kF1 + 5)},
    {KEY_F(7), Key::scanCode(scan::kF1 + 6)},
    {KEY_F(8), Key::scanCode(scan::kF1 + 7)},
    {KEY_F(9), Key::scanCode(scan::kF1 + 8)},
    {KEY_F(10), Key::scanCode(scan::kF10)},
    // The keypad's corners where the terminal tells them apart.
    {KEY_A1, Key::scanCode(scan::kHome)},
    {KEY_C1, Key::scanCode(scan::kEnd)},
    {KEY_A3, Key::scanCode(73)},
    {KEY_C3, Key::scanCode(81)},
};

// xterm's modifier forms first, then the older rxvt and VT forms, then the
// cursor keys of a terminal that ignores the request for its keypad mode.
constexpr KeySequence kExtraKeySequences[] = {
    {"\033[1;5D", scan::kCtrlLeft},  {"\033[5D", scan::kCtrlLeft},  {"\033Od", scan::kCtrlLeft},
    {"\033[1;5C", scan::kCtrlRight}, {"\033[5C", scan::kCtrlRight}, {"\033Oc", scan::kCtrlRight},
    {"\033[1;5F", scan::kCtrlEnd},   {"\033[8^", scan::kCtrlEnd},   {"\033[H", scan::kHome},
    {"\033[1~", scan::kHome},        {"\033[7~", scan::kHome},      {"\033[F", scan::kEnd},
    {"\033[4~", scan::kEnd},         {"\033[8~", scan::kEnd},       {"\033[A", scan::kUp},
    {"\033[B", scan::kDown},         {"\033[C", scan::kRight},      {"\033[D", scan::kLeft},
};

}  // namespace

// A code without a row, such as KEY_F(11) or a plain character like 65, gives nullopt.
std::optional<Key> pcKeyForCursesKey(int cursesKey) {
    for (const auto& entry : kCursesKeys)
        if (entry.code == cursesKey) return entry.key;
    return std::nullopt;
}

Key pcKeyForCharacter(char32_t character) {
    switch (character) {
        case ascii::kCtrlC:
            return Key{Key::Kind::Break, ascii::kCtrlC};
        // Many terminals send DEL (127) for the Backspace key.
        case 127:
            return Key::byte(ascii::kBackspace);
        case ascii::kLineFeed:
            return Key::byte(ascii::kEnter);
        default:
            break;
    }
    // Other control codes keep their value, so Tab stays 9. This precedes the lookup because code
    // page 437 also has glyphs in that range.
    if (character < 0x20) return Key::byte(static_cast<std::uint8_t>(character));
    // For example, é (U+00E9) is byte 0x82 in code page 437.
    if (const auto byte = cp437FromUnicode(character)) return Key::byte(*byte);
    // The key press is still reported, so the 0 must not be taken for a character.
    return Key{Key::Kind::Unmappable, 0};
}

// The view refers to a static array, so it stays valid and the caller frees nothing.
std::span<const KeySequence> extraKeySequences() {
    return kExtraKeySequences;
}
