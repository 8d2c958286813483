#pragma once
// The console's reading half: a line typed at the cursor with the DOS line
// editor's keys, and the rules that turn it into one item or one number.
// Answers the rules refuse are asked again after "Redo from start"; Ctrl+C
// while a line is typed ends the program with "*Break*".

#include <optional>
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
    // The prompt and "? ", then the line read as a single-precision number.
    float askNumber(std::string_view prompt);
    // A key if one is waiting, without echo; none when no key is there, after
    // the screen is shown and a moment waited. A break ends the program.
    std::optional<Key> pollKey();

  private:
    std::string editLine();
    Key nextKey();
    [[noreturn]] void endOnBreak(const Key& key);

    Console& console_;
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
