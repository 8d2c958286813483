/*
 * Checks the conversions between numbers and their BASIC text in both directions, and the two
 * roundings that go with them, to single and to a whole number. Most tests are tables of an input
 * and its exact result, and no test depends on another. The first two tables make one test per
 * row, while the later ones loop inside a single test and mostly print the input when a row fails.
 * The rows concentrate on edges: digit limits, exponents too large for 64 bits, ties between two
 * neighbours and the sign of zero.
 */
#include "screen/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "support/test_names.h"

namespace {

// A value that is not negative is written with a blank in the place of the sign, so 5 gives " 5"
// and -3 gives "-3".
struct TextCase {
    float value;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.value << " as \"" << c.text << '"';
}

class NumberTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, WritesBasicSingleText) {
    EXPECT_EQ(numberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberTextTest,
    ::testing::Values(TextCase{5, " 5"}, TextCase{-3, "-3"}, TextCase{0, " 0"},
                      TextCase{-0.0f, " 0"}, TextCase{2.5f, " 2.5"}, TextCase{0.5f, " .5"},
                      TextCase{-0.25f, "-.25"}, TextCase{123, " 123"}, TextCase{0.1f, " .1"},
                      TextCase{9999999, " 9999999"}, TextCase{1234567.5f, " 1234568"},
                      TextCase{10000000, " 1E+07"}, TextCase{12345678, " 1.234568E+07"},
                      TextCase{1e10f, " 1E+10"}, TextCase{1.5e10f, " 1.5E+10"},
                      TextCase{0.001f, " .001"}, TextCase{1e-6f, " .000001"},
                      TextCase{0.01234567f, " 1.234567E-02"}, TextCase{-2e-20f, "-2E-20"},
                      TextCase{3.4e38f, " 3.4E+38"}, TextCase{3.3333333f, " 3.333333"}),
    [](const auto& test) { return test_names::spelled(test.param.value); });

// The value is a double, since reading a text is not limited to the range of a single.
struct ValueCase {
    const char* text;
    double value;
};

void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class TextValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TextValueTest, ReadsTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(textValue(GetParam().text), GetParam().value) << GetParam().text;
}

// Blanks and line ends are skipped even between digits, so "1 2" is 12. An exponent letter without
// digits adds nothing: "1E+" is 1. A second point or a sign after the digits ends the number.
// &hFFFF is 65535 taken as a signed 16-bit value, 65535 - 65536 = -1, and &O17 is 8 + 7 = 15. Test
// names are made from the texts and must differ, so no text may be listed twice.
INSTANTIATE_TEST_SUITE_P(
    Values, TextValueTest,
    ::testing::Values(ValueCase{" 3", 3}, ValueCase{"1 2", 12}, ValueCase{"5x", 5},
                      ValueCase{"x", 0}, ValueCase{"", 0}, ValueCase{"\t\n 7", 7},
                      ValueCase{"-4.5", -4.5}, ValueCase{"+8", 8}, ValueCase{".5", 0.5},
                      ValueCase{"1E3", 1000}, ValueCase{"1d2", 100}, ValueCase{"2e-1", 0.2},
                      ValueCase{"1 e 2", 100}, ValueCase{"1E", 1}, ValueCase{"1E+", 1},
                      ValueCase{"3.5.5", 3.5}, ValueCase{"1-2", 1}, ValueCase{"&H1F", 31},
                      ValueCase{"&hFFFF", -1}, ValueCase{"&O17", 15}, ValueCase{"&", 0},
                      ValueCase{"1\r2", 12}, ValueCase{"E5", 0}, ValueCase{"-", 0},
                      ValueCase{"07", 7}),
    [](const auto& test) { return test_names::spelled(test.param.text); });

