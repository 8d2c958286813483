#include "terminal/key_wait.h"

#include <windows.h>

namespace {

bool isModifierOnly(WORD key) {
    switch (key) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
        case VK_LWIN:
        case VK_RWIN:
            return true;
        default:
            return false;
    }
}

}  // namespace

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
        if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        if (isModifierOnly(key.wVirtualKeyCode)) continue;
        const wchar_t typed = key.uChar.UnicodeChar;
        result = typed == L'q' || typed == L'Q' || key.wVirtualKeyCode == VK_ESCAPE
                     ? KeyWaitResult::Stop
                     : KeyWaitResult::Key;
        break;
    }
    ::CloseHandle(input);
    return result;
}
