// A small program for the terminal's end-to-end tests: a titled window with a
// double frame, one question answered with the line editor, the answer
// written back (as text and as its code page 437 bytes), and a normal end
// with the cursor on row 14.

#include <cstdio>
#include <string>

#include "platform/curses_display.h"
#include "screen/console.h"
#include "screen/line_input.h"
#include "screen/window.h"

int main() {
    CursesDisplayOpening opening = openCursesDisplay(0, 1);
    if (!opening.display) {
        std::fprintf(stderr, "%s\n", opening.error.c_str());
        return 1;
    }
    Screen screen;
    Console console(screen, opening.display.get());
    LineInput input(console);

    console.clearScreen();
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
    drawWindow(screen, opening.display.get(), window);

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
    opening.display->finish();
    return 0;
}
