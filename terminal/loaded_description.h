#pragma once
// What the terminal description that is current in the terminfo layer gives
// the programs: the one place that reads capabilities, expands them and
// tells whether the terminal has colours.

#include <array>
#include <string>

#include "terminal/terminal_capabilities.h"

// Loads the description of a terminal type (nullptr: the one TERM names),
// for the terminal on the descriptor, as the current one; false when there
// is no such description. A description the library refuses (a printer,
// say) is dropped at once.
bool loadDescription(const char* type, int fd);
// Drops the current description, if any.
void dropLoadedDescription();

// A capability's text as the description holds it (parameters and padding
// unresolved), empty where the terminal lacks it.
std::string loadedCapability(const char* name);
// The same with its padding resolved: the bytes to send for a capability that
// takes no parameters.
std::string loadedSendable(const char* name);

// A boolean capability of the loaded description (am, xenl, ...).
bool loadedFlag(const char* name);

// A numeric capability of the loaded description (colors, pairs, ncv), -1
// where it has none.
int loadedNumber(const char* name);

// A parameterised capability expanded with one or two numbers (the rest are
// 0) by the terminfo library, its padding resolved. Empty where the
// capability is empty or takes a string, which these callers never pass.
std::string terminfoExpanded(const std::string& capability, int first, int second = 0);

// The colours the programs use on the terminal: 16 where it has as many or
// more, 8 where it has fewer, 0 where it has fewer than 8 or no way to set
// them (then bright is bold and a background is reverse).
int loadedColors();

// How each code page 437 byte is sent: its Unicode glyph, or where the
// output is not UTF-8 its line-drawing character (as the description's
// line-drawing set, acsc, maps it) or nearest ASCII.
std::array<TerminalGlyph, 256> loadedGlyphs(bool utf8);

// Everything the presenter uses, with the glyphs for a locale that is UTF-8
// or not.
TerminalCapabilities loadedCapabilities(bool utf8);
