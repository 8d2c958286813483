#include "screen/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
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
    // to_chars rounds exactly and, unlike printf, ignores the locale's
    // decimal point: the buffer holds d.dddddde+XX.
    char buffer[32] = {};
    std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific, 6);
    Digits out;
    out.digits[out.count++] = buffer[0];
    for (int i = 2; i < 8; ++i) out.digits[out.count++] = buffer[i];
    std::from_chars(buffer + 10, buffer + sizeof buffer, out.exponent);
    if (buffer[9] == '-') out.exponent = -out.exponent;
    while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
    return out;
}

}  // namespace

std::string numberText(float value) {
    if (value == 0 || std::isnan(value)) return " 0";
    std::string out(1, value < 0 ? '-' : ' ');
    const double magnitude = std::fabs(static_cast<double>(value));
    if (std::isinf(magnitude)) return out + "1.701412E+38";
    const Digits d = sevenDigits(magnitude);
    const std::string_view digits(d.digits, static_cast<std::size_t>(d.count));
    const int count = d.count;

    const bool plainWhole = d.exponent >= 0 && d.exponent <= 6;
    const bool plainFraction = d.exponent < 0 && (-d.exponent - 1 + count) <= 7;
    if (plainWhole) {
        const int wholeDigits = d.exponent + 1;
        for (int i = 0; i < wholeDigits; ++i) out += i < count ? digits[i] : '0';
        if (count > wholeDigits) {
            out += '.';
            out += digits.substr(wholeDigits);
        }
    } else if (plainFraction) {
        out += '.';
        out.append(-d.exponent - 1, '0');
        out += digits;
    } else {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += d.exponent < 0 ? "E-" : "E+";
        const int exponent = std::abs(d.exponent);
        if (exponent < 10) out += '0';
        out += std::to_string(exponent);
    }
    return out;
}

double nearestWhole(double value) {
    return std::nearbyint(value);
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
