/*
 * Draws and asks on the parts of the screen that the dialogs and the list view's commands have in
 * common. The functions keep no state of their own: they write straight to the console or screen
 * they are given. The colours and the cursor they leave behind carry over into the caller's next
 * output.
 */
#include "editor/dialog_parts.h"

#include <string>

#include "screen/window.h"

void drawDialogWindow(EditorContext& editor, std::int16_t bottom, const char* title) {
    drawWindow(editor.screen, editor.console.display(),
               WindowArguments{.top = 7,
                               .left = 2,
                               .bottom = bottom,
                               .right = 79,
                               .frameStyle = kDoubleLineFrame,
                               .foreground = cga::kWhite,
                               .background = cga::kBlack,
                               .titleColor = cga::kYellow,
                               .title = title});
}

void printHighlightLegend(Console& console, int labelForeground) {
    const struct {
        const char* text;
        int foreground;
    } legend[] = {{"Highlight Door:", labelForeground}, {" *", cga::kLightRed},
                  {" - Color 1,", cga::kWhite},         {" &", cga::kLightRed},
                  {" - Color 2,", cga::kWhite},         {" ^", cga::kLightRed},
                  {" - Color 3,", cga::kWhite},         {" SPACE", cga::kLightRed},
                  {" - No Color", cga::kWhite}};
    for (const auto& piece : legend) {
        console.setColors(piece.foreground, cga::kBlack);
        console.printText(piece.text);
    }
}

void clearCommandRow(Console& console) {
    console.setCursor(kCommandRow, 2);
    // The 70 blanks cover columns 2 to 71, inside the list region, and move the cursor, so it has
    // to be set back afterwards.
    console.printText(std::string(70, ' '));
    console.setCursor(kCommandRow, 2);
}

float askNumberOnCommandRow(EditorContext& editor, std::string_view prompt) {
    Console& console = editor.console;
    clearCommandRow(console);
    console.printText(prompt);
    // The prompt already stands on the row, so askNumber is given an empty one.
    return editor.input.askNumber("");
}

void waitForAnyKey(EditorContext& editor) {
    // With no display attached this returns at once instead of polling for a key.
    if (editor.console.display() == nullptr) return;
    // pollKey shows the screen and waits a moment when no key is there.
    while (!editor.input.pollKey()) {
    }
}
