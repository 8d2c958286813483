#include "screen/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "screen/number_reader.h"

namespace {

// Seven significant digits of a positive value: the digits without trailing
// zeros, and the decimal exponent of the first one.
struct Digits {
    char digits[7];
    int count = 0;
    int exponent = 0;
};

Digits sevenDigits(double magnitude) {
    // printf rounds exactly; its output is read past whatever decimal point
    // the locale writes, so that only the digits and the exponent count.
    char buffer[64] = {};
    std::snprintf(buffer, sizeof buffer, "%.6e", magnitude);
    Digits out;
    const char* at = buffer;
    for (; *at != '\0' && *at != 'e' && out.count < 7; ++at) {
        if (*at >= '0' && *at <= '9') out.digits[out.count++] = *at;
    }
    while (*at != '\0' && *at != 'e') ++at;
    out.exponent = *at == 'e' ? std::atoi(at + 1) : 0;
    while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
    return out;
}

void put(NumberText& out, char character) {
    out.bytes[out.size++] = character;
}

void put(NumberText& out, std::string_view text) {
    text.copy(out.bytes + out.size, text.size());
    out.size += text.size();
}

}  // namespace

std::string numberText(float value) {
    return std::string(numberTextOf(value).text());
}

NumberText numberTextOf(float value) {
    NumberText out;
    if (value == 0 || std::isnan(value)) {
        put(out, " 0");
        return out;
    }
    put(out, value < 0 ? '-' : ' ');
    const double magnitude = std::fabs(static_cast<double>(value));
    // Door numbers are whole and short: below ten million a whole number's
    // seven digits are exact and shown plainly, so they are its digits.
    if (magnitude < 1e7 && magnitude == std::floor(magnitude)) {
        const auto written = std::to_chars(out.bytes + out.size, out.bytes + sizeof out.bytes,
                                           static_cast<long>(magnitude));
        out.size = static_cast<std::size_t>(written.ptr - out.bytes);
        return out;
    }
    if (std::isinf(magnitude)) {
        put(out, "1.701412E+38");
        return out;
    }
    const Digits d = sevenDigits(magnitude);
    const std::string_view digits(d.digits, static_cast<std::size_t>(d.count));
    const int count = d.count;

    const bool plainWhole = d.exponent >= 0 && d.exponent <= 6;
    const bool plainFraction = d.exponent < 0 && (-d.exponent - 1 + count) <= 7;
    if (plainWhole) {
        const int wholeDigits = d.exponent + 1;
        for (int i = 0; i < wholeDigits; ++i) put(out, i < count ? digits[i] : '0');
        if (count > wholeDigits) {
            put(out, '.');
            put(out, digits.substr(wholeDigits));
        }
    } else if (plainFraction) {
        put(out, '.');
        for (int i = 0; i < -d.exponent - 1; ++i) put(out, '0');
        put(out, digits);
    } else {
        put(out, digits[0]);
        if (count > 1) {
            put(out, '.');
            put(out, digits.substr(1));
        }
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                      std::abs(d.exponent));
        put(out, exponent);
    }
    return out;
}

double nearestWhole(double value) {
    // Beyond 2^52 every double is whole already.
    constexpr double kNoFraction = 4503599627370496.0;
    const double magnitude = std::fabs(value);
    if (!(magnitude < kNoFraction)) return value;
    // The whole part and the fraction left over are both exact, and so is
    // comparing the fraction with a half, whatever precision the arithmetic
    // is carried out in: the x87 unit of a 32-bit PC adds in 64-bit mantissas,
    // where adding and taking away 2^52 would leave the fraction in place.
    const auto whole = static_cast<std::int64_t>(magnitude);
    const double fraction = magnitude - static_cast<double>(whole);
    const bool up = fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0);
    return std::copysign(static_cast<double>(whole + (up ? 1 : 0)), value);
}

NumberScan scanNumber(std::string_view text) {
    NumberReader reader;
    for (const char c : text) {
        if (!reader.add(c)) break;
    }
    return {reader.value(), static_cast<std::size_t>(reader.length()), reader.found()};
}

double textValue(std::string_view text) {
    return scanNumber(text).value;
}

float toSingle(double value) {
    const double limit = static_cast<double>(FLT_MAX);
    if (std::fabs(value) <= limit) return static_cast<float>(value);
    // Halfway between the largest single and the next power of two rounds up
    // to an infinity, as the floating-point unit rounds a tie to even.
    const double halfStepAbove = limit + std::ldexp(1.0, 103);
    const float magnitude = std::fabs(value) < halfStepAbove ? FLT_MAX : HUGE_VALF;
    return value < 0 ? -magnitude : magnitude;
}
