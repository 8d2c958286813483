#include "editor/list_view.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "dos/text_case.h"
#include "editor/add_insert_dialogs.h"
#include "editor/change_dialog.h"
#include "editor/dialog_parts.h"
#include "editor/door_number.h"
#include "screen/line_input.h"
#include "screen/number_text.h"
#include "screen/regions.h"
#include "screen/window.h"

namespace {

constexpr char kTitle[] = "VANTA Editor by Quillon - Harrowgate - Version 1.0";
constexpr char kCredit[] = "VANTA written by Dravenport";
constexpr char kColumnHeader[] =
    "   Door / Description                          Cat  PPE   Highlight  Shortcut";

// The list region: new lines appear on its bottom row and scroll upwards.
constexpr std::int16_t kListTop = 8;
constexpr std::int16_t kListLeft = 2;
constexpr std::int16_t kListBottom = kCommandRow;
constexpr std::int16_t kListRight = 77;

void scrollList(EditorContext& editor, std::int16_t lines) {
    scrollUp(editor.screen, kListTop, kListLeft, kListBottom, kListRight, lines);
}

// Door n written on the region's bottom row, then the region scrolled up by
// one row, as each door of a page is listed.
void listDoor(EditorContext& editor, int number) {
    const ListLine line = listLineOf(editor.doors.door(number), number);
    Console& console = editor.console;
    console.setCursor(kListBottom, kListLeft);
    for (const ListLinePiece& piece : line.pieces) {
        console.setColors(piece.foreground, cga::kBlack);
        console.printText(line.textOf(piece));
    }
    scrollList(editor, 1);
}

void deleteCommand(EditorContext& editor) {
    editor.list.typedNumber = askNumberOnCommandRow(editor, "Enter Door number to delete -> ");
    if (isDoorInRange(editor.list.typedNumber, editor.doors.count())) {
        editor.doors.markDeleted(roundedDoorNumber(editor.list.typedNumber));
    }
    moveListBack(editor.list);
    editor.list.pageCounter = 0;
}

struct PromptPiece {
    const char* text;
    int foreground;
};

constexpr PromptPiece kCommandPrompt[] = {
    {"Enter ", cga::kLightRed},      {"A)", cga::kWhite},
    {"dd, ", cga::kLightRed},        {"C)", cga::kWhite},
    {"hange, ", cga::kLightRed},     {"D)", cga::kWhite},
    {"elete, ", cga::kLightRed},     {"I)", cga::kWhite},
    {"nsert, ", cga::kLightRed},     {"Q)", cga::kWhite},
    {"uit or <", cga::kLightRed},    {"ENTER", cga::kWhite},
    {"> for More ", cga::kLightRed},
};

// The keys that page the list from the command prompt.
constexpr std::uint8_t kPagingKeys[] = {scan::kPageUp, scan::kPageDown};

// The first door of the page before the one that starts with `first`; from
// the first page, the last page of the list (its pages counted from door 1).
std::optional<int> pageBefore(int first, int count) {
    if (count < 1) return std::nullopt;
    if (first > 1) return std::max(1, first - kPageLength);
    return (count - 1) / kPageLength * kPageLength + 1;
}

// An answer that is a door number, checked and rounded as Delete does,
// names the page that starts with that door.
std::optional<int> pageNamed(const std::string& answer, int count) {
    if (answer.empty()) return std::nullopt;
    const NumberAnswer number = parseNumber(answer);
    if (number.outcome != NumberAnswer::Outcome::Accepted || !isDoorInRange(number.value, count))
        return std::nullopt;
    return roundedDoorNumber(number.value);
}

// Asks for a command and runs it. The first door of the page to list next,
// when the answer asks for a page of its own (PgUp, a door number); `pageFirst`
// is the first door of the page on the screen.
std::optional<int> commandPrompt(EditorContext& editor, int pageFirst) {
    Console& console = editor.console;
    console.setCursor(kCommandRow, 2);
    for (const PromptPiece& piece : kCommandPrompt) {
        console.setColors(piece.foreground, cga::kBlack);
        console.printText(piece.text);
    }
    ListCounters& list = editor.list;
    std::uint8_t pagingKey = 0;
    list.lastCommand = editor.input.askItemEndingOn("", kPagingKeys, pagingKey);
    if (pagingKey != 0) {
        // PgDn goes on as Enter does.
        list.pageCounter = 0;
        if (pagingKey == scan::kPageUp) return pageBefore(pageFirst, editor.doors.count());
        return std::nullopt;
    }
    const std::string command = upperCase(list.lastCommand);
    if (command == "Q") return std::nullopt;
    if (command == "A") {
        addDoorDialog(editor);
    } else if (command == "C") {
        changeDoorDialog(editor);
    } else if (command == "D") {
        deleteCommand(editor);
    } else if (command == "I") {
        insertDoorDialog(editor);
    } else {
        list.pageCounter = 0;
        return pageNamed(list.lastCommand, editor.doors.count());
    }
    return std::nullopt;
}

// A page asked for by its first door is listed on a blank region, as a
// page of its own; the listing goes on from there.
void startPageAt(EditorContext& editor, int first) {
    scrollList(editor, kListBottom - kListTop + 1);
    editor.list.listPosition = first - 1;
    editor.list.pageCounter = 0;
}

bool quitAnswered(const ListCounters& list) {
    return upperCase(list.lastCommand) == "Q";
}

// The list view draws a door in the deleted colour only when its description
// holds kDeletedMark in exactly these capitals. Unlike the save, which drops
// the mark in any letter case (isDeletedDoor), this is intended: the list
// shows the doors the operator deleted, and a door named "Deleted doors" is
// listed as an ordinary door though saving will leave it out.
bool listedAsDeleted(const DoorRecord& door) {
    return std::string_view(door.description).find(kDeletedMark) != std::string_view::npos;
}

}  // namespace

