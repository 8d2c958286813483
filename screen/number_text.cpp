#include "screen/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "screen/number_reader.h"

namespace {

// Seven significant digits of a positive value: the digits without trailing
// zeros, and the decimal exponent of the first one.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits sevenDigits(double magnitude) {
    // to_chars, unlike printf, ignores the locale's decimal point.
    char buffer[32] = {};
    std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific, 6);
    Digits out;  // buffer holds d.dddddde+XX
    out.digits += buffer[0];
    for (int i = 2; i < 8; ++i) out.digits += buffer[i];
    out.exponent = std::atoi(buffer + 9);
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

}  // namespace

std::string numberText(float value) {
    if (value == 0 || std::isnan(value)) return " 0";
    const char sign = value < 0 ? '-' : ' ';
    const double magnitude = std::fabs(static_cast<double>(value));
    // Door numbers are whole and short: below ten million a whole number's
    // seven digits are exact and shown plainly, so they are its digits.
    if (magnitude < 1e7 && magnitude == std::floor(magnitude)) {
        char text[9] = {sign};
        const auto written =
            std::to_chars(text + 1, text + sizeof text, static_cast<long>(magnitude));
        return std::string(text, written.ptr);
    }
    std::string out(1, sign);
    if (std::isinf(magnitude)) return out + "1.701412E+38";
    const Digits d = sevenDigits(magnitude);
    const int count = static_cast<int>(d.digits.size());

    const bool plainWhole = d.exponent >= 0 && d.exponent <= 6;
    const bool plainFraction = d.exponent < 0 && (-d.exponent - 1 + count) <= 7;
    if (plainWhole) {
        const int wholeDigits = d.exponent + 1;
        for (int i = 0; i < wholeDigits; ++i) out += i < count ? d.digits[i] : '0';
        if (count > wholeDigits) out += "." + d.digits.substr(wholeDigits);
    } else if (plainFraction) {
        out += '.';
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
    } else {
        out += d.digits[0];
        if (count > 1) out += "." + d.digits.substr(1);
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                      std::abs(d.exponent));
        out += exponent;
    }
    return out;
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
