#include "screen/line_input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "screen/number_text.h"
#include "terminal/keys.h"

namespace {

constexpr int kTextCells = kConsoleRows * kScreenColumns;  // the console's rows 1-24
// A poll that finds no key gives the processor away for this long, so that a
// program waiting on pollKey in a loop does not spin.
constexpr std::chrono::milliseconds kPollSlice{5};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool onlyBlanks(std::string_view text) {
    for (char c : text) {
        if (!isBlank(c)) return false;
    }
    return true;
}

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The line being typed and its echo. The echo stands in the console's cells
// from where the reading began, one character a cell, running on into the next
// rows; when it reaches past row 24 the console scrolls and the line's start
// moves up with it.
class LineEditor {
  public:
    explicit LineEditor(Console& console)
        : console_(console),
          start_((console.row() - 1) * kScreenColumns + (console.column() - 1)),
          startsPending_(console.column() > kScreenColumns) {
        console_.screen().cursorShape = CursorShape::Underline;
    }

    const std::string& text() const { return line_; }

    void type(char c) {
        if (insert_) {
            if (line_.size() >= kLineLimit) return refuse();
            line_.insert(position_, 1, c);
            redraw(position_, line_.size() - 1);
        } else if (position_ < line_.size()) {
            line_[position_] = c;
            put(position_, c);
        } else {
            if (line_.size() >= kLineLimit) return refuse();
            line_ += c;
            put(position_, c);
        }
        ++position_;
    }

    // Blanks up to the next multiple of eight characters, typed like any other.
    void tab() {
        const std::size_t blanks = 8 - position_ % 8;
        const std::size_t length =
            insert_ ? line_.size() + blanks : std::max(line_.size(), position_ + blanks);
        if (length > kLineLimit) return refuse();
        for (std::size_t i = 0; i < blanks; ++i) type(' ');
    }

    void backspace() {
        if (position_ == 0) return;
        --position_;
        erase(position_, 1);
    }
    void deleteAtCursor() {
        if (position_ < line_.size()) erase(position_, 1);
    }
    void deleteToEnd() { erase(position_, line_.size() - position_); }
    // Esc: the text typed so far is gone, as at the DOS prompt.
    void clear() {
        erase(0, line_.size());
        position_ = 0;
    }
    void toggleInsert() { insert_ = !insert_; }

    void left() { moveTo(position_ > 0 ? position_ - 1 : 0); }
    void right() { moveTo(std::min(position_ + 1, line_.size())); }
    void home() { moveTo(0); }
    void end() { moveTo(line_.size()); }
    void wordLeft() {
        std::size_t p = position_;
        while (p > 0 && !isWordCharacter(line_[p - 1])) --p;
        while (p > 0 && isWordCharacter(line_[p - 1])) --p;
        moveTo(p);
    }
    void wordRight() {
        std::size_t p = position_;
        while (p < line_.size() && isWordCharacter(line_[p])) ++p;
        while (p < line_.size() && !isWordCharacter(line_[p])) ++p;
        moveTo(p);
    }

    void refuse() { console_.bell(); }

    // The console's cursor where the next key acts, shaped by the insert mode.
    void showCursor() {
        const int offset = start_ + static_cast<int>(position_);
        if (offset >= kTextCells) {
            // Just past the last cell of row 24: the row below does not exist yet.
            console_.setCursor(kConsoleRows, kScreenColumns);
        } else {
            console_.setCursor(offset / kScreenColumns + 1, offset % kScreenColumns + 1);
        }
        console_.screen().cursorShape = insert_ ? CursorShape::Block : CursorShape::Underline;
    }

    // The line end after Enter, taken from the row on which the echo ended
    // (a row filled to column 80 counts as its own row, as in the console).
    void finish() {
        const int length = static_cast<int>(line_.size());
        const int last = length > 0 || startsPending_ ? start_ + length - 1 : start_;
        console_.setCursor(last / kScreenColumns + 1, 1);
        console_.lineEnd();
        console_.screen().cursorShape = CursorShape::Underline;
    }

