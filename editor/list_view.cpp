#include "editor/list_view.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "dos/text_case.h"
#include "editor/add_insert_dialogs.h"
#include "editor/change_dialog.h"
#include "editor/dialog_parts.h"
#include "editor/door_number.h"
#include "screen/cell_runs.h"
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

void writeListLine(Console& console, const ListLine& line) {
    console.setCursor(kListBottom, kListLeft);
    for (const ListLinePiece& piece : line.pieces) {
        console.setColors(piece.foreground, cga::kBlack);
        console.printText(piece.text);
    }
}

using PageLines = std::span<const std::optional<ListLine>>;

// Each line written on the region's bottom row, then the region scrolled up
// by one row.
void listOneByOne(EditorContext& editor, PageLines lines) {
    for (const std::optional<ListLine>& line : lines) {
        writeListLine(editor.console, *line);
        scrollList(editor, 1);
    }
}

// Whether the line, written from the region's left column, stays on its row
// with no line end or bell acting in it. Its pieces lie side by side.
bool staysOnItsRow(const ListLine& line) {
    const char* first = line.pieces[0].text.data();
    const std::string_view last = line.pieces[4].text;
    const std::string_view whole(first,
                                 static_cast<std::size_t>(last.data() + last.size() - first));
    return whole.size() <= kListRight - kListLeft + 1 && ordinaryRun(whole) == whole.size();
}

// The cells and the console that listOneByOne leaves when every line stays on
// its row, with the rows moved once instead of once per line (fifteen times
// fifteen rows a page). After n lines, line i (from 0) stands n - i rows up
// from the bottom row, on what that row held when the line was written: the
// bottom row as it was for the first line, the blank of the scroll before it
// for the others; the bottom row holds the last scroll's blank. A scroll
// blanks in the attribute of the region's top-left cell, so scroll i takes
// that of the row i rows down from the top, which no line reaches before then.
void listAtOnce(EditorContext& editor, PageLines lines) {
    Screen& screen = editor.screen;
    const int count = static_cast<int>(lines.size());
    std::uint8_t blank[kPageLength];
    for (int i = 0; i < count; ++i) blank[i] = screen.at(kListTop + i, kListLeft).attribute;
    scrollList(editor, static_cast<std::int16_t>(count));  // blanks in blank[0]
    const int firstRow = kListBottom - count;
    for (int i = 1; i < count; ++i) {
        const auto row = static_cast<std::int16_t>(firstRow + 1 + i);
        if (blank[i] != blank[0])
            fillAttribute(screen, row, kListLeft, row, kListRight, blank[i], 0, 0);
    }
    int column = kListLeft;
    for (int i = 0; i < count; ++i) {
        column = kListLeft;
        for (const ListLinePiece& piece : lines[i]->pieces) {
            const auto attribute = static_cast<std::uint8_t>(
                attributeOf(static_cast<std::int16_t>(piece.foreground), cga::kBlack));
            cell_runs::writeCharacters(&screen.at(firstRow + i, column), piece.text, attribute);
            column += static_cast<int>(piece.text.size());
        }
    }
    Console& console = editor.console;
    console.setColors(lines.back()->pieces[4].foreground, cga::kBlack);
    console.setCursor(kListBottom, column);
    // Where the last scroll left the display's cursor.
    screen.cursorRow = kListTop;
    screen.cursorColumn = kListLeft;
}

