// The Windows console's key events as the PC's keys: what the console
// reports for a press (virtual-key code, character, Shift/Ctrl/Alt, the
// enhanced flag of the grey keys) against what the PC's keyboard services
// gave for the same press.

#include "terminal/windows/console_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Hands made-up console key events to pcKeyForKeyEvent and compares each answer with the PC key
// expected for it. The table in the test holds one row per press: press builds the event, and
// describe turns the actual and expected keys into text for the comparison. Three answers without
// a usable character must be kept apart: an empty optional (the event gives no key), kUnmappable
// (a character that code page 437 lacks) and Key::foreign (a key the PC did not have).
constexpr DWORD kShift = SHIFT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED;
constexpr DWORD kAlt = LEFT_ALT_PRESSED;
// Windows reports AltGr as right Alt together with left Ctrl. The mapping must not take that for a
// Ctrl+Alt chord: AltGr+Q that typed '@' is the byte '@', while Ctrl+Alt+q without a character is
// the scan code of Alt+Q.
constexpr DWORD kAltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;
// Not a held key but a mark on the event, passed in the same bits. It separates keys that share a
// virtual-key code: Alt+Enter and Alt+keypad Enter have different scan codes, and only this flag
// tells them apart.
constexpr DWORD kGrey = ENHANCED_KEY;

// The event's own scan code field stays zero, so the expected keys must be reached from the
// virtual-key code, the character and the control state alone.
KEY_EVENT_RECORD press(WORD code, wchar_t typed, DWORD held = 0, bool down = true) {
    KEY_EVENT_RECORD event{};
    event.bKeyDown = down ? TRUE : FALSE;
    event.wRepeatCount = 1;
    event.wVirtualKeyCode = code;
    event.uChar.UnicodeChar = typed;
    event.dwControlKeyState = held;
    return event;
}

// Gives one text for both sides, so a failed row prints readable values. An absent key becomes
// "nothing", and kUnmappable becomes its kind's number followed by ":0".
std::string describe(const std::optional<Key>& key) {
    if (!key) return "nothing";
    return std::to_string(static_cast<int>(key->kind)) + ":" + std::to_string(key->code);
}

struct KeyCase {
    const char* name;
    KEY_EVENT_RECORD event;
    std::optional<Key> expected;
};

// Ctrl+C has a kind of its own and does not arrive as byte 3, although Ctrl+A does arrive as byte
// 1.
const Key kBreak{Key::Kind::Break, ascii::kCtrlC};
const Key kUnmappable{Key::Kind::Unmappable, 0};

