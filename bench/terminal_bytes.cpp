// Prints how many bytes reach the terminal: for one typed character of an
// answer (echo and cursor), and for a full redraw of a screen of framed
// windows (after a resize), measured on a pseudo-terminal under libvterm.

#include <cstdio>
#include <string>

#include "support/pty_terminal.h"

namespace {

constexpr int kTypedCharacters = 40;
// The 13 characters, trailing blank included, fix where the answer starts, so this text must match
// the demo's prompt exactly.
const std::string kQuestion = "Your answer? ";

}  // namespace

int main() {
    PtyOptions options;
    options.argv = {std::string(VANTA_BUILD_DIR) + "/tests/window_demo", "--crowded"};
    PtyTerminal terminal(options);
    if (!terminal.waitForTextAt(7, 22, kQuestion)) {
        std::fprintf(stderr, "the window demo did not ask its question\n");
        return 1;
    }
    const std::size_t firstScreen = terminal.bytesReceived();

    std::size_t largestEcho = 0;
    const std::size_t beforeTyping = terminal.bytesReceived();
    // 22 + 13 gives column 35; the 40 answers then end in column 74, on the same row as the
    // question.
    const int answerColumn = 22 + static_cast<int>(kQuestion.size());
    for (int i = 0; i < kTypedCharacters; ++i) {
        const std::string key(1, static_cast<char>('a' + i % 26));
        const std::size_t before = terminal.bytesReceived();
        terminal.sendKeys(key);
        // Each key waits for its own echo before the next is sent, so that one sample doesn't
        // cover two keys. The letters run a to z and then a to n, so neighbouring cells always
        // differ.
        if (!terminal.waitForTextAt(7, answerColumn + i, key)) {
            std::fprintf(stderr, "typed character %d was not echoed\n", i + 1);
            return 1;
        }
        largestEcho = std::max(largestEcho, terminal.bytesReceived() - before);
    }
    // The average is taken over the whole typing span: 400 bytes for the 40 keys would give 10.0.
    const double perCharacter =
        static_cast<double>(terminal.bytesReceived() - beforeTyping) / kTypedCharacters;

    const std::size_t beforeRedraw = terminal.bytesReceived();
    terminal.resize(81, 25);
    if (!terminal.waitForTextAt(7, 22, kQuestion)) {
        std::fprintf(stderr, "the screen was not redrawn after the resize\n");
        return 1;
    }
    // The question can be back on screen while other windows are still being drawn, so the count
    // is taken only after the output settles.
    terminal.settle(PtyTerminal::Timeout{200});
    const std::size_t redraw = terminal.bytesReceived() - beforeRedraw;

    terminal.sendKeys("\r");
    terminal.waitForExit();

    std::printf("first screen of framed windows: %zu bytes\n", firstScreen);
    std::printf("one typed character: %.1f bytes on average, %zu at most (%d typed)\n",
                perCharacter, largestEcho, kTypedCharacters);
    std::printf("full redraw of the 80x25 screen: %zu bytes\n", redraw);
    return 0;
}
