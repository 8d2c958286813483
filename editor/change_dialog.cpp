#include <string>

#include "editor/door_dialogs.h"
#include "editor/list_view.h"
#include "dos/text_case.h"
#include "screen/number_text.h"
#include "screen/window.h"

namespace {

// Shows a field's current value: "Old -> " blinking yellow, the value in yellow.
void oldValueLine(Console& console, const std::string& value) {
    console.setCursorColumn(6);
    console.setColors(30, 0);
    console.printText("Old -> ");
    console.setColors(14, 0);
    console.printLine(value);
}

// An empty answer keeps the old path; a path is completed with its closing
// backslash before it is fitted to its 23 columns.
std::string normalChangedPath(std::string answer, const std::string& oldPath) {
    if (answer.empty()) answer = oldPath;
    if (!answer.empty() && answer.back() != '\\') answer += '\\';
    return fitToWidth(answer, 23);
}

}  // namespace

void changeDoorDialog(EditorContext& editor) {
    Console& console = editor.console;
    LineInput& input = editor.input;
    const float typed = askNumberOnCommandRow(editor, "Enter Door Number to Change ");

    if (isDoorInRange(typed, editor.doors.count())) {
        const int number = roundedDoorNumber(typed);
        const DoorRecord old = editor.doors.door(number);
        drawWindow(editor.screen, console.display(),
                   WindowArguments{7, 2, 22, 79, 2, 15, 0, 0, 0, 14, "Change a Door", 0, 0});
        console.setCursor(8, 6);
        console.setColors(15, 0);
        console.printLine("Changing Door Number " + numberText(typed));

        oldValueLine(console, old.description);
        console.setColors(15, 0);
        console.setCursorColumn(6);
        console.printLine("Enter New Door / Description");
        console.setCursorColumn(6);
        std::string description = input.readLine("");
        if (description.empty()) description = old.description;
        description = fitToWidth(description, 41);

        oldValueLine(console, old.category);
        console.setColors(15, 0);
        console.setCursorColumn(6);
        const std::string category = input.readLine("Enter Catagory (Space or 1-9) ");

        oldValueLine(console, old.ppeFlag);
        console.setColors(15, 0);
        console.setCursorColumn(6);
        const std::string ppe = input.readLine("Is Door a PPE (y/N)  ");
        const bool isPpe = upperCase(ppe) == "Y";
        std::string ppePath(23, ' ');
        if (isPpe) {
            oldValueLine(console, old.ppePath);
            console.setColors(15, 0);
            console.setCursorColumn(6);
            ppePath = normalChangedPath(
                input.askItem("Enter the path of the PPE ( C:\\PCB\\PPE\\ ) "), old.ppePath);
        }

        oldValueLine(console, old.highlightCode);
        console.setCursorColumn(6);
        printHighlightLegend(console, 14);
        const std::string highlight = input.askItem("");

        oldValueLine(console, old.shortcut);
        console.setColors(15, 0);
        console.setCursorColumn(6);
        const std::string shortcut = input.readLine("Enter Door Shortcut (8 max) ");
        console.setCursorColumn(6);
        console.setColors(10, 0);
        const std::string confirmation = input.readLine("Is this Correct (Y/n) ");
        console.setColors(15, 0);

        if (upperCase(confirmation) != "N") {
            DoorRecord& door = editor.doors.door(number);
            door.description = description;
            door.category = normalCategory(category);
            door.ppeFlag = normalPpeFlag(ppe);
            door.ppePath = ppePath;
            door.highlightCode = normalHighlightCode(highlight);
            door.shortcut = normalShortcut(shortcut);
        }
    }
    redrawFrame(editor);
    moveListBack(editor.list);
    editor.list.pageCounter = 0;
}
