#include "terminal/terminfo_keys.h"

// The description is read through its in-core form, which the terminfo
// layer documents for reading. Its header defines capability names (lines,
// columns, bell, ...) as macros, so it is included here only.
#include <term.h>

namespace {

bool present(const char* text) {
    return text != nullptr && text != reinterpret_cast<const char*>(-1) && *text != '\0';
}

bool isKey(const char* name, const char* text) {
    return name != nullptr && name[0] == 'k' && present(text);
}

}  // namespace

std::vector<KeyCapability> terminfoKeyCapabilities() {
    std::vector<KeyCapability> keys;
    if (cur_term == nullptr) return keys;
    const TERMTYPE& type = cur_term->type;
    const int standardCount = type.num_Strings - type.ext_Strings;
    // The decoder counts the first of equal sequences: the standard ones
    // from the last, then the extended ones.
    for (int i = standardCount; i-- > 0;)
        if (isKey(strnames[i], type.Strings[i])) keys.push_back({strnames[i], type.Strings[i]});
    const int extendedNames = type.ext_Booleans + type.ext_Numbers;
    for (int i = 0; i < type.ext_Strings; ++i) {
        const char* name = type.ext_Names[extendedNames + i];
        const char* text = type.Strings[standardCount + i];
        if (isKey(name, text)) keys.push_back({name, text});
    }
    return keys;
}
