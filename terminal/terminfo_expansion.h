#pragma once
// A terminfo capability's text as it is sent: its parameters put in by the
// capability's own stack language and its padding resolved, byte for byte as
// the terminfo library gives them. The presenter expands cursor movements and
// colours by the hundred; the library's expansion costs thousands of
// instructions each, this one a few hundred.

#include <string>
#include <string_view>

// A capability's text as it is sent, its padding resolved.
std::string terminfoText(std::string_view capability);

// A parameterised capability expanded with one or two parameters (the rest
// are 0), its padding resolved. Empty where the capability is empty or takes
// a string parameter, which these callers never pass.
std::string terminfoExpanded(const std::string& capability, int first, int second = 0);

// The same, appended to `out`.
void appendTerminfoExpanded(std::string& out, const std::string& capability, int first,
                            int second = 0);

// The fewest bytes any expansion of the capability can have, whatever its
// parameters: its plain text and a digit for each plain number. 0 where
// that cannot be told (conditions, characters, padding, the library's own
// forms).
std::size_t terminfoShortestExpansion(const std::string& capability);
