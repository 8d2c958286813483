#include "terminal/terminfo_keys.h"

#include <string_view>

#include "terminal/terminal_keys.h"

// The description is read through its in-core form, which the terminfo
// layer documents for reading. Its header defines capability names (lines,
// columns, bell, ...) as macros, so it is included here only.
#include <term.h>

namespace {

bool present(const char* text) {
    return text != nullptr && text != reinterpret_cast<const char*>(-1) && *text != '\0';
}

void addKey(std::vector<KeySequence>& keys, std::string_view name, const char* text) {
    if (name.empty() || name[0] != 'k' || !present(text)) return;
    const KeyMeaning meaning = pcKeyForCapability(name, text);
    KeySequence sequence{text, std::nullopt};
    if (meaning.pressed) sequence.key = meaning.key;
    keys.push_back(std::move(sequence));
}

}  // namespace

std::vector<KeySequence> terminfoKeySequences() {
    std::vector<KeySequence> standard;
    std::vector<KeySequence> extended;
    if (cur_term == nullptr) return standard;
    const TERMTYPE& type = cur_term->type;
    const int standardCount = type.num_Strings - type.ext_Strings;
    for (int i = 0; i < standardCount && strnames[i] != nullptr; ++i)
        addKey(standard, strnames[i], type.Strings[i]);
    const int extendedNames = type.ext_Booleans + type.ext_Numbers;
    for (int i = 0; i < type.ext_Strings; ++i)
        addKey(extended, type.ext_Names[extendedNames + i], type.Strings[standardCount + i]);
    // The decoder keeps the first of equal sequences: the later standard
    // one goes first, the extended ones after all standard ones.
    std::vector<KeySequence> keys(standard.rbegin(), standard.rend());
    keys.insert(keys.end(), extended.begin(), extended.end());
    return keys;
}
