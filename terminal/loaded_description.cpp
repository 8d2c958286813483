/*
 * Copies text out of the current terminfo description and fills the movement part of the
 * capabilities from it, so a description has to be loaded first.
 */
#include "terminal/loaded_description.h"

#include "terminal/terminfo_expansion.h"

// Its capability macros (lines, columns, bell, ...) would clash with
// ordinary names, so it is included here only.
#include <term.h>

// tigetstr gives null for an absent capability and -1 for a name that is no string capability;
// both become empty.
std::string loadedCapability(const char* name) {
    const char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
    return text;
}

void readMovements(TerminalCapabilities& caps) {
    caps.cursorAddress = loadedCapability("cup");
    caps.columnAddress = loadedCapability("hpa");
    caps.rowAddress = loadedCapability("vpa");
    caps.parmRight = loadedCapability("cuf");
    caps.parmLeft = loadedCapability("cub");
    caps.parmUp = loadedCapability("cuu");
    caps.parmDown = loadedCapability("cud");
    caps.cursorRight = terminfoText(loadedCapability("cuf1"));
    caps.cursorLeft = terminfoText(loadedCapability("cub1"));
    caps.cursorUp = terminfoText(loadedCapability("cuu1"));
    caps.cursorDown = terminfoText(loadedCapability("cud1"));
    caps.carriageReturn = terminfoText(loadedCapability("cr"));
    // tigetflag gives -1 for a name that is no boolean, hence the test above 0.
    caps.autoMargins = tigetflag("am") > 0;
    caps.newlineGlitch = tigetflag("xenl") > 0;
}
