/*
 * Fills the help window from two sources: a fixed table of key descriptions, and a few lines on
 * the door menu's state that are worked out anew at each call. Both pass through one writer, which
 * goes down a row per line and cuts each line to the window's inner width, so that the frame stays
 * whole. Drawing ends without waiting for a key.
 */
#include "editor/help_window.h"

#include <unistd.h>

#include <climits>

#include "editor/session.h"
#include "screen/window.h"

namespace {

// Inside a frame in rows 2 and 23: the whole window stands on a terminal of
// 24 rows.
constexpr std::int16_t kTop = 3;
constexpr std::int16_t kLeft = 2;
constexpr std::int16_t kBottom = 22;
constexpr std::int16_t kRight = 79;
// Columns 3 to 78: 79 - 2 + 1 - 2 = 76 characters.
constexpr std::size_t kWidth = kRight - kLeft + 1 - 2;  // a blank either side

struct HelpLine {
    const char* text;
    int foreground;
};

// These 12 lines take rows 3 to 14, and the two or four state lines end at row 18 at the latest.
// Row 22 belongs to the closing line, so there is room for three more lines.
constexpr HelpLine kHelp[] = {
    {"At the door list's prompt", cga::kYellow},
    {" A      add a door at the end        I      insert a door before a number", cga::kWhite},
    {" C      change a door                D      mark a door deleted", cga::kWhite},
    {" Q      quit; the save question follows    Enter or PgDn   the next page", cga::kWhite},
    {" PgUp   the page before              a door number   the page from that door", cga::kWhite},
    {"While an answer is typed", cga::kYellow},
    {" Left Right Home End   move          Ctrl+Left Ctrl+Right   a word", cga::kWhite},
    {" Backspace Del   delete              Ctrl+End   delete to the end", cga::kWhite},
    {" Ins    insert or overtype           Tab   blanks to the next eighth column", cga::kWhite},
    {" Esc    clear the answer             Ctrl+L   draw the screen again", cga::kWhite},
    {" F1     this help                    Ctrl+C   end without saving", cga::kWhite},
    {"The door menu", cga::kYellow},
};

std::string currentDirectory() {
    char path[PATH_MAX];
    // getcwd gives null when, for instance, the path does not fit the buffer; the help then shows
    // a placeholder and still opens.
    if (getcwd(path, sizeof path) == nullptr) return "(this directory)";
    return path;
}

// A long path keeps its end, where the BBS's own directory names are.
std::string fitted(std::string text, std::size_t width) {
    // The width must be at least 3, or the unsigned subtraction below wraps around. At width 75, a
    // path of 80 bytes becomes three dots and its last 72 bytes.
    if (text.size() <= width) return text;
    return "..." + text.substr(text.size() - (width - 3));
}

}  // namespace

std::vector<std::string> doorMenuStateLines(const EditorContext& editor) {
    const int count = editor.doors.count();
    std::vector<std::string> lines;
    // One less than the full width, because the leading blank takes a column.
    lines.push_back(" " + fitted(currentDirectory(), kWidth - 1));
    lines.push_back(
        " " + std::to_string(count) + (count == 1 ? " door, " : " doors, ") +
        (sessionChanged(editor) ? "changed in this session" : "not changed in this session"));
    // The hint on copying the file back makes sense only beside a note, so both lines appear or
    // neither does.
    if (const std::string note = sessionSaveNote(); !note.empty()) {
        lines.push_back(" " + fitted(note, kWidth - 1));
        lines.push_back(" (to take them back after a look: cp vanta.sav vanta.cfg)");
    }
    return lines;
}

void drawHelpWindow(EditorContext& editor) {
    Console& console = editor.console;
    drawWindow(editor.screen, console.display(),
               WindowArguments{.top = kTop,
                               .left = kLeft,
                               .bottom = kBottom,
                               .right = kRight,
                               .frameStyle = kDoubleLineFrame,
                               .foreground = cga::kWhite,
                               .background = cga::kBlack,
                               .titleColor = cga::kYellow,
                               .title = "Help"});
    int row = kTop;
    const auto put = [&](const std::string& text, int foreground) {
        console.setColors(foreground, cga::kBlack);
        console.setCursor(row++, kLeft + 1);
        // Every byte as a character: a directory's name is shown, never acted on.
        for (const char c : text.substr(0, kWidth))
            console.writeCharacter(static_cast<std::uint8_t>(c));
    };
    for (const HelpLine& line : kHelp) put(line.text, line.foreground);
    for (const std::string& line : doorMenuStateLines(editor)) put(line, cga::kLightCyan);
    // Jumps over the rows left blank, so the closing line keeps its place however many state lines
    // there were.
    row = kBottom;
    put("Press any key to go back", cga::kLightGreen);
    // The closing line's 24 characters end in column 26, which puts the cursor right behind them;
    // a new wording needs a new count.
    console.setCursor(kBottom, kLeft + 1 + 24);
    editor.screen.cursorShape = CursorShape::Hidden;
}
