/*
 * Writes a message row by row, giving each line its own cursor address instead of a line feed.
 * Text that does not fit in the given rows is dropped.
 */
#include "terminal/screen_message.h"

#include <algorithm>

#include "terminal/loaded_description.h"
#include "terminal/terminal_display.h"

namespace {

// A cursor address as it is sent, 0-based.
std::string cursorAddress(int row, int column) {
    return terminfoExpanded(loadedCapability("cup"), row, column);
}

}  // namespace

std::string messageOnScreen(const std::string& text, int columns, int rows) {
    const std::size_t width = columns > 0 ? static_cast<std::size_t>(columns) : 1;
    std::string out;
    std::size_t start = 0;
    int row = 0;
    while (start < text.size() && row < rows) {
        // The search includes the character at end, so a word that exactly fills the row stays
        // whole: "hello world" at width 5 gives "hello", then "world". A word longer than the row
        // is cut at the width.
        std::size_t end = std::min(text.size(), start + width);
        if (end < text.size()) {
            const std::size_t blank = text.rfind(' ', end);
            if (blank != std::string::npos && blank > start) end = blank;
        }
        out += cursorAddress(row++, 0) + text.substr(start, end - start);
        start = end;
        while (start < text.size() && text[start] == ' ') ++start;
    }
    // When the text took every row, the cursor stays on the last one.
    return out + cursorAddress(std::min(row, rows - 1), 0);
}

std::string terminalTooSmallMessage(int columns, int rows) {
    return "The door menu editor needs a terminal of at least 80 columns and 24 rows; "
           "this one has " +
           std::to_string(columns) + " x " + std::to_string(rows) + ". Make the window larger (" +
           windowEnlargingAdvice() + ") and start the editor again.";
}
