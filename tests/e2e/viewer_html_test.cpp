// The web page of the sample bulletin as a real browser draws it: headless
// chromium takes a picture of it, and the test samples the colours at known
// cells and follows the frame's lines from end to end. Without chromium the
// test is skipped, and says so.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "e2e/sample_bulletin.h"
#include "support/png_image.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace {

const std::string kViewer = std::string(VANTA_BUILD_DIR) + "/vantaview";

std::string findChromium() {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= directories.size()) {
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        const std::filesystem::path candidate =
            std::filesystem::path(directories.substr(start, end - start)) / "chromium";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

bool dark(std::uint32_t rgb) {
    // The frame's dark grey, with room for the smoothing at the edges of a
    // glyph; neither the light grey behind it nor the black between rows.
    for (const int shift : {16, 8, 0}) {
        const std::uint32_t channel = (rgb >> shift) & 0xFF;
        if (channel < 0x40 || channel > 0x88) return false;
    }
    return true;
}

// The cells of the page, found from the light grey of the frame's three rows
// (rows 2-4, columns 1-79 of the bulletin).
struct CellGeometry {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    int x(int column, double within = 0.5) const {
        return static_cast<int>(std::floor(left + (column - 1 + within) * width));
    }
    int y(int row, double within = 0.5) const {
        return static_cast<int>(std::floor(top + (row - 2 + within) * height));
    }
};

// The page of the sample bulletin as headless chromium draws it in a window
// of the given size; the test is skipped without chromium.
PngImage screenshotOfTheSample(const ScratchDir& scratch, int width, int height) {
    const std::string chromium = findChromium();
    if (chromium.empty()) return {};
    ProgramRun convert;
    convert.argv = {kViewer, "--html", "-o", "blt9.html", sampleBulletinPath()};
    convert.workingDirectory = scratch.path().string();
    EXPECT_EQ(runInPipeline(convert).status, 0);

    const std::string picture =
        "blt9-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    ProgramRun browser;
    browser.argv = {chromium,
                    "--headless",
                    "--disable-gpu",
                    "--disable-background-networking",
                    "--disable-component-update",
                    "--disable-sync",
                    "--no-first-run",
                    "--hide-scrollbars",
                    "--force-color-profile=srgb",
                    "--force-device-scale-factor=1",
                    "--user-data-dir=" + (scratch.path() / "profile").string(),
                    "--screenshot=" + (scratch.path() / picture).string(),
                    "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                    "file://" + (scratch.path() / "blt9.html").string()};
    // The browser's sandbox cannot run as root.
    if (::geteuid() == 0) browser.argv.insert(browser.argv.begin() + 2, "--no-sandbox");
    const ProgramResult shot = runInPipeline(browser);
    EXPECT_EQ(shot.status, 0) << shot.err;
    PngImage image = decodePng(scratch.read(picture));
    EXPECT_EQ(image.error, "");
    return image;
}

// Pixel rows mostly light grey belong to the frame; smoothed white text has a
// few such pixels too, but never a row's worth. Nothing when there is none.
std::optional<CellGeometry> frameCells(const PngImage& image) {
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        int first = -1, last = -1, count = 0;
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) != 0xAAAAAA) continue;
            if (first < 0) first = x;
            last = x;
            ++count;
        }
        if (count < image.width / 3) continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (right < 0) return std::nullopt;
    return CellGeometry{static_cast<double>(left), static_cast<double>(top),
                        (right - left + 1) / 79.0, (bottom - top + 1) / 3.0};
}

// The colours drawn in a cell, from its edges inwards a little.
std::set<std::uint32_t> coloursIn(const PngImage& image, const CellGeometry& cells, int row,
                                  int column) {
    std::set<std::uint32_t> found;
    for (int y = cells.y(row, 0.05); y <= cells.y(row, 0.95); ++y)
        for (int x = cells.x(column, 0.05); x <= cells.x(column, 0.95); ++x)
            found.insert(image.at(x, y));
    return found;
}

// True when some pixel is the colour, or the colour dimmed by the smoothing
// of a thin glyph over black (each channel the same fraction of it).
bool holdsTintOf(const std::set<std::uint32_t>& pixels, std::uint32_t colour) {
    const auto channel = [](std::uint32_t rgb, int shift) {
        return static_cast<double>((rgb >> shift) & 0xFF);
    };
    for (const std::uint32_t pixel : pixels) {
        const double share =
            std::max({channel(pixel, 16), channel(pixel, 8), channel(pixel, 0)}) /
            std::max({channel(colour, 16), channel(colour, 8), channel(colour, 0)});
        if (share < 0.4) continue;
        bool same = true;
        for (const int shift : {16, 8, 0})
            same = same && std::abs(channel(pixel, shift) - share * channel(colour, shift)) <= 0x20;
        if (same) return true;
    }
    return false;
}

