/*
 * Builds a framed window from lines of text and writes them into the cells, clipped at the
 * screen's edges. drawWindow turns the colour numbers into two attributes, then draws the window
 * once or as a series of growing rectangles that ends with it. Each pass through drawFrame writes
 * the top edge, title, sides with blanked interior, bottom edge and shadow. Rectangles are held as
 * interiors, and edges and shadows are placed by offsets from them.
 */
#include "screen/window.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "screen/regions.h"

namespace {

// The frame characters of one style, code page 437.
struct FrameStyle {
    std::uint8_t topLeft, topEdge, topRight, leftSide, rightSide, bottomLeft, bottomEdge,
        bottomRight;
};

constexpr std::array<FrameStyle, 6> kFrameStyles{{
    {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
    {0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9},
    {0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC},
    {0xD6, 0xC4, 0xB7, 0xBA, 0xBA, 0xD3, 0xC4, 0xBD},
    {0xD5, 0xCD, 0xB8, 0xB3, 0xB3, 0xD4, 0xCD, 0xBE},
    {0xDC, 0xDC, 0xDC, 0xDD, 0xDE, 0xDF, 0xDF, 0xDF},
}};

constexpr std::uint8_t kShadeCharacter = 0xB0;  // ░

// The style number is the table index; anything outside 1 to 5 takes entry 0, whose blanks still
// cover what lies beneath.
const FrameStyle& frameStyle(std::int16_t style) {
    return style >= 1 && style <= 5 ? kFrameStyles[static_cast<std::size_t>(style)]
                                    : kFrameStyles[0];
}

// Gives width + 2 characters, as width counts only the fill. It must not be negative, since the
// cast would make it a huge count; drawFrame returns before that.
std::string frameLine(std::uint8_t first, std::uint8_t fill, std::uint8_t last, int width) {
    std::string line;
    line += static_cast<char>(first);
    line.append(static_cast<std::size_t>(width), static_cast<char>(fill));
    line += static_cast<char>(last);
    return line;
}

// The drawing itself neither clips nor checks; a window reaching past the
// screen's edge loses the cells beyond it instead of wrapping into the next row.
void writeClipped(Screen& screen, std::string_view text, int row, int column,
                  std::int16_t attribute, const WindowArguments& window) {
    if (row < 1 || row > kScreenRows) return;
    if (column < 1) {
        // Column -1 cuts 2 characters, so the third one lands in column 1.
        const auto cut = static_cast<std::size_t>(1 - column);
        if (cut >= text.size()) return;
        text.remove_prefix(cut);
        column = 1;
    }
    if (column > kScreenColumns) return;
    text = text.substr(0, static_cast<std::size_t>(kScreenColumns - column + 1));
    writeText(screen, text, static_cast<std::int16_t>(row), static_cast<std::int16_t>(column),
              attribute, window.displayPage, window.fastFlag);
}

void fill(Screen& screen, int top, int left, int bottom, int right, std::int16_t attribute,
          const WindowArguments& window) {
    // Clamping before narrowing keeps a large value from wrapping to an on-screen number; -1 and
    // 81 are still off the screen, so a rectangle wholly outside stays empty.
    const auto narrow = [](int value) {
        return static_cast<std::int16_t>(std::clamp(value, -1, kScreenColumns + 1));
    };
    fillAttribute(screen, narrow(top), narrow(left), narrow(bottom), narrow(right), attribute,
                  window.displayPage, window.fastFlag);
}

struct Interior {
    int top, left, bottom, right;
    friend bool operator==(const Interior&, const Interior&) = default;
};

// With an interior of columns 10 to 20 the frame covers 9 to 21. A left shadow takes columns 7-8
// beside it and 7-19 in the row below, a right one 22-23 and 11-23.
void drawShadow(Screen& screen, const Interior& in, const WindowArguments& window) {
    const int shadow = window.shadow;
    if (shadow == 0) return;
    if (shadow > 0) {
        const std::string strip(2, static_cast<char>(kShadeCharacter));
        for (int row = in.top; row <= in.bottom + 1; ++row) {
            writeClipped(screen, strip, row, in.left - 3, window.shadow, window);
        }
        const std::string below(static_cast<std::size_t>(std::max(in.right - in.left + 3, 0)),
                                static_cast<char>(kShadeCharacter));
        writeClipped(screen, below, in.bottom + 2, in.left - 3, window.shadow, window);
        return;
    }
    // Negative shadows change only attributes, so the characters beneath stay: 0 hides them as
    // black on black, 8 leaves them dark grey on black.
    const std::int16_t attribute = shadow == -1 ? 0 : 8;
    if (shadow >= -2) {
        fill(screen, in.top, in.left - 3, in.bottom + 1, in.left - 2, attribute, window);
        fill(screen, in.bottom + 2, in.left - 3, in.bottom + 2, in.right - 1, attribute, window);
    } else {
        fill(screen, in.top, in.right + 2, in.bottom + 1, in.right + 3, attribute, window);
        fill(screen, in.bottom + 2, in.left + 1, in.bottom + 2, in.right + 3, attribute, window);
    }
}

void drawFrame(Screen& screen, const Interior& in, const WindowArguments& window,
               std::int16_t frameAttribute, std::int16_t titleAttribute) {
    const int width = in.right - in.left + 1;
    if (width < 0) return;  // no room even for the two sides
    const FrameStyle& style = frameStyle(window.frameStyle);
    std::string topLine = frameLine(style.topLeft, style.topEdge, style.topRight, width);
    const std::string middleLine = frameLine(style.leftSide, ' ', style.rightSide, width);
    const std::string bottomLine =
        frameLine(style.bottomLeft, style.bottomEdge, style.bottomRight, width);

    const bool titled = !window.title.empty() && width >= 2;
    std::string_view title;
    if (titled) {
        // The brackets take two cells, so a width of 10 leaves 8 for the title; the replacement
        // below then keeps the line's length.
        title = std::string_view(window.title).substr(0, static_cast<std::size_t>(width - 2));
        topLine.replace(1, title.size() + 2, "[" + std::string(title) + "]");
    }
    writeClipped(screen, topLine, in.top - 1, in.left - 1, frameAttribute, window);
    // Only the title's text takes the title colour; its brackets keep the frame's.
    if (titled) writeClipped(screen, title, in.top - 1, in.left + 1, titleAttribute, window);
    for (int row = in.top; row <= in.bottom; ++row) {
        writeClipped(screen, middleLine, row, in.left - 1, frameAttribute, window);
    }
    writeClipped(screen, bottomLine, in.bottom + 1, in.left - 1, frameAttribute, window);
    drawShadow(screen, in, window);
}

}  // namespace

void drawWindow(Screen& screen, Display* display, const WindowArguments& window) {
    std::int16_t frameAttribute = 0;
    std::int16_t titleAttribute = 0;
    makeAttribute(window.foreground, window.background, frameAttribute);
    makeAttribute(window.titleColor, window.background, titleAttribute);
    const Interior full{window.top, window.left, window.bottom, window.right};

    const int w = full.right - full.left + 1;
    const int h = full.bottom - full.top + 1;
    // An empty interior has no centre to grow from; it is drawn at once.
    if (window.growth == 0 || w < 1 || h < 1) {
        drawFrame(screen, full, window, frameAttribute, titleAttribute);
        return;
    }

    // The shorter side grows by one cell at each end per frame, the longer one
    // by the ratio of the sides, rounded with halves up.
    const int rowStep = w < h ? (h + w / 2) / w : 1;
    // A 40 by 10 interior grows 4 columns and 1 row per frame; 36 by 8 gives 4.5, rounded to 5.
    const int columnStep = w < h ? 1 : (w + h / 2) / h;
    // An even side starts inside out: rows 1 to 10 give top 6 and bottom 5. That start is never
    // drawn, because the loop widens it first.
    Interior frame{full.top + h / 2, full.left + w / 2, full.bottom - h / 2, full.right - w / 2};
    // Each side stops at its goal, and since both steps are at least 1 the loop ends with the full
    // interior as the last frame drawn.
    do {
        frame.top = std::max(frame.top - rowStep, full.top);
        frame.left = std::max(frame.left - columnStep, full.left);
        frame.bottom = std::min(frame.bottom + rowStep, full.bottom);
        frame.right = std::min(frame.right + columnStep, full.right);
        drawFrame(screen, frame, window, frameAttribute, titleAttribute);
        // A negative growth draws the same frames without presenting or pausing between them.
        if (window.growth > 0) waitRetrace(screen, display, window.growth);
    } while (frame != full);
}
