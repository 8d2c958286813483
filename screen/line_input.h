#pragma once
// The console's reading half: a line typed at the cursor with the DOS line
// editor's keys, and the rules that turn it into one item or one number.
// Answers the rules refuse are asked again after "Redo from start"; Ctrl+C
// while a line is typed ends the program with "*Break*".

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screen/console.h"

inline constexpr std::size_t kLineLimit = 255;  // characters the line editor holds

class LineInput {
  public:
    // Keys come from the console's display; without one every line is empty.
    explicit LineInput(Console& console);

    // The prompt unchanged, the line as typed, then a line end.
    std::string readLine(std::string_view prompt);
    // The prompt and "? ", then one item of the line.
    std::string askItem(std::string_view prompt);
    // As askItem, but the line also ends on one of the given function or
    // cursor keys, which then stands for the whole answer: `endedBy` receives
    // its scan code and the text typed is dropped (0 after Enter).
    std::string askItemEndingOn(std::string_view prompt, std::span<const std::uint8_t> scanCodes,
                                std::uint8_t& endedBy);
    // The prompt and "? ", then the line read as a single-precision number.
    float askNumber(std::string_view prompt);
    // A key if one is waiting, without echo; none when no key is there, after
    // the screen is shown and a moment waited. A break ends the program.
    std::optional<Key> pollKey();

    // What F1 shows while a line is typed: the function draws a window over
    // the console's screen; any key takes it away again, every cell and the
    // line as they were. Without one, F1 is refused like other keys.
    void setHelp(std::function<void()> drawHelp) { drawHelp_ = std::move(drawHelp); }
    // What the program does before a break or an ending signal ends it, once
    // "*Break*" stands on the screen.
    void setEnding(std::function<void(const Key&)> ending) { ending_ = std::move(ending); }

  private:
    std::string editLine(std::span<const std::uint8_t> endingScans = {},
                         std::uint8_t* endedBy = nullptr);
    void showHelp();
    Key nextKey();
    [[noreturn]] void endOnBreak(const Key& key);

    Console& console_;
    std::function<void()> drawHelp_;
    std::function<void(const Key&)> ending_;
};

// Parsing of the typed answers, kept apart so it can be checked on its own.
// An item: leading blanks skipped; a quoted item runs to the closing quote or
// the end of the line; an unquoted one to a comma, less trailing spaces. Only
// blanks may follow it. Nothing when the answer must be asked again.
std::optional<std::string> parseItem(std::string_view line);

struct NumberAnswer {
    enum class Outcome { Accepted, Rejected, Overflow };
    Outcome outcome = Outcome::Rejected;
    float value = 0;
};
// A decimal number (blanks inside skipped), optionally marked single (!) or
// double (#) right after it; only blanks may follow. Blanks alone give 0.
NumberAnswer parseNumber(std::string_view line);
