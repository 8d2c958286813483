/*
 * Turns the bytes of a PNG file into one 0xRRGGBB number per pixel. It walks the chunks to take
 * the size and format from IHDR and to gather the IDAT data, inflates that in one go, then undoes
 * the row filters from top to bottom, since a row may be predicted from the one above. On failure
 * it returns early with error set, so callers should look at error before using the pixels.
 */
#include "support/png_image.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// The caller must make sure that four bytes follow at. The bytes 00 00 01 02 give 258; the cast
// keeps bytes from 0x80 up from turning negative.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Picks the neighbour closest to left + up - upLeft. For 10, 20 and 15 the estimate is 15, so
// upLeft wins. Ties go to left, then up, an order the format fixes.
int paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

}  // namespace

PngImage decodePng(std::string_view file) {
    PngImage image;
    if (file.size() < 8 || file.substr(0, 8) != "\x89PNG\r\n\x1a\n") {
        image.error = "no PNG signature";
        return image;
    }
    int channels = 0;
    std::string compressed;
    // A chunk has 12 bytes besides its data: length, type and checksum, four each.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = bigEndian(file, at);
        const std::string_view type = file.substr(at + 4, 4);
        if (at + 12 + length > file.size()) break;
        const std::string_view data = file.substr(at + 8, length);
        if (type == "IHDR") {
            image.width = static_cast<int>(bigEndian(data, 0));
            image.height = static_cast<int>(bigEndian(data, 4));
            const int depth = static_cast<unsigned char>(data[8]);
            const int colourType = static_cast<unsigned char>(data[9]);
            const int interlace = static_cast<unsigned char>(data[12]);
            // Zero marks an unsupported colour type here, and after the loop it means that no IHDR
            // was found.
            channels = colourType == 2 ? 3 : colourType == 6 ? 4 : 0;
            if (depth != 8 || channels == 0 || interlace != 0) {
                image.error = "not an 8-bit RGB or RGBA picture without interlace";
                return image;
            }
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of a single zlib stream and can't be inflated one by one.
            compressed.append(data);
        }
        at += 12 + length;
    }
    if (channels == 0 || image.width <= 0 || image.height <= 0) {
        image.error = "no picture header";
        return image;
    }
    const std::size_t stride =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(channels);
    // Every row has a filter byte in front: two RGB pixels by two rows need (6 + 1) * 2 = 14
    // bytes. Any other inflated size is refused below.
    std::vector<unsigned char> raw((stride + 1) * static_cast<std::size_t>(image.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (::uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()),
                     static_cast<uLong>(compressed.size())) != Z_OK ||
        rawSize != raw.size()) {
        image.error = "the picture data does not inflate";
        return image;
    }
    // The row above the first one counts as zeros.
    std::vector<unsigned char> previous(stride, 0);
    std::vector<unsigned char> row(stride);
    image.pixels.reserve(static_cast<std::size_t>(image.width) *
                         static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* line = raw.data() + static_cast<std::size_t>(y) * (stride + 1);
        const int filter = line[0];
        for (std::size_t i = 0; i < stride; ++i) {
            const int value = line[1 + i];
            // The neighbour is the same channel one pixel back, already decoded; the first pixel
            // has none and uses 0.
            const int left = i >= static_cast<std::size_t>(channels)
                                 ? row[i - static_cast<std::size_t>(channels)]
                                 : 0;
            const int up = previous[i];
            const int upLeft = i >= static_cast<std::size_t>(channels)
                                   ? previous[i - static_cast<std::size_t>(channels)]
                                   : 0;
            int predicted = 0;
            switch (filter) {
                case 1:
                    predicted = left;
                    break;
                case 2:
                    predicted = up;
                    break;
                case 3:
                    predicted = (left + up) / 2;
                    break;
                case 4:
                    predicted = paeth(left, up, upLeft);
                    break;
                default:
                    predicted = 0;
            }
            // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
            row[i] = static_cast<unsigned char>(value + predicted);
        }
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* pixel =
                row.data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(channels);
            // A fourth channel, the alpha value, is left out.
            image.pixels.push_back(static_cast<std::uint32_t>(pixel[0]) << 16 |
                                   static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[2]);
        }
        previous = row;
    }
    return image;
}
