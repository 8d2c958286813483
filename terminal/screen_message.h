#pragma once
// A message written on a terminal that cannot show the program's screen (one
// too small for it): its words broken into lines as wide as the terminal,
// each at the start of its row, and the cursor on the row after them. For
// the terminal displays of terminal/posix/ and terminal/windows/.

#include <string>

// The bytes that write the text, through the loaded description's cursor address.
std::string messageOnScreen(const std::string& text, int columns, int rows);

// How a window is made larger where the program runs, for the message that
// a terminal is too small: each system's display says it.
const char* windowEnlargingAdvice();
