#pragma once
// A small reader of the PNG files a browser's screenshot gives (8-bit RGB or
// RGBA, not interlaced), so that tests can sample the colours of a page.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
    std::string error;                  // set when the file could not be read

    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

PngImage decodePng(std::string_view file);
