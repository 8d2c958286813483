#pragma once
// What a terminal that a program writes to as a stream can show, from its
// terminfo description and its size: its colours, its line-drawing set and
// its rows and columns. For programs that draw without taking the terminal
// over (the bulletin viewer), by the same rules as the editor's screen.

#include <string>

struct TerminalCapabilities {
    int colors = 0;  // the terminal's colour count (0 when it has none)
    // The switches into and out of the line-drawing set; empty when the
    // terminal has none.
    std::string lineDrawingOn;
    std::string lineDrawingOff;
    int rows = 25;
    int width = 80;
};

// The capabilities of the terminal on the descriptor, for the terminal type
// in TERM; an unknown type is taken as one that has no colours.
TerminalCapabilities terminalCapabilitiesFor(int fd);

// True when the descriptor is a terminal.
bool isTerminal(int fd);