TEST(ViewerHtml, TheBrowserDrawsTheCgaColoursAndUnbrokenFrames) {
    if (findChromium().empty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    ASSERT_FALSE(sampleBulletinPath().empty());
    ScratchDir scratch;
    const PngImage image = screenshotOfTheSample(scratch, 900, 500);
    ASSERT_EQ(image.error, "");
    const std::optional<CellGeometry> frame = frameCells(image);
    ASSERT_TRUE(frame) << "no light grey on the page";
    const CellGeometry& cells = *frame;
    // Monospace cells of a sensible size, taller than wide.
    EXPECT_GT(cells.width, 5);
    EXPECT_GT(cells.height, cells.width);

    auto colours = [&](int row, int column) { return coloursIn(image, cells, row, column); };
    struct Sample {
        const char* what;
        int row;
        int column;
        std::uint32_t foreground;
        std::uint32_t background;
    };
    const Sample samples[] = {
        {"the frame's dark grey on light grey", 2, 40, 0x555555, 0xAAAAAA},
        {"the title's red on light grey", 3, 30, 0xAA0000, 0xAAAAAA},
        {"a door name's light cyan on black", 6, 5, 0x55FFFF, 0x000000},
        {"the last-used date's light red on black", 6, 52, 0xFF5555, 0x000000},
        {"the count's light magenta on black", 6, 69, 0xFF55FF, 0x000000},
        {"the header's white on black", 5, 11, 0xFFFFFF, 0x000000},
    };
    for (const Sample& sample : samples) {
        const std::set<std::uint32_t> found = colours(sample.row, sample.column);
        EXPECT_TRUE(found.count(sample.foreground)) << sample.what;
        EXPECT_TRUE(found.count(sample.background)) << sample.what;
    }

    // The top of the frame: one line from the corner's middle to the other's.
    int lineY = -1;
    for (int y = cells.y(2, 0.0); y < cells.y(2, 1.0) && lineY < 0; ++y)
        if (image.at(cells.x(40), y) == 0x555555) lineY = y;
    ASSERT_GE(lineY, 0) << "no line in the frame's top row";
    int gaps = 0;
    for (int x = cells.x(1); x <= cells.x(79); ++x) gaps += dark(image.at(x, lineY)) ? 0 : 1;
    EXPECT_EQ(gaps, 0) << "the frame's top line is broken";

    // Its left side: one line down through the three rows.
    // (A vertical stroke may fall between two pixel columns: the darkest is taken.)
    int lineX = -1;
    for (int x = cells.x(1, 0.0); x < cells.x(1, 1.0); ++x) {
        const std::uint32_t pixel = image.at(x, cells.y(3));
        if (dark(pixel) && (lineX < 0 || (pixel & 0xFF) < (image.at(lineX, cells.y(3)) & 0xFF)))
            lineX = x;
    }
    ASSERT_GE(lineX, 0) << "no side bar in the frame's middle row";
    gaps = 0;
    for (int y = cells.y(2); y <= cells.y(4); ++y) gaps += dark(image.at(lineX, y)) ? 0 : 1;
    EXPECT_EQ(gaps, 0) << "the frame's side is broken between rows";
}

// On a phone the 80 columns fit the width, in a font scaled down but not
// below 8px; in a wide window the font stays at its full 16px.
TEST(ViewerHtml, TheEightyColumnsFitAPhoneAndKeepTheirSizeInAWideWindow) {
    if (findChromium().empty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    ASSERT_FALSE(sampleBulletinPath().empty());
    struct Window {
        int width;
        int height;
        double cellWidthAtLeast;
        double cellWidthAtMost;
    };
    // A monospace cell is about 0.6 of the font size.
    for (const Window& window : {Window{400, 800, 4.6, 5.0}, Window{1000, 700, 9.3, 9.9}}) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        ScratchDir scratch;
        const PngImage image = screenshotOfTheSample(scratch, window.width, window.height);
        ASSERT_EQ(image.error, "");
        ASSERT_EQ(image.width, window.width);
        const std::optional<CellGeometry> frame = frameCells(image);
        ASSERT_TRUE(frame) << "no light grey on the page";
        EXPECT_GE(frame->width, window.cellWidthAtLeast);
        EXPECT_LE(frame->width, window.cellWidthAtMost);
        // All 80 columns inside the window, none cut off at its right edge.
        EXPECT_GE(frame->left, 0);
        EXPECT_LE(frame->x(80, 1.0), window.width);
        // The last door's count, in the last column of "Times Opened".
        EXPECT_TRUE(holdsTintOf(coloursIn(image, *frame, 6, 71), 0xFF55FF))
            << "no count in column 71";
        EXPECT_TRUE(holdsTintOf(coloursIn(image, *frame, 6, 52), 0xFF5555))
            << "no date in column 52";
    }
}

}  // namespace
