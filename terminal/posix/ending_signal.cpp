/*
 * Names a signal, 15 as SIGTERM; one without an abbreviation by number.
 */
#include "terminal/ending_signal.h"

#include <string.h>

std::string endingSignalName(int code) {
    const char* name = sigabbrev_np(code);
    if (name == nullptr) return "signal " + std::to_string(code);
    return std::string("SIG") + name;
}
