#pragma once
// The Windows console reports each key by its place on the keyboard (its
// virtual-key code), the character it types and the Shift, Ctrl and Alt
// keys held: what the PC's keyboard services reported, so each press maps
// straight onto the PC's key. For terminal/windows/ and its tests only.

#include <windows.h>

#include <optional>

#include "terminal/keys.h"

// The PC key for one key event of the console; nothing for a release, a
// modifier pressed alone, a key of an Alt+keypad number (its character
// comes with Alt's release) or a key the PC gave nothing for (Ctrl+1). The
// event's repeat count is the caller's.
std::optional<Key> pcKeyForKeyEvent(const KEY_EVENT_RECORD& event);
