/*
 * Turns console events into bytes gathered in one buffer, which is written when it reaches the
 * chunk size or at finish. Colours and the line-drawing set are tracked, so a switch is sent only
 * when the state changes. After a failed write, output is discarded while the events are still
 * accepted.
 */
#include "terminal/stream_presenter.h"

#include <cerrno>
#include <cstring>

#include "descriptor/write_all.h"
#include "terminal/cp437.h"
#include "terminal/narrow_glyphs.h"
#include "terminal/stream_terminal.h"
#include "terminal/terminal_colors.h"

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// Starts from a reset, so nothing of the previous attribute carries over. With 16 colours, 0x1E
// has foreground 14, terminal colour 11, sent as 93, and background 1, terminal colour 4, sent as
// 44: "ESC[0;93;44m". With 8 colours the same byte gives "ESC[0;1;33;44m".
std::string sgrFor(std::uint8_t attribute, const StreamStyle& style) {
    TerminalLook look = terminalLook(attribute, style.colors);
    int background = (attribute >> 4) & 7;
    if (style.brightBackgrounds) {
        look.blink = false;
        background = attribute >> 4;
        // terminalLook sees only three background bits; with bit 7 counted as background, 0x80
        // must show as reverse too.
        if (style.colors < 8) look.reverse = background != 0;
    }
    std::string out = "\x1b[0";
    if (look.bold) out += ";1";
    if (look.blink) out += ";5";
    if (look.reverse) out += ";7";
    if (style.colors >= 8) {
        // The terminal's colour numbers are the ANSI ones, 8-15 the bright
        // forms: as the aixterm codes 90-97, so that no bold font stands in
        // for them where the terminal has them.
        const int foreground =
            terminalColorForCga(style.colors >= 16 ? attribute & 15 : attribute & 7);
        const int back = terminalColorForCga(style.colors >= 16 ? background : background & 7);
        out += ';';
        out += std::to_string(foreground >= 8 ? 90 + foreground - 8 : 30 + foreground);
        out += ';';
        out += std::to_string(back >= 8 ? 100 + back - 8 : 40 + back);
    }
    out += 'm';
    return out;
}

}  // namespace

StreamStyle streamStyleFor(int fd) {
    StreamStyle style;
    style.terminal = isTerminal(fd);
    style.utf8 = terminalTakesUtf8(fd);
    return style;
}

StreamPresenter::StreamPresenter(int fd, StreamStyle style) : fd_(fd), style_(style) {}

StreamPresenter::~StreamPresenter() {
    finish();
}

void StreamPresenter::cleared(std::uint8_t attribute) {
    row_ = 1;
    column_ = 1;
    if (!style_.terminal) return;
    // Scrolling the text area up by all its rows blanks it in the current
    // colours and keeps what stood there in the terminal's scrollback.
    setAttribute(attribute);
    const std::string last = std::to_string(style_.rows);
    put("\x1b[1;" + last + "r\x1b[" + last + ";1H");
    put(std::string(static_cast<std::size_t>(style_.rows), '\n'));
    put("\x1b[r\x1b[H");
}

void StreamPresenter::cursorPlaced(int row, int column) {
    row_ = row;
    column_ = column;
    if (style_.terminal) moveCursor(row, column);
}

void StreamPresenter::characterWritten(std::uint8_t character, std::uint8_t attribute) {
    ++column_;
    if (style_.terminal) setAttribute(attribute);
    if (!style_.utf8) {
        const NarrowGlyph narrow = narrowGlyph(character);
        const bool drawn =
            style_.terminal && narrow.lineDrawing != 0 && !style_.lineDrawingOn.empty();
        // The switch has to precede the byte, because the same byte means another glyph in the
        // other set.
        setLineDrawing(drawn);
        const char standIn = drawn ? narrow.lineDrawing : narrow.ascii;
        put(std::string_view(&standIn, 1));
        return;
    }
    put(utf8Glyph(character));
}

void StreamPresenter::textWritten(std::string_view characters, std::uint8_t attribute) {
    if (!style_.utf8) {
        ConsoleListener::textWritten(characters, attribute);
        return;
    }
    column_ += static_cast<int>(characters.size());
    if (style_.terminal) setAttribute(attribute);
    // This path appends to the buffer without put, so it repeats put's failure check and size
    // check.
    if (failed_) return;
    for (const char c : characters) pending_ += utf8Glyph(static_cast<std::uint8_t>(c));
    if (pending_.size() >= kChunk) flush();
}

void StreamPresenter::lineEnded() {
    column_ = 1;
    if (!style_.terminal) {
        put("\n");
        return;
    }
    // With 24 rows, a line end on row 23 steps down to 24; on row 24 a plain line feed could move
    // into row 25, so the text area scrolls and row_ stays 24.
    if (row_ < style_.rows) {
        ++row_;
        put("\r\n");
        return;
    }
    scrollTextArea();
}

void StreamPresenter::bell() {
    if (style_.terminal) put("\a");
}

// A second call adds nothing, as the state is already reset and the buffer empty, so the
// destructor can follow an explicit call.
void StreamPresenter::finish() {
    setLineDrawing(false);
    if (style_.terminal && attribute_ >= 0) {
        put("\x1b[0m");
        attribute_ = -1;
    }
    flush();
}

void StreamPresenter::setAttribute(std::uint8_t attribute) {
    // The initial -1 matches no attribute byte, so the first colour is always sent.
    if (attribute_ == attribute) return;
    attribute_ = attribute;
    put(sgrFor(attribute, style_));
}

void StreamPresenter::setLineDrawing(bool on) {
    if (lineDrawing_ == on) return;
    lineDrawing_ = on;
    put(on ? style_.lineDrawingOn : style_.lineDrawingOff);
}

void StreamPresenter::scrollTextArea() {
    // Only the text area moves; the scrolling region is set for this one line
    // feed, so that the terminal never keeps it after the run.
    const std::string last = std::to_string(style_.rows);
    // Setting or resetting the scrolling region moves the cursor home, hence the cursor address
    // after each.
    put("\x1b[1;" + last + "r\x1b[" + last + ";1H\n\x1b[r\x1b[" + last + ";1H");
}

void StreamPresenter::moveCursor(int row, int column) {
    put("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
}

void StreamPresenter::put(std::string_view bytes) {
    if (failed_) return;
    pending_.append(bytes);
    if (pending_.size() >= kChunk) flush();
}

void StreamPresenter::flush() {
    // The failure is permanent, and the buffer is emptied either way so that it cannot grow during
    // the rest of the run.
    if (!failed_ && !pending_.empty()) failed_ = descriptor::writeAll(fd_, pending_) != 0;
    pending_.clear();
}
