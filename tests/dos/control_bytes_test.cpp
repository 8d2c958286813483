#include "dos/control_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The scan as the rules say it, a byte at a time.
std::size_t referenceCount(std::string_view text, unsigned char bound) {
    std::size_t count = 0;
    while (count < text.size() && static_cast<unsigned char>(text[count]) >= bound) ++count;
    return count;
}

// Every length up to two blocks of sixteen and a word, with one byte of
// every value at every place, among ordinary bytes and bytes above 127.
TEST(ControlBytes, TheCountIsThatOfTheFirstByteBelowTheBound) {
    for (const int boundValue : {1, 14, 27, 32, 127, 128}) {
        const auto bound = static_cast<unsigned char>(boundValue);
        for (const char filler : {'A', '\x80', '\xFF', '~'}) {
            for (std::size_t length = 0; length <= 40; ++length) {
                std::string text(length, filler);
                ASSERT_EQ(dos::bytesNotBelow(text, bound), referenceCount(text, bound));
                for (std::size_t at = 0; at < length; ++at) {
                    for (int value = 0; value < 256; ++value) {
                        text[at] = static_cast<char>(value);
                        ASSERT_EQ(dos::bytesNotBelow(text, bound), referenceCount(text, bound))
                            << "bound " << int{bound} << " length " << length << " byte " << value
                            << " at " << at;
                        // A second low byte after the first changes nothing.
                        if (at + 1 < length) {
                            text[at + 1] = 0;
                            ASSERT_EQ(dos::bytesNotBelow(text, bound), referenceCount(text, bound));
                            text[at + 1] = filler;
                        }
                    }
                    text[at] = filler;
                }
            }
        }
    }
}

}  // namespace
