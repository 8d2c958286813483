#include "editor/door_fields.h"

#include <cmath>

#include "dos/text_case.h"
#include "menu/door_line.h"
#include "screen/number_text.h"

std::string normalCategory(std::string_view answer) {
    const std::string trimmed = trimBlanks(answer);
    if (trimmed.empty()) return " ";
    const double value = textValue(trimmed);
    if (value < 1 || value > 9) return " ";
    // The door menu file has one column for the category: an answer such as
    // 07, 7.5 or 7abc is stored as the digit it stands for, so that the
    // saved line keeps its columns.
    if (trimmed.size() == 1) return trimmed;
    return std::string(1, static_cast<char>('0' + static_cast<int>(std::floor(value))));
}

std::string normalPpeFlag(std::string_view answer) {
    return upperCase(answer) == "Y" ? "Y" : " ";
}

std::string normalHighlightCode(std::string_view answer) {
    return isHighlightCode(answer) ? std::string(answer) : std::string(" ");
}

std::string normalShortcut(std::string_view answer) {
    const std::string padded = std::string(kShortcutWidth, ' ') + upperCase(answer);
    return padded.substr(padded.size() - kShortcutWidth);
}
