#include <cmath>

#include "editor/door_dialogs.h"
#include "menu/door_line.h"
#include "dos/text_case.h"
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
    const std::string padded = std::string(8, ' ') + upperCase(answer);
    return padded.substr(padded.size() - 8);
}

void printHighlightLegend(Console& console, int labelForeground) {
    const struct {
        const char* text;
        int foreground;
    } legend[] = {{"Highlight Door:", labelForeground},
                  {" *", 12},
                  {" - Color 1,", 15},
                  {" &", 12},
                  {" - Color 2,", 15},
                  {" ^", 12},
                  {" - Color 3,", 15},
                  {" SPACE", 12},
                  {" - No Color", 15}};
    for (const auto& piece : legend) {
        console.setColors(piece.foreground, 0);
        console.printText(piece.text);
    }
}

float askNumberOnCommandRow(EditorContext& editor, std::string_view prompt) {
    Console& console = editor.console;
    console.setCursor(23, 2);
    console.printText(std::string(70, ' '));
    console.setCursor(23, 2);
    console.printText(prompt);
    return editor.input.askNumber("");
}

void waitForAnyKey(EditorContext& editor) {
    if (editor.console.display() == nullptr) return;
    // pollKey shows the screen and waits a moment when no key is there.
    while (editor.input.pollKey().empty()) {
    }
}