// Some rows hang on small differences. Scan codes follow key positions, and X sits just right of
// Z, hence kAltZ + 1. Alt with VK_RIGHT and no grey flag is keypad 6 entering a character number,
// so it gives nothing. Releases give nothing either, except that of Alt when it carries the
// finished character: U+00E9 becomes 0x82. The halves 0xD83D and 0xDE00 form one character, so
// only the first yields a key.
TEST(ConsoleKeys, EachPressIsThePcKeyOfThatPress) {
    const KeyCase cases[] = {
        // Characters as typed, in code page 437.
        {"a", press('A', L'a'), Key::byte('a')},
        {"Shift+a", press('A', L'A', kShift), Key::byte('A')},
        {"e acute", press(0xDE, L'\u00e9'), Key::byte(0x82)},
        {"euro sign", press('E', L'\u20ac', kAltGr), kUnmappable},
        {"AltGr+Q at sign", press('Q', L'@', kAltGr), Key::byte('@')},
        {"Enter", press(VK_RETURN, L'\r'), Key::byte(ascii::kEnter)},
        {"Ctrl+Enter", press(VK_RETURN, L'\n', kCtrl), Key::byte(ascii::kLineFeed)},
        {"Backspace", press(VK_BACK, L'\b'), Key::byte(ascii::kBackspace)},
        {"Escape", press(VK_ESCAPE, 27), Key::byte(ascii::kEscape)},
        {"Ctrl+A", press('A', 1, kCtrl), Key::byte(1)},
        {"Ctrl+C is the break key", press('C', 3, kCtrl), kBreak},
        // Alt with a key: the key's scan code.
        {"Alt+x", press('X', L'x', kAlt), Key::scanCode(scan::kAltZ + 1)},
        {"Alt+Shift+X", press('X', L'X', kAlt | kShift), Key::scanCode(scan::kAltZ + 1)},
        {"Alt+1", press('1', L'1', kAlt), Key::scanCode(scan::kAlt1)},
        {"Ctrl+Alt+q without a character", press('Q', 0, kAlt | kCtrl), Key::scanCode(scan::kAltQ)},
        {"Alt+Enter", press(VK_RETURN, L'\r', kAlt), Key::scanCode(scan::kAltEnter)},
        {"Alt+Escape", press(VK_ESCAPE, 27, kAlt), Key::scanCode(scan::kAltEscape)},
        // The function keys.
        {"F1", press(VK_F1, 0), Key::scanCode(scan::kF1)},
        {"F10", press(VK_F10, 0), Key::scanCode(scan::kF10)},
        {"Shift+F1", press(VK_F1, 0, kShift), Key::scanCode(scan::kShiftF1)},
        {"Ctrl+F1", press(VK_F1, 0, kCtrl), Key::scanCode(scan::kCtrlF1)},
        {"Alt+F1", press(VK_F1, 0, kAlt), Key::scanCode(scan::kAltF1)},
        {"F12", press(VK_F12, 0), Key::scanCode(scan::kF12)},
        {"Ctrl+F11", press(VK_F11, 0, kCtrl), Key::scanCode(scan::kCtrlF11)},
        {"F13 had no PC key", press(VK_F13, 0), Key::foreign()},
        // The cursor pad, grey and on the keypad alike.
        {"Up, grey", press(VK_UP, 0, kGrey), Key::scanCode(scan::kUp)},
        {"Up, keypad", press(VK_UP, 0), Key::scanCode(scan::kUp)},
        {"Shift+Home", press(VK_HOME, 0, kShift | kGrey), Key::scanCode(scan::kHome)},
        {"Ctrl+Left", press(VK_LEFT, 0, kCtrl | kGrey), Key::scanCode(scan::kCtrlLeft)},
        {"Ctrl+PgUp", press(VK_PRIOR, 0, kCtrl | kGrey), Key::scanCode(scan::kCtrlPageUp)},
        {"Alt+PgDn, grey", press(VK_NEXT, 0, kAlt | kGrey), Key::scanCode(scan::kAltPageDown)},
        {"Insert", press(VK_INSERT, 0, kGrey), Key::scanCode(scan::kInsert)},
        {"Ctrl+Delete", press(VK_DELETE, 0, kCtrl | kGrey), Key::scanCode(scan::kCtrlDelete)},
        {"keypad 5 without Num Lock", press(VK_CLEAR, 0), Key::scanCode(scan::kCenter)},
        {"Ctrl+keypad 5", press(VK_CLEAR, 0, kCtrl), Key::scanCode(scan::kCtrlCenter)},
        {"Tab", press(VK_TAB, L'\t'), Key::byte(ascii::kTab)},
        {"Shift+Tab", press(VK_TAB, L'\t', kShift), Key::scanCode(scan::kShiftTab)},
        {"Ctrl+Tab", press(VK_TAB, 0, kCtrl), Key::scanCode(scan::kCtrlTab)},
        // The keypad's grey keys.
        {"keypad plus", press(VK_ADD, L'+'), Key::byte('+')},
        {"Ctrl+keypad star", press(VK_MULTIPLY, L'*', kCtrl), Key::scanCode(scan::kCtrlKeypadStar)},
        {"Alt+keypad minus", press(VK_SUBTRACT, L'-', kAlt), Key::scanCode(scan::kAltKeypadMinus)},
        {"Ctrl+keypad slash", press(VK_DIVIDE, L'/', kCtrl | kGrey),
         Key::scanCode(scan::kCtrlKeypadSlash)},
        {"keypad Enter", press(VK_RETURN, L'\r', kGrey), Key::byte(ascii::kEnter)},
        {"Alt+keypad Enter", press(VK_RETURN, L'\r', kAlt | kGrey),
         Key::scanCode(scan::kAltKeypadEnter)},
        // No key: releases, modifiers alone, Alt+keypad numbers until Alt is let go.
        {"a released", press('A', L'a', 0, false), std::nullopt},
        {"Shift alone", press(VK_SHIFT, 0, kShift), std::nullopt},
        {"Ctrl alone", press(VK_CONTROL, 0, kCtrl), std::nullopt},
        {"Caps Lock", press(VK_CAPITAL, 0), std::nullopt},
        {"Ctrl+Break comes as a control event", press(VK_CANCEL, 0, kCtrl), std::nullopt},
        {"Alt+keypad 6 with Num Lock", press(VK_NUMPAD6, 0, kAlt), std::nullopt},
        {"Alt+keypad 6 without Num Lock", press(VK_RIGHT, 0, kAlt), std::nullopt},
        {"the number's character as Alt is let go", press(VK_MENU, L'\u00e9', 0, false),
         Key::byte(0x82)},
        {"Ctrl+1 gave nothing", press('1', 0, kCtrl), std::nullopt},
        // A character beyond the first 65,536: one unmappable key for its two halves.
        {"first half", press(0, 0xD83D), kUnmappable},
        {"second half", press(0, 0xDE00), std::nullopt},
    };
    // EXPECT_EQ lets the remaining rows run after a failure, and the row's name tells which press
    // was wrong.
    for (const KeyCase& c : cases) {
        EXPECT_EQ(describe(pcKeyForKeyEvent(c.event)), describe(c.expected)) << c.name;
    }
}

}  // namespace
