// Tells the end-to-end tests whether the console it runs in interprets the
// escape sequences written to it, as Windows' console does with
// virtual-terminal processing (exit status 0), or keeps them as characters
// in its cells (1); 2 where there is no console. The sequence is written at
// the start of the screen and read back from the console's cells.

#include <windows.h>

int main() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (!::GetConsoleMode(output, &mode)) return 2;
    ::SetConsoleMode(output, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    constexpr char kProbe[] = "\x1b[H\x1b[2J\x1b[1;1H\x1b[mX";
    DWORD put = 0;
    ::WriteFile(output, kProbe, sizeof kProbe - 1, &put, nullptr);
    CHAR_INFO cells[2]{};
    SMALL_RECT area{0, 0, 1, 0};
    if (!::ReadConsoleOutputW(output, cells, COORD{2, 1}, COORD{0, 0}, &area)) return 2;
    const bool interpreted = cells[0].Char.UnicodeChar == L'X';
    ::SetConsoleMode(output, mode);
    return interpreted ? 0 : 1;
}