  private:
    void moveTo(std::size_t position) {
        position_ = position;
        insert_ = false;
    }

    void erase(std::size_t from, std::size_t count) {
        const std::size_t oldLength = line_.size();
        line_.erase(from, count);
        redraw(from, oldLength);
    }

    // Writes the line again from one character on, blanking the cells of the
    // characters that were removed.
    void redraw(std::size_t from, std::size_t oldLength) {
        const std::size_t until = std::max(line_.size(), oldLength);
        for (std::size_t i = from; i < until; ++i) put(i, i < line_.size() ? line_[i] : ' ');
    }

    void put(std::size_t index, char c) {
        int offset = start_ + static_cast<int>(index);
        if (offset >= kTextCells) {
            console_.setCursor(kConsoleRows, 1);
            console_.lineEnd();  // the console's own scroll of rows 1-24
            start_ -= kScreenColumns;
            offset -= kScreenColumns;
        }
        if (offset < 0) return;
        console_.setCursor(offset / kScreenColumns + 1, offset % kScreenColumns + 1);
        console_.writeCharacter(static_cast<std::uint8_t>(c));
    }

    Console& console_;
    std::string line_;
    std::size_t position_ = 0;
    bool insert_ = false;  // every read starts in overtype
    int start_;            // cell offset of the line's first character from row 1, column 1
    bool startsPending_;   // the reading began on a full row
};

// The line editor's function and cursor keys.
struct ScanAction {
    std::uint8_t code;
    void (LineEditor::*act)();
};
constexpr ScanAction kScanActions[] = {
    {scan::kLeft, &LineEditor::left},           {scan::kRight, &LineEditor::right},
    {scan::kHome, &LineEditor::home},           {scan::kEnd, &LineEditor::end},
    {scan::kCtrlLeft, &LineEditor::wordLeft},   {scan::kCtrlRight, &LineEditor::wordRight},
    {scan::kCtrlEnd, &LineEditor::deleteToEnd}, {scan::kDelete, &LineEditor::deleteAtCursor},
    {scan::kInsert, &LineEditor::toggleInsert},
};

}  // namespace

LineInput::LineInput(Console& console) : console_(console) {}

std::string LineInput::readLine(std::string_view prompt) {
    console_.writeRaw(prompt);
    return editLine();
}

std::string LineInput::askItem(std::string_view prompt) {
    std::uint8_t endedBy = 0;
    return askItemEndingOn(prompt, {}, endedBy);
}

std::string LineInput::askItemEndingOn(std::string_view prompt,
                                       std::span<const std::uint8_t> scanCodes,
                                       std::uint8_t& endedBy) {
    for (;;) {
        console_.writeRaw(prompt);
        console_.writeRaw("? ");
        endedBy = 0;
        const std::string line = editLine(scanCodes, &endedBy);
        if (endedBy != 0) return {};
        if (auto item = parseItem(line)) return *item;
        // The line end after the answer is the first of the two around the notice.
        console_.writeRaw("Redo from start");
        console_.lineEnd();
    }
}

float LineInput::askNumber(std::string_view prompt) {
    for (;;) {
        console_.writeRaw(prompt);
        console_.writeRaw("? ");
        const NumberAnswer answer = parseNumber(editLine());
        if (answer.outcome == NumberAnswer::Outcome::Accepted) return answer.value;
        if (answer.outcome == NumberAnswer::Outcome::Overflow) {
            console_.writeRaw("Overflow");
            console_.lineEnd();
        }
        console_.writeRaw("Redo from start");
        console_.lineEnd();
    }
}

std::optional<Key> LineInput::pollKey() {
    Display* display = console_.display();
    if (display == nullptr) return std::nullopt;
    const std::optional<Key> key = display->pollKey();
    if (!key) {
        // A caller polling in a loop is waiting: the screen must be seen.
        console_.present();
        display->waitForKey(kPollSlice);
        return std::nullopt;
    }
    if (key->kind == Key::Kind::Break || key->kind == Key::Kind::Terminate) endOnBreak(*key);
    return key;
}

