#pragma once
// What a terminal that a program writes to as a stream can show, from its
// terminfo description and its size: its colours, its line-drawing set and
// its rows and columns. For programs that draw without taking the terminal
// over (the bulletin viewer), by the same rules as the editor's screen.

#include <string>

struct StreamTerminal {
    int colors = 0;  // 16, 8, or 0 for none, as loadedColors() tells
    // The switches into and out of the line-drawing set; empty when the
    // terminal has none.
    std::string lineDrawingOn;
    std::string lineDrawingOff;
    int rows = 25;
    int width = 80;
};

// What the terminal on the descriptor can show, for the terminal type
// in TERM; an unknown type is taken as one that has no colours.
StreamTerminal streamTerminalFor(int fd);

// True when the descriptor is a terminal.
bool isTerminal(int fd);

// True when the terminal takes its glyphs as UTF-8: the locale's character set
// is (the program must have called setlocale), or the console's output code page.
bool terminalTakesUtf8(int fd);

// A write to an output whose reader went away (a closed pipe) fails from now
// on instead of ending the program.
void keepWritingWithoutReader();