void moveListBack(ListCounters& list) {
    list.listPosition -= kPageLength;
    if (list.listPosition < 1) list.listPosition = 0;
}

ListLine listLineOf(const DoorRecord& door, int number) {
    ListLine line;
    std::string& text = line.text;
    text.reserve(kListRight - kListLeft + 1);  // a line fills the list region's row
    int next = 0;
    std::size_t begin = 0;
    // Each piece is a field and the blanks after it.
    const auto piece = [&](std::string_view field, std::size_t blanks, int foreground) {
        text += field;
        text.append(blanks, ' ');
        line.pieces[next++] = {begin, text.size() - begin, foreground};
        begin = text.size();
    };
    // The last three characters of three blanks and the number's text.
    const std::string numberPart = numberText(static_cast<float>(number));
    const std::size_t shown = std::min<std::size_t>(numberPart.size(), 3);
    text.append(3 - shown, ' ');
    text.append(numberPart, numberPart.size() - shown);
    text += "- ";
    piece(door.description, 2, listedAsDeleted(door) ? cga::kLightRed : cga::kLightCyan);
    piece(door.category, 4, cga::kWhite);
    piece(door.ppeFlag, 8, cga::kWhite + kBlinking);
    piece(door.highlightCode, 5, cga::kLightGreen + kBlinking);
    piece(door.shortcut, 0, cga::kLightMagenta);
    return line;
}

void redrawFrame(EditorContext& editor) {
    Console& console = editor.console;
    drawWindow(editor.screen, console.display(),
               WindowArguments{.top = 2,
                               .left = 2,
                               .bottom = 4,
                               .right = 79,
                               .frameStyle = kDoubleLineFrame,
                               .foreground = cga::kWhite,
                               .background = cga::kBlack,
                               .titleColor = cga::kYellow,
                               .title = kTitle});

    console.setColors(cga::kLightCyan, cga::kBlack);
    const std::string credit = kCredit;
    const double room = (78.0 - static_cast<double>(credit.size())) / 2.0;
    const auto padding = static_cast<std::size_t>(nearestWhole(room));
    console.setCursor(3, 3);
    console.printLine(std::string(padding, ' ') + credit);

    drawWindow(editor.screen, console.display(),
               WindowArguments{.top = 7,
                               .left = 2,
                               .bottom = 24,
                               .right = 78,
                               .frameStyle = kDoubleLineFrame,
                               .foreground = cga::kLightGreen,
                               .background = cga::kBlack,
                               .titleColor = cga::kYellow});
    console.setCursor(7, 2);
    console.setColors(cga::kYellow, cga::kBlack);
    console.printLine(kColumnHeader);
}

void runListView(EditorContext& editor) {
    ListCounters& list = editor.list;
    redrawFrame(editor);
    list.listPosition = 0;
    list.pageCounter = 0;
    list.lastCommand.clear();

    int pageFirst = 1;  // the first door of the page on the screen
    while (!quitAnswered(list)) {
        ++list.listPosition;
        if (list.listPosition > editor.doors.count()) {
            // The end of the list: ask, then start over at door 1.
            const std::optional<int> page = commandPrompt(editor, pageFirst);
            if (quitAnswered(list)) return;
            if (page) {
                startPageAt(editor, *page);
                continue;
            }
            list.listPosition = 1;
            scrollList(editor, kPageLength);
            if (editor.doors.count() == 0) continue;
        }
        if (list.pageCounter == 0) pageFirst = list.listPosition;
        // The doors up to the end of the page or of the list, at least one.
        const int lines = std::clamp(
            std::min(kPageLength - list.pageCounter, editor.doors.count() - list.listPosition + 1),
            1, kPageLength);
        for (int i = 0; i < lines; ++i) listDoor(editor, list.listPosition + i);
        list.listPosition += lines - 1;
        list.pageCounter += lines;
        if (list.pageCounter > kPageLength - 1) {
            if (const std::optional<int> page = commandPrompt(editor, pageFirst))
                startPageAt(editor, *page);
        }
    }
}
