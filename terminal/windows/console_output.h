#pragma once
// The Windows console that a program writes to: switched to virtual-terminal
// processing (so that it takes the escape sequences of a terminal) and to
// UTF-8 output for as long as the program runs, and given its modes and code
// page back on every way out: the end of main, exit(), Ctrl+C, Ctrl+Break
// and the closing of its window. For terminal/windows/ only.

#include <windows.h>

// The console behind a standard stream number (0, 1, 2), or nothing.
HANDLE consoleOf(int stream);

// Takes over the console output behind the handle; false when it is no
// console or cannot take escape sequences (a console before Windows 10).
bool takeOverConsoleOutput(HANDLE output);

// Gives the console what takeOverConsoleOutput changed back; safe to call
// more than once and from the console's control handler thread.
void giveBackConsoleOutput();