std::string LineInput::editLine(std::span<const std::uint8_t> endingScans, std::uint8_t* endedBy) {
    LineEditor editor(console_);
    if (console_.display() == nullptr) {
        editor.finish();
        return {};
    }
    for (;;) {
        editor.showCursor();
        const Key key = nextKey();
        if (key.kind == Key::Kind::Byte) {
            switch (key.code) {
                case ascii::kEnter:
                    editor.finish();
                    return editor.text();
                case ascii::kBackspace:
                    editor.backspace();
                    break;
                case ascii::kTab:
                    editor.tab();
                    break;
                case ascii::kEscape:
                    editor.clear();
                    break;
                case ascii::kCtrlL:
                    // The cells are as they were: only the terminal is drawn again.
                    console_.display()->redraw();
                    break;
                default:
                    if (key.code < 32) {
                        editor.refuse();
                    } else {
                        editor.type(static_cast<char>(key.code));
                    }
            }
            continue;
        }
        if (key.kind != Key::Kind::Scan) {
            editor.refuse();
            continue;
        }
        if (std::find(endingScans.begin(), endingScans.end(), key.code) != endingScans.end()) {
            editor.finish();
            *endedBy = key.code;
            return editor.text();
        }
        if (key.code == scan::kF1 && drawHelp_) {
            showHelp();
            continue;
        }
        const auto action = std::find_if(std::begin(kScanActions), std::end(kScanActions),
                                         [&](const ScanAction& a) { return a.code == key.code; });
        if (action == std::end(kScanActions)) {
            editor.refuse();
        } else {
            (editor.*(action->act))();
        }
    }
}

Key LineInput::nextKey() {
    console_.present();
    const Key key = console_.display()->readKey();
    if (key.kind == Key::Kind::Break || key.kind == Key::Kind::Terminate) endOnBreak(key);
    return key;
}

void LineInput::showHelp() {
    Screen& screen = console_.screen();
    const Screen under = screen;
    const ConsolePlace place = console_.place();
    drawHelp_();
    console_.present();
    const Key key = console_.display()->readKey();
    screen = under;
    console_.returnTo(place);
    // A break or an ending signal acts on the screen as it was.
    if (key.kind == Key::Kind::Break || key.kind == Key::Kind::Terminate) endOnBreak(key);
}

void LineInput::endOnBreak(const Key& key) {
    Display* display = console_.display();
    while (display->pollKey()) {
        // The keys typed ahead die with the program.
    }
    console_.writeRaw("*Break*");
    console_.lineEnd();
    console_.present();
    if (ending_) ending_(key);
    display->endProgram(key.kind == Key::Kind::Break ? 130 : 128 + key.code);
    std::abort();  // endProgram never comes back; the compiler cannot see that through the display
}

std::optional<std::string> parseItem(std::string_view line) {
    std::size_t pos = 0;
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    if (pos == line.size()) return std::string();
    std::string item;
    std::size_t after = 0;
    if (line[pos] == '"') {
        const std::size_t close = line.find('"', pos + 1);
        const std::size_t stop = close == std::string_view::npos ? line.size() : close;
        item = line.substr(pos + 1, stop - pos - 1);
        after = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        const std::size_t comma = line.find(',', pos);
        after = comma == std::string_view::npos ? line.size() : comma;
        item = line.substr(pos, after - pos);
        while (!item.empty() && item.back() == ' ') item.pop_back();
    }
    if (!onlyBlanks(line.substr(after))) return std::nullopt;
    return item;
}

NumberAnswer parseNumber(std::string_view line) {
    const NumberScan scan = scanNumber(line);
    if (!scan.found) {
        if (onlyBlanks(line)) return {NumberAnswer::Outcome::Accepted, 0.0F};
        return {};
    }
    std::size_t end = scan.end;
    if (end < line.size() && (line[end] == '!' || line[end] == '#')) ++end;
    if (!onlyBlanks(line.substr(end))) return {};
    const float value = toSingle(scan.value);
    if (std::isinf(value)) return {NumberAnswer::Outcome::Overflow, 0.0F};
    return {NumberAnswer::Outcome::Accepted, value};
}
