#pragma once
// A display for scenario tests: keys come from a script the test writes
// beforehand, and what the program shows, rings and pauses is recorded.
// When the script runs out, reading a key throws ScriptEnded, so a test whose
// program asks for more than was scripted fails instead of hanging; ending the
// program throws ProgramEnded with its exit status.

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/screen_picture.h"
#include "terminal/display.h"

struct ScriptEnded {};
struct ProgramEnded {
    int status = 0;
};

class ScriptedDisplay : public Display {
  public:
    // Script building; each returns the display so that calls can be chained.
    // Every byte of the text becomes one ordinary key ("\r" is Enter).
    ScriptedDisplay& type(std::string_view text);
    // The text followed by Enter.
    ScriptedDisplay& line(std::string_view text);
    ScriptedDisplay& enter();
    ScriptedDisplay& key(Key k);
    ScriptedDisplay& scan(std::uint8_t code);  // a function or cursor key
    ScriptedDisplay& breakKey();               // Ctrl+C
    ScriptedDisplay& terminate(int signal);    // SIGTERM, SIGHUP or SIGQUIT
    ScriptedDisplay& unmappable();             // a character code page 437 lacks

    std::size_t keysLeft() const { return keys_.size(); }

    // What was shown last, and how often.
    struct Shown {
        CellGrid cells{};
        int cursorRow = 0;
        int cursorColumn = 0;
        CursorShape shape = CursorShape::Underline;
    };
    const Shown& shown() const { return shown_; }
    int presentCount() const { return presents_; }
    // The characters of a row of the last presented screen.
    std::string shownRow(int row) const;

    int bells() const { return bells_; }
    // How often the program asked for the whole screen to be sent again.
    int redraws() const { return redraws_; }
    std::chrono::microseconds totalPause() const { return totalPause_; }
    // Each pause with the screen as it was last presented before it: the
    // frames of a growing window.
    struct Pause {
        std::chrono::microseconds duration;
        CellGrid cells;
    };
    const std::vector<Pause>& pauses() const { return pauses_; }

    // Display
    void present(const CellGrid& cells, int cursorRow, int cursorColumn,
                 CursorShape shape) override;
    Key readKey() override;
    std::optional<Key> pollKey() override;
    bool waitForKey(std::chrono::milliseconds timeout) override;
    void bell() override;
    void redraw() override;
    void pause(std::chrono::microseconds duration) override;
    [[noreturn]] void endProgram(int status) override;

  private:
    static constexpr int kPatience =
        1000;  // empty waits in a row before the script counts as ended
    int emptyWaits_ = 0;
    std::deque<Key> keys_;
    Shown shown_;
    int presents_ = 0;
    int bells_ = 0;
    int redraws_ = 0;
    std::chrono::microseconds totalPause_{0};
    std::vector<Pause> pauses_;
};
