#include "terminal/windows/console_keys.h"

#include "terminal/terminal_keys.h"

namespace {

// The keys that type no character, by their virtual-key code.
std::optional<PadKey> padKeyOf(WORD code) {
    if (code >= VK_F1 && code <= VK_F12)
        return static_cast<PadKey>(static_cast<int>(PadKey::F1) + (code - VK_F1));
    switch (code) {
        case VK_HOME:
            return PadKey::Home;
        case VK_UP:
            return PadKey::Up;
        case VK_PRIOR:
            return PadKey::PageUp;
        case VK_LEFT:
            return PadKey::Left;
        case VK_CLEAR:  // the keypad's 5 without Num Lock
            return PadKey::Center;
        case VK_RIGHT:
            return PadKey::Right;
        case VK_END:
            return PadKey::End;
        case VK_DOWN:
            return PadKey::Down;
        case VK_NEXT:
            return PadKey::PageDown;
        case VK_INSERT:
            return PadKey::Insert;
        case VK_DELETE:
            return PadKey::Delete;
        case VK_TAB:
            return PadKey::Tab;
        case VK_ADD:
            return PadKey::KeypadPlus;
        case VK_SUBTRACT:
            return PadKey::KeypadMinus;
        case VK_MULTIPLY:
            return PadKey::KeypadStar;
        case VK_DIVIDE:
            return PadKey::KeypadSlash;
        default:
            return std::nullopt;
    }
}

bool isModifierOrLock(WORD code) {
    switch (code) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
        case VK_LWIN:
        case VK_RWIN:
        case VK_APPS:
        // Ctrl+Break reaches the program as the console's control event.
        case VK_CANCEL:
            return true;
        default:
            return false;
    }
}

// The keypad's keys that double as the cursor pad when Num Lock is off: the
// grey keys beside them come flagged as enhanced.
bool isKeypadKey(WORD code, bool enhanced) {
    if (code >= VK_NUMPAD0 && code <= VK_NUMPAD9) return true;
    if (enhanced) return false;
    switch (code) {
        case VK_HOME:
        case VK_UP:
        case VK_PRIOR:
        case VK_LEFT:
        case VK_CLEAR:
        case VK_RIGHT:
        case VK_END:
        case VK_DOWN:
        case VK_NEXT:
        case VK_INSERT:
        case VK_DELETE:
            return true;
        default:
            return false;
    }
}

// A character the console typed. A character beyond the first 65,536 comes
// as two halves: the first counts as the one character code page 437
// cannot hold, the second as nothing.
std::optional<Key> characterKey(wchar_t typed) {
    if (typed >= 0xDC00 && typed <= 0xDFFF) return std::nullopt;
    if (typed >= 0xD800 && typed <= 0xDBFF) return Key{Key::Kind::Unmappable, 0};
    return pcKeyForCharacter(static_cast<char32_t>(typed));
}

}  // namespace

std::optional<Key> pcKeyForKeyEvent(const KEY_EVENT_RECORD& event) {
    const WORD code = event.wVirtualKeyCode;
    const wchar_t typed = event.uChar.UnicodeChar;
    const DWORD held = event.dwControlKeyState;
    // Alt held down while a number is typed on the keypad: the console gives
    // the character of the number when Alt is let go.
    if (!event.bKeyDown) {
        if (code == VK_MENU && typed != 0) return characterKey(typed);
        return std::nullopt;
    }
    if (isModifierOrLock(code)) return std::nullopt;
    const bool shift = (held & SHIFT_PRESSED) != 0;
    const bool ctrl = (held & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
    const bool alt = (held & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
    const bool enhanced = (held & ENHANCED_KEY) != 0;
    // AltGr is Ctrl and the right Alt together: what it types is a character.
    const bool altGr =
        typed >= 0x20 && (held & RIGHT_ALT_PRESSED) != 0 && (held & LEFT_CTRL_PRESSED) != 0;
    if (altGr) return characterKey(typed);
    if (alt && isKeypadKey(code, enhanced)) return std::nullopt;
    if (code >= VK_F13 && code <= VK_F24) return Key::foreign();
    if (code == VK_RETURN && enhanced) return pcKeyForPadKey(PadKey::KeypadEnter, shift, ctrl, alt);
    if (const std::optional<PadKey> pad = padKeyOf(code)) {
        // The keypad's Enter, plus, minus, star and slash type their
        // characters; only Ctrl and Alt make them keys of their own.
        return pcKeyForPadKey(*pad, shift, ctrl, alt);
    }
    if (typed != 0) {
        const std::optional<Key> key = characterKey(typed);
        if (!key || !alt) return key;
        return withAlt(*key);
    }
    // Ctrl and Alt with a letter or digit may come without a character.
    if (alt && ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')))
        return withAlt(Key::byte(static_cast<std::uint8_t>(code >= 'A' ? code - 'A' + 'a' : code)));
    return std::nullopt;
}
