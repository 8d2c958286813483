// A small program for the keyboard's end-to-end tests: every key that
// reaches it through pollKey is written as the numbers of its bytes, with a
// running count, so that a test can tell which PC key a terminal's key
// became. Ctrl+C ends it, as the break key ends the editor.

#include <cstdio>
#include <optional>
#include <string>

#include "screen/console.h"
#include "screen/line_input.h"
#include "tool_display.h"

int main() {
    const std::unique_ptr<TerminalDisplay> display = openToolDisplay();
    if (!display) return 1;
    Screen screen;
    Console console(screen, display.get());
    LineInput input(console);
    console.clearScreen();
    console.printText("Ready");
    for (int count = 1;; ++count) {
        std::optional<Key> key;
        while (!key) key = input.pollKey();
        // As the PC gave keys: a byte; a zero byte and the scan code; two
        // zero bytes for a key it did not have.
        std::string shown = "Key " + std::to_string(count) + ":";
        if (key->kind == Key::Kind::Byte) {
            shown += " " + std::to_string(key->code);
        } else if (key->kind == Key::Kind::Scan) {
            shown += " 0 " + std::to_string(key->code);
        } else {
            shown += " 0 0";
        }
        console.setCursor(1, 1);
        console.printText(shown + std::string(40 - shown.size(), ' '));
    }
}
