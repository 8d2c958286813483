// The bounded count text must read as the same number as the whole text it
// stands for, however long that text is.

#include "bulletin_input/count_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "screen/number_text.h"

namespace {

CountText countOf(const std::string& text) {
    CountText count;
    for (char c : text) count.add(c);
    return count;
}

void expectSameValue(const std::string& text) {
    const CountText count = countOf(text);
    const std::string bounded = count.boundedText();
    const double whole = textValue(text);
    const double kept = textValue(bounded);
    EXPECT_EQ(kept, whole) << "text (" << text.size() << " bytes): " << text.substr(0, 120)
                           << "\nbounded: " << bounded.substr(0, 120);
    EXPECT_LT(bounded.size(), 2100u);
    EXPECT_EQ(textValue(count.text()), whole);
    EXPECT_EQ(count.value(), whole);
}

// The exact decimal digits of 5 to the given power.
std::string powerOfFive(int power) {
    std::vector<int> digits{1};  // least significant first
    for (int i = 0; i < power; ++i) {
        int carry = 0;
        for (int& d : digits) {
            const int v = d * 5 + carry;
            d = v % 10;
            carry = v / 10;
        }
        if (carry) digits.push_back(carry);
    }
    std::string out;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) out += static_cast<char>('0' + *it);
    return out;
}

TEST(CountText, ShortTextsAreKeptAsTheyAre) {
    for (const std::string text : {"", " 7", "1 2", "  \t-3.5E2x", "&H1F", "abc"}) {
        EXPECT_EQ(countOf(text).text(), text);
    }
    const std::string longText(5000, '7');
    EXPECT_NE(countOf(longText).text(), longText);
}

TEST(CountText, ReadsAsTheWholeTextForLongNumbers) {
    const std::string zeros1000(1000, '0');
    const std::vector<std::string> texts = {
        std::string(5000, '9'),     // far beyond a double
        std::string(300, '9'),      // within a double, beyond a single
        "1" + zeros1000 + "E-995",  // back into range by its exponent
        "1" + zeros1000 + "E-5",    // beyond range with a negative exponent
        "1" + zeros1000 + zeros1000 + "E-5",
        "-" + zeros1000 + "." + zeros1000 + "3" + zeros1000 + "E-" + std::string(20, '9'),
        "." + zeros1000 + "1",       // far below the smallest double
        "." + zeros1000 + "1E+990",  // back into range
        "0." + std::string(300, '0') + "1E300",
        "-" + std::string(500, '7') + "." + std::string(500, '7') + "D-480",
        std::string(4000, '0') + "42",
        std::string(4000, ' ') + "4" + std::string(3000, ' ') + "2",
        "1E" + std::string(3000, '0') + "7",
        "1E-" + std::string(3000, '9'),
        "1E+" + std::string(3000, '9'),
        "5" + std::string(2000, '1') + "E-2000",
        ".5" + std::string(2000, '0') + "x123",
        "&H" + std::string(3000, '0') + "FF",
        "&h" + std::string(300, 'F'),
        "&O" + std::string(300, '0') + "17",
        "&O" + std::string(300, '7'),
        "&" + std::string(3000, '1'),
        "\r&H10" + std::string(3000, '0'),
        " \t\n&H10",
        std::string(3000, '\n') + "\r" + std::string(3000, '5'),
        "-" + std::string(3000, '0'),
        "+." + std::string(3000, '0') + "E-99999",
        std::string(3000, '1') + "E",
        std::string(3000, '1') + "E-",
        "--" + std::string(3000, '1'),
        "9007199254740993" + std::string(900, '0') + "1E-901",  // just above a tie of doubles
        "9007199254740993" + std::string(900, '0') + "E-900",   // the tie itself
    };
    for (const std::string& text : texts) expectSameValue(text);
}

TEST(CountText, RoundsAtTheEdgeOfTheSmallestDoubleAsTheWholeText) {
    // Half of the smallest positive double, exactly: 5^1075 / 10^1075.
    const std::string half = powerOfFive(1075);
    expectSameValue(half + "E-1075");
    expectSameValue(half + std::string(300, '0') + "1E-1376");
    // Just below the half: its last digit 5 becomes 4 and nines follow.
    ASSERT_EQ(half.back(), '5');
    expectSameValue(half.substr(0, half.size() - 1) + "4" + std::string(300, '9') + "E-1375");
}

TEST(CountText, ReadsAsTheWholeTextForRandomTexts) {
    // Texts made of the characters a number can hold, in long runs.
    const std::string alphabet = "0123456789000000    \t\n\r.+-EeDd&HhOox,";
    std::mt19937 random(20240);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int runs = static_cast<int>(random() % 12);
        for (int r = 0; r < runs; ++r) {
            const char c = alphabet[random() % alphabet.size()];
            const std::size_t length = random() % 4 == 0 ? random() % 700 : 1 + random() % 3;
            text.append(length, c);
        }
        expectSameValue(text);
        if (HasFailure()) return;
    }
}

}  // namespace
