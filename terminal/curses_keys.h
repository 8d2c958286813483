#pragma once
// Terminal keys as the PC's keys: the curses key codes and typed characters
// turned into code page 437 bytes and PC scan codes.

#include <cstdint>
#include <optional>
#include <span>

#include "terminal/keys.h"

// The PC key for a curses key code (KEY_LEFT, KEY_F(1), ...), if it has one.
std::optional<Key> pcKeyForCursesKey(int cursesKey);

// The PC key for a typed character: Ctrl+C is the break key, the terminal's
// backspace (127) and line feed are the PC's Backspace and Enter, other
// characters are stored as code page 437 or refused as unmappable.
Key pcKeyForCharacter(char32_t character);

// Key sequences that terminals send for keys their descriptions often lack
// (Ctrl+Left, Ctrl+Right, Ctrl+End and the other forms of Home and End).
struct KeySequence {
    const char* sequence;
    std::uint8_t scanCode;
};
std::span<const KeySequence> extraKeySequences();
