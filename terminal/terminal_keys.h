#pragma once
// Terminal keys as the PC's keys: the terminfo key capabilities, typed
// characters and the escape sequences of the common terminal kinds turned
// into code page 437 bytes and PC scan codes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/keys.h"

// The keys that give no character of their own, each with what the PC's
// enhanced keyboard services reported for it alone and with Shift, Ctrl or
// Alt held.
enum class PadKey : std::uint8_t {
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Home,
    Up,
    PageUp,
    Left,
    Center,
    Right,
    End,
    Down,
    PageDown,
    Insert,
    Delete,
    Tab,
    KeypadEnter,
    KeypadPlus,
    KeypadMinus,
    KeypadStar,
    KeypadSlash,
};

// The PC key for one of those keys with the modifiers held: Alt before Ctrl
// before Shift, as the PC reported them. For consoles that report keys by
// their place on the keyboard rather than as sequences.
Key pcKeyForPadKey(PadKey key, bool shift, bool ctrl, bool alt);

// What a terminfo key capability of the terminal stands for: the PC key of
// its name where the name means the same on every terminal kind (kcub1,
// kLFT, kf1 to kf12, ...), else the key its sequence is in the common forms,
// else a key the PC did not have. A mouse report's start is no key press:
// nothing.
std::optional<Key> pcKeyForCapability(std::string_view name, std::string_view sequence);

// The PC key for a typed character: Ctrl+C is the break key, the terminal's
// backspace (127) is the PC's Backspace, other characters are stored as code
// page 437 or refused as unmappable. Enter arrives as a carriage return; a
// line feed is Ctrl+J, a control key like the others.
Key pcKeyForCharacter(char32_t character);

// The PC key for a whole escape sequence in the forms xterm, the VT220, rxvt
// and the Linux console send (Escape included), if it is a key sequence at all.
std::optional<Key> pcKeyForSequence(std::string_view sequence);

// The key pressed with Alt held: the PC's Alt code, or a key without PC
// counterpart where the PC had none.
Key withAlt(Key key);

// What an Escape that starts no key sequence of the terminal stands for, given the
// characters that followed it without a pause: the key and how many of the
// characters it took, or not complete while more may still arrive. Once the
// input has paused the reading is always complete.
struct EscapeReading {
    bool complete = false;
    Key key{};
    std::size_t used = 0;
};
EscapeReading readAfterEscape(std::u32string_view following, bool inputPaused);
