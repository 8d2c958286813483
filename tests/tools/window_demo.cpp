// A small program for the terminal's end-to-end tests: a titled window with a
// double frame, one question answered with the line editor, the answer
// written back (as text and as its code page 437 bytes), and a normal end
// with the cursor on row 14. With the argument --crowded the screen is first
// filled with framed windows of every style and colour, to measure redraws;
// with --grow the demo's window grows from its centre, pausing between frames.

#include <cstdio>
#include <string>

#include "screen/console.h"
#include "screen/line_input.h"
#include "screen/window.h"
#include "tool_display.h"

namespace {

// The retrace passes a growing window waits after each of its frames.
constexpr std::int16_t kGrowthPause = 30;

// Windows of every frame style, colour and shadow over the whole screen.
void drawCrowdedScreen(Screen& screen, Display* display) {
    for (std::int16_t i = 0; i < 8; ++i) {
        WindowArguments window;
        window.top = static_cast<std::int16_t>(2 + (i / 4) * 12);
        window.left = static_cast<std::int16_t>(2 + (i % 4) * 20);
        window.bottom = static_cast<std::int16_t>(window.top + 8);
        window.right = static_cast<std::int16_t>(window.left + 15);
        window.frameStyle = static_cast<std::int16_t>(1 + i % 5);
        window.foreground = static_cast<std::int16_t>(8 + i);
        window.background = i;
        window.shadow = -2;
        window.titleColor = 15;
        window.title = "Window " + std::to_string(i + 1);
        drawWindow(screen, display, window);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string option = argc > 1 ? argv[1] : "";
    const bool crowded = option == "--crowded";
    // The main screen, so that the tests can read the last screen after the end.
    const std::unique_ptr<TerminalDisplay> display = openToolDisplay(ScreenUse::Main);
    if (!display) return 1;
    Screen screen;
    Console console(screen, display.get());
    LineInput input(console);

    console.clearScreen();
    if (crowded) drawCrowdedScreen(screen, display.get());
    WindowArguments window;
    window.top = 5;
    window.left = 20;
    window.bottom = 12;
    window.right = 60;
    window.frameStyle = 2;
    window.foreground = 14;
    window.background = 1;
    window.titleColor = 15;
    window.title = "Terminal demo";
    if (option == "--grow") window.growth = kGrowthPause;
    drawWindow(screen, display.get(), window);

    console.setColors(15, 1);
    console.setCursor(7, 22);
    const std::string answer = input.askItem("Your answer");

    console.setCursor(9, 22);
    console.printText("You typed: " + answer);
    std::string bytes = "Bytes:";
    for (unsigned char byte : answer) bytes += " " + std::to_string(byte);
    console.setCursor(10, 22);
    console.printText(bytes);
    console.setColors(7, 0);
    console.setCursor(14, 1);
    console.present();
    display->finish();
    return 0;
}
