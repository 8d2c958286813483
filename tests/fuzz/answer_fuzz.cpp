// Reads any text as the operator's answer and as a usage item's count, the
// ways the editor and the bulletin generator read them, and checks that the
// readers agree with each other and that number text reads back as itself.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bulletin_input/count_text.h"
#include "screen/line_input.h"
#include "screen/number_text.h"
#include "support/scripted_display.h"

namespace {

void require(bool condition, const char* what, std::string_view text) {
    if (!condition) {
        std::fprintf(stderr, "answer fuzz: %s\ntext (%zu bytes): %.*s\n", what, text.size(),
                     static_cast<int>(std::min<std::size_t>(text.size(), 200)), text.data());
        std::abort();
    }
}

bool sameDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool isBlankAfterAnswer(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The whole text and the bounded count text give the same value, bit for
// bit, and the bounded form stays small however long the text.
void checkCountText(std::string_view text) {
    const NumberScan scan = scanNumber(text);
    require(scan.end <= text.size(), "the number ends beyond the text", text);
    require(sameDouble(textValue(text), scan.value), "textValue is not the scan's value", text);
    require(!std::isnan(scan.value), "a number read as NaN", text);

    CountText count;
    for (const char c : text) count.add(c);
    const std::string bounded = count.boundedText();
    require(bounded.size() < 2100, "the bounded count text grew", text);
    require(sameDouble(textValue(bounded), scan.value), "the bounded count reads differently",
            text);
    require(sameDouble(textValue(count.text()), scan.value), "the count text reads differently",
            text);
    require(sameDouble(count.value(), scan.value), "the count reads differently", text);
    // The bounded form is a fixed point: reading it again keeps it.
    CountText again;
    for (const char c : bounded) again.add(c);
    require(again.boundedText() == bounded, "the bounded form is not stable", text);
}

// Whether a number text stands for a power of ten: its only significant digit a 1.
bool isPowerOfTen(const std::string& text) {
    std::string digits;
    for (const char c : text.substr(0, text.find('E'))) {
        if (c >= '1' && c <= '9') digits += c;
    }
    return digits == "1";
}

// numberText of a single: a sign position, at most seven significant digits,
// and read back it is within half a unit of its seventh digit; for a normal
// single the text survives a second round through textValue unchanged.
void checkNumberText(float value) {
    const std::string text = numberText(value);
    require(text.size() >= 2 && text.size() <= 14, "number text of an odd length", text);
    require(text[0] == ' ' || text[0] == '-', "number text without its sign position", text);
    const NumberScan scan = scanNumber(text);
    require(scan.found && scan.end == text.size(), "number text does not read as one number", text);
    if (!std::isfinite(value)) return;
    const double back = scan.value;
    const double exact = value;
    require(std::fabs(back - exact) <= std::fabs(exact) * 5.000001e-7, "number text is too far off",
            text);
    if (std::fabs(value) < FLT_MIN) return;
    // The single read back is the one nearest to the text's value.
    const float single = toSingle(back);
    for (const float neighbour :
         {std::nextafter(single, -HUGE_VALF), std::nextafter(single, HUGE_VALF)}) {
        require(std::fabs(back - single) <= std::fabs(back - neighbour),
                "number text reads back as a single that is not the nearest", text);
    }
    // Seven digits hold a single closely enough that its text survives
    // another round, except at a power of ten whose nearest single lies
    // below it: there the decade below has finer digits, and " 1E+28"
    // reads back as a single whose text is " 9.999999E+27".
    const std::string again = numberText(single);
    if (again != text) {
        require(isPowerOfTen(text) && std::fabs(static_cast<double>(single)) < std::fabs(back),
                "number text does not read back as itself", text);
    }
}

// What parseItem accepts: the unquoted item up to a comma less trailing
// spaces, or the quoted one; refused when anything but blanks follows it.
void checkItem(std::string_view line) {
    const std::optional<std::string> item = parseItem(line);
    std::size_t pos = 0;
    while (pos < line.size() && isBlankAfterAnswer(line[pos])) ++pos;
    if (pos < line.size() && line[pos] == '"') {
        const std::size_t close = line.find('"', pos + 1);
        const std::size_t stop = close == std::string_view::npos ? line.size() : close;
        std::size_t after = close == std::string_view::npos ? line.size() : close + 1;
        while (after < line.size() && isBlankAfterAnswer(line[after])) ++after;
        if (after < line.size()) {
            require(!item, "text after a closing quote was accepted", line);
        } else {
            require(item && *item == line.substr(pos + 1, stop - pos - 1),
                    "a quoted item lost or gained characters", line);
        }
        return;
    }
    if (line.find(',', pos) != std::string_view::npos) {
        require(!item, "an item with a comma after it was accepted", line);
        return;
    }
    require(item.has_value(), "an item without comma or quote was refused", line);
    require(item->empty() || item->back() != ' ', "an item kept a trailing space", line);
    require(line.substr(pos, item->size()) == *item, "an item is not the line's text", line);
}

// parseNumber agrees with textValue and the count: an answer overflows
// exactly when its single is infinite, and is accepted with that single.
void checkNumberAnswer(std::string_view line) {
    const NumberAnswer answer = parseNumber(line);
    const NumberScan scan = scanNumber(line);
    const float single = toSingle(scan.value);
    if (answer.outcome == NumberAnswer::Outcome::Rejected) return;
    if (answer.outcome == NumberAnswer::Outcome::Overflow) {
        require(scan.found && std::isinf(single), "an overflow of a finite single", line);
        return;
    }
    if (!scan.found) {
        require(answer.value == 0, "an answer without a number is not 0", line);
        return;
    }
    require(std::isfinite(single), "an infinite single was accepted", line);
    require(sameDouble(static_cast<double>(answer.value), static_cast<double>(single)),
            "the answer is not the single of its value", line);
    CountText count;
    for (const char c : line) count.add(c);
    require(sameDouble(static_cast<double>(toSingle(textValue(count.text()))),
                       static_cast<double>(single)),
            "the bulletin's count reads another single", line);
}

// The line typed at the keyboard, as askItem and askNumber take it: the
// accepted answer is what the parser gives, and a refused one is asked
// again after "Redo from start" (and "Overflow" for a number too large).
void checkAsking(std::string_view data) {
    std::string line;
    for (const char c : data) {
        // Only printable keys reach the line as typed; the others ring the bell.
        if (static_cast<unsigned char>(c) >= 32 && line.size() < kLineLimit) line += c;
    }
    const std::optional<std::string> item = parseItem(line);
    const NumberAnswer number = parseNumber(line);
    {
        Screen screen;
        ScriptedDisplay display;
        Console console{screen, &display};
        LineInput input{console};
        display.line(line).line("fallback");
        const std::string answer = input.askItem("");
        require(answer == (item ? *item : std::string("fallback")), "askItem's answer", line);
        require(display.keysLeft() == (item ? 9u : 0u), "askItem read the wrong lines", line);
    }
    {
        Screen screen;
        ScriptedDisplay display;
        Console console{screen, &display};
        LineInput input{console};
        display.line(line).line("7");
        console.setCursor(1, 1);
        const float answer = input.askNumber("");
        const bool accepted = number.outcome == NumberAnswer::Outcome::Accepted;
        require(sameDouble(answer, accepted ? number.value : 7.0F), "askNumber's answer", line);
        // The notices stand in column 1 of the rows below the answer.
        const int answerRows = std::max(1, (2 + static_cast<int>(line.size()) + 79) / 80);
        const bool overflow = number.outcome == NumberAnswer::Outcome::Overflow;
        require((screen.text(answerRows + 1, 1, 8) == "Overflow") == overflow,
                "\"Overflow\" shown for the wrong answers", line);
        const int redoRow = answerRows + (overflow ? 2 : 1);
        require((screen.text(redoRow, 1, 15) == "Redo from start") == !accepted,
                "\"Redo from start\" shown for the wrong answers", line);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkCountText(text);
    checkItem(text);
    checkNumberAnswer(text);
    checkAsking(text);

    float single = 0;
    if (size >= sizeof single) {
        std::memcpy(&single, data, sizeof single);
        checkNumberText(single);
    }
    checkNumberText(toSingle(textValue(text)));
    return 0;
}
