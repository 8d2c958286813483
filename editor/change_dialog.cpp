/*
 * Leads the operator through the fields of one door, showing each stored value before asking for
 * the new one. The answers stay in local strings and are written to the table together after the
 * confirmation, so a refusal leaves the door as it was. An empty answer keeps the old description
 * or path; the other answers go through their normal functions without regard to the old value. A
 * number out of range skips the questions but still takes the common way out, which redraws the
 * frame and resets the list.
 */
#include "editor/change_dialog.h"

#include <string>

#include "dos/text_case.h"
#include "editor/dialog_parts.h"
#include "editor/door_fields.h"
#include "editor/door_number.h"
#include "editor/list_view.h"
#include "screen/number_text.h"

namespace {

// Shows a field's current value: "Old -> " blinking yellow, the value in yellow.
void oldValueLine(Console& console, const std::string& value) {
    // Yellow stays set afterwards, so the caller chooses the colour of its question anew.
    console.setCursorColumn(6);
    console.setColors(cga::kYellow + kBlinking, cga::kBlack);
    console.printText("Old -> ");
    console.setColors(cga::kYellow, cga::kBlack);
    console.printLine(value);
}

// An empty answer keeps the old path; a path is completed with its closing
// backslash before it is fitted to its column width.
std::string normalChangedPath(std::string answer, const std::string& oldPath) {
    if (answer.empty()) answer = oldPath;
    if (!answer.empty() && answer.back() != '\\') answer += '\\';
    return fitToWidth(answer, kPpePathWidth);
}

}  // namespace

void changeDoorDialog(EditorContext& editor) {
    Console& console = editor.console;
    LineInput& input = editor.input;
    const float typed = askNumberOnCommandRow(editor, "Enter Door Number to Change ");

    if (isDoorInRange(typed, editor.doors.count())) {
        const int number = roundedDoorNumber(typed);
        // A copy, which serves both for the values shown and for the answers left empty.
        const DoorRecord old = editor.doors.door(number);
        drawDialogWindow(editor, 22, "Change a Door");
        console.setCursor(8, 6);
        console.setColors(cga::kWhite, cga::kBlack);
        console.printLine("Changing Door Number " + numberText(typed));

        oldValueLine(console, old.description);
        console.setColors(cga::kWhite, cga::kBlack);
        console.setCursorColumn(6);
        console.printLine("Enter New Door / Description");
        console.setCursorColumn(6);
        std::string description = input.readLine("");
        // Tested before the padding, after which an empty answer could no longer be told from
        // blanks.
        if (description.empty()) description = old.description;
        description = fitToWidth(description, kDescriptionWidth);

        oldValueLine(console, old.category);
        console.setColors(cga::kWhite, cga::kBlack);
        console.setCursorColumn(6);
        const std::string category = input.readLine("Enter Catagory (Space or 1-9) ");

        oldValueLine(console, old.ppeFlag);
        console.setColors(cga::kWhite, cga::kBlack);
        console.setCursorColumn(6);
        const std::string ppe = input.readLine("Is Door a PPE (y/N)  ");
        const bool isPpe = upperCase(ppe) == "Y";
        // Blanks unless the PPE question is answered with Y or y. A door that stops being a PPE
        // thus loses its old path, and the path question is not asked.
        std::string ppePath(kPpePathWidth, ' ');
        if (isPpe) {
            oldValueLine(console, old.ppePath);
            console.setColors(cga::kWhite, cga::kBlack);
            console.setCursorColumn(6);
            ppePath = normalChangedPath(
                input.askItem("Enter the path of the PPE ( C:\\PCB\\PPE\\ ) "), old.ppePath);
        }

        oldValueLine(console, old.highlightCode);
        console.setCursorColumn(6);
        printHighlightLegend(console, cga::kYellow);
        const std::string highlight = input.askItem("");

        oldValueLine(console, old.shortcut);
        console.setColors(cga::kWhite, cga::kBlack);
        console.setCursorColumn(6);
        const std::string shortcut = input.readLine("Enter Door Shortcut (8 max) ");
        console.setCursorColumn(6);
        console.setColors(cga::kLightGreen, cga::kBlack);
        const std::string confirmation = input.readLine("Is this Correct (Y/n) ");
        console.setColors(cga::kWhite, cga::kBlack);

        // Only N or n discards the answers; an empty one stores them.
        if (upperCase(confirmation) != "N") {
            DoorRecord& door = editor.doors.door(number);
            door.description = description;
            // These four answers are brought into their stored form only here; the description and
            // the path already have their full width.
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
