#pragma once
// The name of what ended a session from outside (a hang-up, a termination),
// as the terminal display reports it in a key, for the editor's exit line.

#include <string>

// "SIGHUP", "SIGTERM", ...; on Windows the console's event ("CTRL_CLOSE_EVENT").
std::string endingSignalName(int code);
