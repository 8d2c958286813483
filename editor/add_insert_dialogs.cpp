/*
 * Collects a new door's answers as typed text, turns them into a record in one place, and hands
 * that record to the door table only after the last question is confirmed. Both dialogs first turn
 * away a full table, then ask for the answers in the order DoorAnswers holds them, so a refused
 * confirmation leaves the table untouched. The session is told of a door once the table has taken
 * it. Every way out redraws the frame and sets the page counter to 0, so the list view starts
 * counting a new page.
 */
#include "editor/add_insert_dialogs.h"

#include <string>

#include "dos/text_case.h"
#include "editor/dialog_parts.h"
#include "editor/door_fields.h"
#include "editor/door_number.h"
#include "editor/list_view.h"
#include "editor/session.h"
#include "menu/door_table.h"
#include "screen/number_text.h"

namespace {

constexpr char kPpePathPrompt[] = "Enter the path of the PPE ( C:\\PCB\\PPE\\ ) ";

// The answers both dialogs collect before the confirmation.
struct DoorAnswers {
    std::string description;
    std::string category;
    std::string ppe;
    // Stays empty unless the PPE question was answered with a lone y or Y.
    std::string ppePath;
    std::string highlight;
    std::string shortcut;
};

// The dialogs keep the answers raw, apart from the path, and the rest is brought into field form
// here: a category of 07 becomes 7, while 12 is out of range and becomes a blank.
DoorRecord recordFrom(const DoorAnswers& answers) {
    // The dialogs use the same test to decide whether to ask for a path. When it fails the path is
    // empty, so blanks of the field's full width take its place.
    const bool isPpe = upperCase(answers.ppe) == "Y";
    return DoorRecord{fitToWidth(answers.description, kDescriptionWidth),
                      isPpe ? answers.ppePath : std::string(kPpePathWidth, ' '),
                      normalCategory(answers.category),
                      normalPpeFlag(answers.ppe),
                      normalHighlightCode(answers.highlight),
                      normalShortcut(answers.shortcut)};
}

// A full table has no slot for another door: the operator is told, and the list goes on.
bool refusedWhenFull(EditorContext& editor) {
    if (editor.doors.count() < kMaxDoors) return false;
    Console& console = editor.console;
    console.setColors(cga::kLightRed, cga::kBlack);
    clearCommandRow(console);
    // The 500 is written out in the text and does not follow kMaxDoors when that changes.
    console.printText("The door menu is full: it holds 500 doors. Press any key ");
    waitForAnyKey(editor);
    redrawFrame(editor);
    return true;
}

// The heading on the window's first row, then the description question.
void askHeadingAndDescription(EditorContext& editor, const std::string& heading,
                              DoorAnswers& answers) {
    Console& console = editor.console;
    console.setColors(cga::kLightGreen, cga::kBlack);
    console.setCursor(8, 6);
    console.printLine(heading);
    console.setCursorColumn(6);
    console.setColors(cga::kWhite, cga::kBlack);
    console.printLine("Enter Door / Description ( 41 Characters max) ");
    console.setCursorColumn(6);
    answers.description = editor.input.readLine("-> ");
}

// The last two questions; true when the door is to be stored.
bool askShortcutAndConfirmation(EditorContext& editor, DoorAnswers& answers) {
    Console& console = editor.console;
    console.setCursorColumn(6);
    answers.shortcut = editor.input.askItem("Shortcut name ( 8 max) ");
    console.setColors(cga::kLightGreen, cga::kBlack);
    console.setCursorColumn(6);
    // Just a lone n or N refuses: an empty answer stores the door, and so does "no", which becomes
    // NO.
    return upperCase(editor.input.askItem("Is this all correct (Y/n)")) != "N";
}

void askPpePath(EditorContext& editor, DoorAnswers& answers) {
    editor.console.setCursorColumn(6);
    answers.ppePath = fitToWidth(editor.input.askItem(kPpePathPrompt), kPpePathWidth);
}

}  // namespace

void addDoorDialog(EditorContext& editor) {
    Console& console = editor.console;
    LineInput& input = editor.input;
    if (refusedWhenFull(editor)) {
        moveListBack(editor.list);
        editor.list.pageCounter = 0;
        return;
    }
    drawDialogWindow(editor, 17, "Add a Door");
    DoorAnswers answers;
    askHeadingAndDescription(
        editor, "Adding Door " + numberText(static_cast<float>(editor.doors.count() + 1)), answers);
    console.setCursorColumn(6);
    answers.category = input.readLine("Enter catagory (1-9) ");
    console.setCursorColumn(6);
    answers.ppe = input.askItem("Is Door a PPE (y/N) ");
    if (upperCase(answers.ppe) == "Y") askPpePath(editor, answers);

    console.setCursorColumn(6);
    printHighlightLegend(console, cga::kWhite);
    // The legend just printed is the question, so the prompt is empty; the legend's last piece
    // leaves white on black for the answer.
    answers.highlight = input.askItem("");
    if (askShortcutAndConfirmation(editor, answers)) {
        editor.doors.append(recordFrom(answers));
        noteAppended(editor);
    }
    redrawFrame(editor);
    // At a full page's prompt the position is that page's last door. Taking a page off, and adding
    // the one that runListView adds before listing, gives the page's first door, so the same page
    // is shown again. At the prompt after the list's end, runListView starts over at door 1
    // whatever is set here.
    moveListBack(editor.list);
    editor.list.pageCounter = 0;
}

void insertDoorDialog(EditorContext& editor) {
    Console& console = editor.console;
    LineInput& input = editor.input;
    if (refusedWhenFull(editor)) {
        editor.list.pageCounter = 0;
        return;
    }
    const float position = askNumberOnCommandRow(editor, "Enter Number to insert door at  -> ");

    drawDialogWindow(editor, 16, "Insert a Door");
    // Compared before rounding: with 10 doors, 10.4 is refused although it would round to 10. An
    // empty table refuses every number, so a first door can come from Add alone. The window is
    // already drawn by now, which is why the refusal redraws the frame.
    if (position < 1 || position > static_cast<float>(editor.doors.count())) {
        redrawFrame(editor);
        editor.list.pageCounter = 0;
        return;
    }
    DoorAnswers answers;
    // The heading gets the number unrounded, while the door goes in at the rounded one: for 2.5
    // that is door 2.
    askHeadingAndDescription(editor, "Inserting Door " + numberText(position), answers);
    console.setCursorColumn(6);
    answers.category = input.askItem("Enter Catagory (Space or 1-9) ");
    console.setCursorColumn(6);
    answers.ppe = input.askItem("Is Door a PPE (y/N) ");
    // Set ahead of the test so that the highlight question starts in column 6 even when no path is
    // asked for.
    console.setCursorColumn(6);
    if (upperCase(answers.ppe) == "Y") {
        answers.ppePath = fitToWidth(input.askItem(kPpePathPrompt), kPpePathWidth);
        console.setCursorColumn(6);
    }
    answers.highlight =
        input.askItem("Highlight Door: * - Color 1, & - Color 2, ^ - Color 3, SPACE - No Color ");
    if (askShortcutAndConfirmation(editor, answers)) {
        // The session's note must carry the same rounded number as the insertion, and is made only
        // when insertAt reports success.
        if (editor.doors.insertAt(roundedDoorNumber(position), recordFrom(answers)))
            noteInserted(editor, roundedDoorNumber(position));
    }
    redrawFrame(editor);
    // The position is not moved back as Add does, so after a full page the listing goes on with
    // the next door number.
    editor.list.pageCounter = 0;
}
