#include "terminal/loaded_description.h"

#include "terminal/terminfo_expansion.h"

// Its capability macros (lines, columns, bell, ...) would clash with
// ordinary names, so it is included here only.
#include <term.h>

std::string loadedCapability(const char* name) {
    const char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
    return text;
}

std::string loadedSendable(const char* name) {
    return terminfoText(loadedCapability(name));
}

void readMovements(TerminalCapabilities& caps) {
    caps.cursorAddress = loadedCapability("cup");
    caps.columnAddress = loadedCapability("hpa");
    caps.rowAddress = loadedCapability("vpa");
    caps.parmRight = loadedCapability("cuf");
    caps.parmLeft = loadedCapability("cub");
    caps.parmUp = loadedCapability("cuu");
    caps.parmDown = loadedCapability("cud");
    caps.cursorRight = loadedSendable("cuf1");
    caps.cursorLeft = loadedSendable("cub1");
    caps.cursorUp = loadedSendable("cuu1");
    caps.cursorDown = loadedSendable("cud1");
    caps.carriageReturn = loadedSendable("cr");
    caps.autoMargins = tigetflag("am") > 0;
    caps.newlineGlitch = tigetflag("xenl") > 0;
}
