#include "dos/text_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Upper-casing as the rule says it, a byte at a time.
std::string referenceUpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
    }
    return text;
}

// Every byte value at every place of texts up to two words and a part,
// among lower-case letters, bytes above 127 and the bytes around a and z.
TEST(TextCase, UpperCasingChangesOnlyTheLettersAToZ) {
    for (const char filler : {'q', '`', '{', '@', '[', '\x80', '\xE1', '\xFF', 'A'}) {
        for (std::size_t length = 0; length <= 20; ++length) {
            std::string text(length, filler);
            ASSERT_EQ(upperCase(text), referenceUpperCase(text));
            for (std::size_t at = 0; at < length; ++at) {
                for (int value = 0; value < 256; ++value) {
                    text[at] = static_cast<char>(value);
                    ASSERT_EQ(upperCase(text), referenceUpperCase(text))
                        << "length " << length << " byte " << value << " at " << at;
                }
                text[at] = filler;
            }
        }
    }
}

}  // namespace
