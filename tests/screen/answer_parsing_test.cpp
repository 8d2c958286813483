/*
 * Exercises how one typed line becomes a text item or a number, without a screen or keyboard. Each
 * row of the two parameter tables is a test of its own, named after its line, and gives the
 * expected item or outcome. A plain test at the end covers exponents that do not fit a 64-bit
 * integer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "screen/line_input.h"
#include "support/test_names.h"

namespace {

struct ItemCase {
    std::string line;
    std::optional<std::string> item;  // nothing: asked again
};

// GoogleTest finds this by the namespace of its argument, so it has to stand beside the type. The
// quotes make blanks at the ends visible.
void PrintTo(const ItemCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class ItemParsing : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemParsing, TakesOneItem) {
    EXPECT_EQ(parseItem(GetParam().line), GetParam().item) << '"' << GetParam().line << '"';
}

// Blanks around an item are dropped, but those inside quotes are kept, and the closing quote may
// be missing. After a closing quote only blanks may follow, and a comma outside quotes rejects the
// line. A tab is skipped in front but kept at the end, and a quote that is not the first character
// is ordinary text. Each line may appear only once, because the test names are made from it.
INSTANTIATE_TEST_SUITE_P(
    Answers, ItemParsing,
    ::testing::Values(ItemCase{"  abc  ", "abc"}, ItemCase{"abc", "abc"},
                      ItemCase{"\"a, b \"", "a, b "}, ItemCase{"\"a, b ", "a, b "},
                      ItemCase{"  \" x\"  ", " x"}, ItemCase{"\"\"", ""},
                      ItemCase{"\"a\"b", std::nullopt}, ItemCase{"\"a\" ,", std::nullopt},
                      ItemCase{"a,b", std::nullopt}, ItemCase{"a,", std::nullopt},
                      ItemCase{",", std::nullopt}, ItemCase{"", ""}, ItemCase{" ", ""},
                      ItemCase{"\t\n ", ""}, ItemCase{"\tab", "ab"}, ItemCase{"a b  ", "a b"},
                      ItemCase{"a\t", "a\t"}, ItemCase{"a\"b\"", "a\"b\""},
                      ItemCase{"C:\\PCB\\PPE\\", "C:\\PCB\\PPE\\"}),
    [](const auto& test) { return test_names::spelled(test.param.line); });

struct NumberCase {
    std::string line;
    NumberAnswer::Outcome outcome;
    float value = 0;
};

constexpr auto kAccepted = NumberAnswer::Outcome::Accepted;
constexpr auto kRejected = NumberAnswer::Outcome::Rejected;
constexpr auto kOverflow = NumberAnswer::Outcome::Overflow;

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class NumberParsing : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberParsing, TakesOneNumber) {
    const NumberAnswer answer = parseNumber(GetParam().line);
    EXPECT_EQ(answer.outcome, GetParam().outcome) << '"' << GetParam().line << '"';
    // Rows that are rejected or overflow leave their value at the default, so it is not compared.
    if (GetParam().outcome == kAccepted) {
        EXPECT_EQ(answer.value, GetParam().value);
    }
}

// Blanks are dropped even between digits, so "1 2" is 12, and an empty line is 0. One ! or # may
// follow the number, but not % or &. D marks an exponent as E does, and &H10 is hexadecimal 16.
// 3.4E38 still fits a float and 1E39 does not, while 1E-50 is too small and becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, NumberParsing,
    ::testing::Values(NumberCase{"", kAccepted, 0}, NumberCase{"   ", kAccepted, 0},
                      NumberCase{"1 2", kAccepted, 12}, NumberCase{" 3 ", kAccepted, 3},
                      NumberCase{"-7", kAccepted, -7}, NumberCase{"+2.5", kAccepted, 2.5F},
                      NumberCase{".5", kAccepted, 0.5F}, NumberCase{"1e2", kAccepted, 100},
                      NumberCase{"1D2", kAccepted, 100}, NumberCase{"1.5E-1", kAccepted, 0.15F},
                      NumberCase{"12!", kAccepted, 12}, NumberCase{"12#", kAccepted, 12},
                      NumberCase{"12# ", kAccepted, 12}, NumberCase{"12%", kRejected},
                      NumberCase{"12&", kRejected}, NumberCase{"12!!", kRejected},
                      NumberCase{"&H10", kAccepted, 16}, NumberCase{"12ab", kRejected},
                      NumberCase{"abc", kRejected}, NumberCase{"1,2", kRejected},
                      NumberCase{"1.2.3", kRejected}, NumberCase{"-", kRejected},
                      NumberCase{"1E39", kOverflow}, NumberCase{"-1E39", kOverflow},
                      NumberCase{"1E400", kOverflow}, NumberCase{"3.4E38", kAccepted, 3.4E38F},
                      NumberCase{"1E-50", kAccepted, 0}),
    [](const auto& test) { return test_names::spelled(test.param.line); });

TEST(NumberParsing, AnExponentAtTheEdgeOfALongIsOverflowOrZeroByTheValue) {
    // 9223372036854775807 is the largest signed 64-bit integer. Moving the decimal point of 99
    // adds one to that exponent, and a sum that wrapped round would turn a huge number into a tiny
    // one.
    const struct {
        std::string line;
        NumberAnswer::Outcome outcome;
    } cases[] = {
        {"99E9223372036854775807", kOverflow},  {"-99E9223372036854775807", kOverflow},
        {"1E92233720368547758070", kOverflow},  {".01E-9223372036854775808", kAccepted},
        {"10E-9223372036854775808", kAccepted}, {"1E-92233720368547758090", kAccepted},
    };
    for (const auto& c : cases) {
        const NumberAnswer answer = parseNumber(c.line);
        EXPECT_EQ(answer.outcome, c.outcome) << c.line;
        // The value is 0 after an overflow too.
        EXPECT_EQ(answer.value, 0.0F) << c.line;
    }
}

}  // namespace
