#pragma once
// Shows the console of the bulletin generator as a stream, without taking
// over the terminal. On a terminal: cursor placement, colours, clearing of
// rows 1-24 (the old rows go to the scrollback) and the glyphs of code page
// 437; row 25 is never touched. To anything else (cron, a pipe): the
// characters written and a line feed at each line end, no escape sequences;
// cursor placement and clearing produce nothing there.

#include <cstdint>
#include <string>
#include <string_view>

#include "terminal/console_listener.h"

struct StreamStyle {
    bool terminal = false;  // escape sequences for cursor, colours and clearing
    bool utf8 = false;      // glyphs as UTF-8; otherwise their nearest ASCII
    // What the terminal can show, by the same rules as the editor's screen:
    // 16 colours or more, 8 (bright foregrounds as bold), or none (bold and
    // reverse only).
    int colors = 16;
    // Attribute bit 7 as the bright half of the background instead of blink.
    bool brightBackgrounds = false;
    // The terminal's switches into and out of its line-drawing set, for
    // frames where glyphs are not UTF-8; empty when it has none. The texts
    // must outlive the presenter.
    std::string_view lineDrawingOn = {};
    std::string_view lineDrawingOff = {};
    // Rows of the text area that clearing blanks and line ends scroll.
    int rows = 24;
};

// The style for a file descriptor: a terminal when it is one, UTF-8 when the
// locale's character set is (the program must have called setlocale).
StreamStyle streamStyleFor(int fd);

class StreamPresenter : public ConsoleListener {
  public:
    StreamPresenter(int fd, StreamStyle style);
    ~StreamPresenter() override;
    StreamPresenter(const StreamPresenter&) = delete;
    StreamPresenter& operator=(const StreamPresenter&) = delete;

    void cleared(std::uint8_t attribute) override;
    void cursorPlaced(int row, int column) override;
    void characterWritten(std::uint8_t character, std::uint8_t attribute) override;
    void textWritten(std::string_view characters, std::uint8_t attribute) override;
    void lineEnded() override;
    void bell() override;

    // Gives the terminal its own colours back and writes everything held.
    // Called at the end of the run, before an error report goes to standard error.
    void finish();

  private:
    void setAttribute(std::uint8_t attribute);
    void setLineDrawing(bool on);
    void scrollTextArea();
    void moveCursor(int row, int column);
    void put(std::string_view bytes);
    void flush();

    int fd_;
    StreamStyle style_;
    bool lineDrawing_ = false;  // the terminal is in its line-drawing set
    std::string pending_;
    bool failed_ = false;  // the stream refused output: the run goes on without it
    int attribute_ = -1;   // the terminal's current colours, -1 when not set by us
    int row_ = 1;
    int column_ = 1;
};
