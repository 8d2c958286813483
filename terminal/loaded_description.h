#pragma once
// What the terminal description that is current in the terminfo layer gives
// the display and the presenter.

#include <string>

#include "terminal/terminfo_presenter.h"

// A capability's text as the description holds it (parameters and padding
// unresolved), empty where the terminal lacks it.
std::string loadedCapability(const char* name);
// The same with its padding resolved: the bytes to send for a capability that
// takes no parameters.
std::string loadedSendable(const char* name);

// Fills in the description's cursor movements (addresses, parameterised and
// one-cell movements, carriage return) and how the terminal wraps at the
// right margin; the rest of the capabilities is left as it is.
void readMovements(TerminalCapabilities& caps);