// Lists `count` doors from door `first` on, at most a page.
void listDoors(EditorContext& editor, int first, int count) {
    std::optional<ListLine> lines[kPageLength];
    // A listener follows the console's operations one by one.
    bool atOnce = !editor.console.hasListener();
    for (int i = 0; i < count; ++i) {
        lines[i].emplace(editor.doors.door(first + i), first + i);
        atOnce = atOnce && staysOnItsRow(*lines[i]);
    }
    const PageLines page(lines, static_cast<std::size_t>(count));
    if (atOnce) {
        listAtOnce(editor, page);
    } else {
        listOneByOne(editor, page);
    }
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

void commandPrompt(EditorContext& editor) {
    Console& console = editor.console;
    console.setCursor(kCommandRow, 2);
    for (const PromptPiece& piece : kCommandPrompt) {
        console.setColors(piece.foreground, cga::kBlack);
        console.printText(piece.text);
    }
    ListCounters& list = editor.list;
    list.lastCommand = editor.input.askItem("");
    const std::string command = upperCase(list.lastCommand);
    if (command == "Q") return;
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
    }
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

// The buffer holds the longest line because no field is longer than its width.
static_assert(decltype(DoorRecord::description)::kWidth == kDescriptionWidth &&
              decltype(DoorRecord::category)::kWidth == kCategoryWidth &&
              decltype(DoorRecord::ppeFlag)::kWidth == kCategoryWidth &&
              decltype(DoorRecord::highlightCode)::kWidth == kCategoryWidth &&
              decltype(DoorRecord::shortcut)::kWidth == kShortcutWidth);

namespace {

// A door's field, most often as wide as its columns: a copy of a known size
// is a few moves in place of a call.
template <std::size_t Width>
char* copyField(char* at, std::string_view field) {
    if (field.size() == Width) {
        std::memcpy(at, field.data(), Width);
    } else {
        std::memcpy(at, field.data(), field.size());
    }
    return at + field.size();
}

}  // namespace

// The pieces are written one after another into the line's buffer.
ListLine::ListLine(const DoorRecord& door, int number) {
    const std::string_view description = door.description;
    const std::string_view category = door.category;
    const std::string_view ppeFlag = door.ppeFlag;
    const std::string_view highlightCode = door.highlightCode;
    const std::string_view shortcut = door.shortcut;
    char* at = text_;
    const auto put = [&at](std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    };
    const auto blanks = [&at](std::size_t count) {
        std::memset(at, ' ', count);
        at += count;
    };
    int next = 0;
    const auto piece = [&, this](const char* begin, int foreground) {
        pieces[next++] = {std::string_view(begin, static_cast<std::size_t>(at - begin)),
                          foreground};
    };

    // The last three characters of three blanks and the number's text; a door
    // number's text is a blank and its digits.
    const char* begin = at;
    if (number >= 0 && number <= 999) {
        at[0] = number >= 100 ? static_cast<char>('0' + number / 100) : ' ';
        at[1] = number >= 10 ? static_cast<char>('0' + number / 10 % 10) : ' ';
        at[2] = static_cast<char>('0' + number % 10);
        at += 3;
    } else {
        const NumberText numberPart = numberTextOf(static_cast<float>(number));
        const std::string_view numberShown =
            numberPart.text().substr(numberPart.size - std::min<std::size_t>(numberPart.size, 3));
        blanks(3 - numberShown.size());
        put(numberShown);
    }
    put("- ");
    at = copyField<kDescriptionWidth>(at, description);
    blanks(2);
    piece(begin, listedAsDeleted(door) ? cga::kLightRed : cga::kLightCyan);
    begin = at;
    at = copyField<kCategoryWidth>(at, category);
    blanks(4);
    piece(begin, cga::kWhite);
    begin = at;
    at = copyField<kCategoryWidth>(at, ppeFlag);
    blanks(8);
    piece(begin, cga::kWhite + kBlinking);
    begin = at;
    at = copyField<kCategoryWidth>(at, highlightCode);
    blanks(5);
    piece(begin, cga::kLightGreen + kBlinking);
    begin = at;
    at = copyField<kShortcutWidth>(at, shortcut);
    piece(begin, cga::kLightMagenta);
}

ListLine listLineOf(const DoorRecord& door, int number) {
    return ListLine(door, number);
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

    while (!quitAnswered(list)) {
        ++list.listPosition;
        if (list.listPosition > editor.doors.count()) {
            // The end of the list: ask, then start over at door 1.
            commandPrompt(editor);
            if (quitAnswered(list)) return;
            list.listPosition = 1;
            scrollList(editor, kPageLength);
            if (editor.doors.count() == 0) continue;
        }
        // The doors up to the end of the page or of the list, at least one.
        const int lines = std::clamp(
            std::min(kPageLength - list.pageCounter, editor.doors.count() - list.listPosition + 1),
            1, kPageLength);
        listDoors(editor, list.listPosition, lines);
        list.listPosition += lines - 1;
        list.pageCounter += lines;
        if (list.pageCounter > kPageLength - 1) commandPrompt(editor);
    }
}