TEST(TextValue, GivesAValueBeyondTheDoubleRange) {
    EXPECT_TRUE(std::isinf(textValue("1E999")));
    EXPECT_EQ(textValue("1E-999"), 0.0);
    // The 1 is the 401st decimal, which makes 1E-401, far below the smallest double of about
    // 4.9E-324.
    EXPECT_EQ(textValue("." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(textValue("1E-" + std::string(30, '9')), 0.0);
    EXPECT_TRUE(std::isinf(textValue("1E" + std::string(30, '9'))));
    EXPECT_TRUE(std::isinf(textValue("-" + std::string(400, '9'))));
    EXPECT_LT(textValue("-" + std::string(400, '9')), 0.0);
    // A typed category of a thousand digits must not end the program.
    EXPECT_GT(textValue(std::string(1000, '9')), 9.0);
}

TEST(ScanNumber, TellsWhereTheNumberEnds) {
    const NumberScan trailingBlanks = scanNumber(" 12  ");
    EXPECT_TRUE(trailingBlanks.found);
    // The end lies behind the trailing blanks, not behind the 2, so a text made up of a number and
    // blanks is consumed to its full length of 5.
    EXPECT_EQ(trailingBlanks.end, 5u);
    const NumberScan letters = scanNumber("12ab");
    EXPECT_EQ(letters.end, 2u);
    EXPECT_FALSE(scanNumber("abc").found);
    EXPECT_FALSE(scanNumber("").found);
}

TEST(TextValue, ReadsExponentsOfAnySizeByTheValueTheyGive) {
    // The exponent's own digits may fill a 64-bit integer or go beyond it; the
    // power of ten of the number is that of its first digit plus the exponent.
    const double inf = HUGE_VAL;
    // In "99E9223372036854775807" the first digit counts tens, so the power is 1 plus the largest
    // 64-bit integer; a sum that wrapped would turn infinity into 0. ".01E-9223372036854775808" is
    // the opposite case, -2 plus the smallest integer. The equality check takes -0 and 0 as equal,
    // so the sign of a zero result is not tested here.
    const ValueCase cases[] = {
        {"99E9223372036854775807", inf},  {"-99E9223372036854775807", -inf},
        {"1E9223372036854775807", inf},   {".01E9223372036854775807", inf},
        {"99E+9223372036854775807", inf}, {"1E92233720368547758070", inf},
        {".01E-9223372036854775808", 0},  {"-.01E-9223372036854775808", 0},
        {"10E-9223372036854775808", 0},   {"99E-9223372036854775807", 0},
        {"1E-92233720368547758090", 0},   {"99D9223372036854775807", inf},
    };
    for (const ValueCase& c : cases) EXPECT_EQ(textValue(c.text), c.value) << c.text;
    const std::string zeros(240, '0');
    // The first digit that is not zero stands for 10^-241, which hardly reduces the huge exponent;
    // in the next check 10^240 makes as little difference.
    EXPECT_EQ(textValue("." + zeros + "1E9223372036854775807"), inf);
    EXPECT_EQ(textValue("1" + zeros + "E-9223372036854775808"), 0.0);
}

TEST(ScanNumber, TellsWhereTheRadixFormsEnd) {
    // A radix letter followed by a blank counts as a number of value 0, but one that ends the text
    // does not. "&O19" stops before the 9, which is no octal digit. &O177777 is 65535 and wraps to
    // -1 as 16 bits, &H80000000 wraps as 32 bits, and of &H100000000 only the low 32 bits remain,
    // which are 0.
    const struct {
        const char* text;
        std::size_t end;
        bool found;
        double value;
    } cases[] = {
        {"&", 0, false, 0},
        {"&x", 0, false, 0},
        {" &H", 3, false, 0},
        {"&H ", 3, true, 0},
        {"&H1F x", 5, true, 31},
        {"&O19", 3, true, 1},
        {"&h 1 0", 6, true, 16},
        {"\r&H1", 1, false, 0},
        {"&H100000000", 11, true, 0},
        {"&O177777", 8, true, -1},
        {"&H80000000", 10, true, -2147483648.0},
    };
    for (const auto& c : cases) {
        const NumberScan scan = scanNumber(c.text);
        EXPECT_EQ(scan.end, c.end) << c.text;
        EXPECT_EQ(scan.found, c.found) << c.text;
        EXPECT_EQ(scan.value, c.value) << c.text;
    }
}

TEST(ToSingle, RoundsAtTheTopOfTheSingleRangeAsTheFloatingPointUnit) {
    const double top = FLT_MAX;
    const double halfStep = std::ldexp(1.0, 103);  // half the distance to the next power of two
    // FLT_MAX is 2^128 - 2^104, so a value 2^103 above it lies halfway to 2^128. That tie goes to
    // the even side, which is infinity, while the next double below it still gives FLT_MAX.
    const struct {
        double value;
        float single;
    } cases[] = {
        {0.1, 0.1F},
        {-2.5, -2.5F},
        {top, FLT_MAX},
        {-top, -FLT_MAX},
        {top + halfStep / 2, FLT_MAX},
        {std::nextafter(top + halfStep, 0.0), FLT_MAX},
        {top + halfStep, HUGE_VALF},
        {-(top + halfStep), -HUGE_VALF},
        {1E300, HUGE_VALF},
        {-HUGE_VAL, -HUGE_VALF},
        {1E-50, 0.0F},
    };
    for (const auto& c : cases) EXPECT_EQ(toSingle(c.value), c.single) << c.value;
}

TEST(NearestWhole, TakesAHalfToTheEvenNeighbourAsTheFloatingPointUnit) {
    // Just below 2^52 doubles are 0.5 apart, so 2^52 - 0.5 is a tie between an odd number and 2^52
    // and goes up, while 2^51 + 0.5 goes down to the even 2^51. From 2^52 on every double is whole
    // and must come back unchanged, as 2^52 + 1 does.
    const struct {
        double value;
        double whole;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-2.5, -2},
        {27.5, 28},
        {26.5, 26},
        {3.4999, 3},
        {-3.5000001, -4},
        {0x1p52 + 1, 0x1p52 + 1},
        {1e300, 1e300},
        {0x1p52 - 0.5, 0x1p52},
        {0x1p51 + 0.5, 0x1p51},
    };
    for (const auto& c : cases) EXPECT_EQ(nearestWhole(c.value), c.whole) << c.value;
    // Equality can't tell -0 from 0, hence the look at the sign bit; likewise NaN equals nothing,
    // itself included, and needs isnan.
    EXPECT_TRUE(std::signbit(nearestWhole(-0.25)));
    EXPECT_EQ(nearestWhole(HUGE_VAL), HUGE_VAL);
    EXPECT_TRUE(std::isnan(nearestWhole(NAN)));
    // Against rounding by the floor (the fraction x - floor(x) is exact), across
    // magnitudes, halves and their neighbours included.
    const auto halfToEven = [](double x) {
        const double below = std::floor(x);
        const double fraction = x - below;
        if (fraction > 0.5) return below + 1;
        if (fraction < 0.5) return below == 0 && std::signbit(x) ? -0.0 : below;
        // On a tie the even neighbour wins: for -2.5 the floor is -3, which is odd, so the result
        // is -2.
        return std::fmod(below, 2.0) == 0 ? below : below + 1;
    };
    // The scales are 0.125, 0.375, 1.125 and so on by threes. Forty quarter steps to either side
    // reach 10 away, so small scales also cross zero, and the largest lie above 2^52.
    for (double scale = 0.125; scale < 0x1p60; scale *= 3) {
        for (int step = -40; step <= 40; ++step) {
            const double value = scale + step * 0.25;
            for (const double probe : {value, std::nextafter(value, 0.0), -value}) {
                EXPECT_EQ(nearestWhole(probe), halfToEven(probe)) << probe;
            }
        }
    }
}

}  // namespace
