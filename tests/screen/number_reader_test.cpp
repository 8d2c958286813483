// The number reader fed one character at a time, as the bulletin's count
// text feeds it a usage item of any length.

#include "screen/number_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "screen/number_text.h"

namespace {

NumberReader readerOf(const std::string& text) {
    NumberReader reader;
    for (const char c : text) reader.add(c);
    return reader;
}

TEST(NumberReader, RefusesEverythingOnceTheNumberHasEnded) {
    NumberReader reader;
    for (const char c : std::string(" 12 ")) EXPECT_TRUE(reader.add(c));
    EXPECT_FALSE(reader.add('x'));
    // Digits after the end change nothing, as they would not in the whole text.
    for (const char c : std::string("345E9")) EXPECT_FALSE(reader.add(c));
    EXPECT_EQ(reader.value(), 12);
    EXPECT_EQ(reader.length(), 4u);

    // An ampersand without its letter is no part of the number.
    NumberReader ampersand;
    EXPECT_TRUE(ampersand.add('&'));
    EXPECT_FALSE(ampersand.add('1'));
    EXPECT_EQ(ampersand.length(), 0u);
    EXPECT_FALSE(ampersand.found());
}

TEST(NumberReader, KeepsAShortFormOfANumberOfAnyLength) {
    // Ten million digits, then an exponent that brings the value back to 1.
    NumberReader reader;
    reader.add('1');
    for (int i = 0; i < 10'000'000; ++i) reader.add('0');
    for (const char c : std::string("E-10000000")) reader.add(c);
    EXPECT_EQ(reader.value(), 1.0);
    EXPECT_LT(reader.boundedText().size(), 64u);
    EXPECT_EQ(textValue(reader.boundedText()), 1.0);
}

TEST(NumberReader, ItsShortFormReadsAsTheSameNumber) {
    const std::string digits800(800, '3');
    const std::string texts[] = {"-0",
                                 "+.000",
                                 "&H7FFF",
                                 "&hFFFFFFFFF",
                                 "&O7",
                                 "-12.5D+3",
                                 "9" + digits800 + "1E-801",
                                 "1" + digits800 + "E-9223372036854775808",
                                 ".1E9223372036854775807",
                                 "x",
                                 "&",
                                 "&H "};
    for (const std::string& text : texts) {
        const NumberReader reader = readerOf(text);
        const std::string bounded = reader.boundedText();
        EXPECT_EQ(textValue(bounded), reader.value()) << text << " as " << bounded;
        EXPECT_EQ(std::signbit(textValue(bounded)), std::signbit(reader.value())) << text;
        EXPECT_EQ(reader.value(), textValue(text)) << text;
    }
}

}  // namespace
