/*
 * Turns a console control event's number into its Windows constant's name; a number without a
 * case, such as CTRL_C_EVENT's 0, gives "console event 0".
 */
#include "terminal/ending_signal.h"

#include <windows.h>

std::string endingSignalName(int code) {
    switch (code) {
        case CTRL_BREAK_EVENT:
            return "CTRL_BREAK_EVENT";
        case CTRL_CLOSE_EVENT:
            return "CTRL_CLOSE_EVENT";
        case CTRL_LOGOFF_EVENT:
            return "CTRL_LOGOFF_EVENT";
        case CTRL_SHUTDOWN_EVENT:
            return "CTRL_SHUTDOWN_EVENT";
        default:
            return "console event " + std::to_string(code);
    }
}
