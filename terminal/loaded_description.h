#pragma once
// What the terminal description that is current in the terminfo layer gives
// the programs: the one place that reads capabilities and tells whether
// the terminal has colours.

#include <string>

#include "terminal/terminfo_presenter.h"

// A capability's text as the description holds it (parameters and padding
// unresolved), empty where the terminal lacks it.
std::string loadedCapability(const char* name);
// The same with its padding resolved: the bytes to send for a capability that
// takes no parameters.
std::string loadedSendable(const char* name);

// The colours the programs use on the terminal: 16 where it has as many or
// more, 8 where it has fewer, 0 where it has fewer than 8 or no way to set
// them (then bright is bold and a background is reverse).
int loadedColors();

// Everything the presenter uses, with the glyphs for a locale that is UTF-8
// or not.
TerminalCapabilities loadedCapabilities(bool utf8);
