#include "terminal/key_wait.h"

#include <windows.h>

#include "terminal/windows/console_keys.h"

KeyWaitResult waitForKey() {
    // The console's input as key presses, whatever its line mode: nothing
    // needs changing for the wait, so nothing is left changed by a way out of it.
    HANDLE input =
        ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    if (input == INVALID_HANDLE_VALUE) return KeyWaitResult::NoTerminal;
    if (!::GetConsoleMode(input, &mode)) {
        ::CloseHandle(input);
        return KeyWaitResult::NoTerminal;
    }
    KeyWaitResult result = KeyWaitResult::NoTerminal;
    for (;;) {
        INPUT_RECORD record{};
        DWORD got = 0;
        if (!::ReadConsoleInputW(input, &record, 1, &got) || got == 0) break;
        if (record.EventType != KEY_EVENT) continue;
        // Modifiers alone and releases are no key.
        const std::optional<Key> key = pcKeyForKeyEvent(record.Event.KeyEvent);
        if (!key) continue;
        result =
            *key == Key::byte('q') || *key == Key::byte('Q') || *key == Key::byte(ascii::kEscape)
                ? KeyWaitResult::Stop
                : KeyWaitResult::Key;
        break;
    }
    ::CloseHandle(input);
    return result;
}
