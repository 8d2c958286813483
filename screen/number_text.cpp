#include "screen/number_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

bool isBlankInNumber(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isLeadingBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// "&H" and "&O" whole numbers: up to 16 bits they are signed integers, as the
// BASIC reader takes them; longer ones are 32-bit.
double radixValue(std::string_view text, std::size_t& pos, int radix) {
    std::uint64_t value = 0;
    int digitCount = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (isBlankInNumber(c)) {
            ++pos;
            continue;
        }
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (radix == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (radix == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || digit >= radix) break;
        if (value <= 0xFFFFFFFFu)
            value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
        ++digitCount;
        ++pos;
    }
    if (digitCount == 0) return 0;
    if (value <= 0xFFFF) return static_cast<double>(static_cast<std::int16_t>(value));
    if (value <= 0xFFFFFFFFu) return static_cast<double>(static_cast<std::int32_t>(value));
    return 0;
}

// The power of ten of a decimal number's first significant digit, from its
// digits and its exponent (no digit at all counts as tiny).
long decimalExponent(const std::string& cleaned) {
    const std::size_t exponentAt = cleaned.find('E');
    const std::string mantissa = cleaned.substr(0, exponentAt);
    long exponent = 0;
    if (exponentAt != std::string::npos) {
        const char* first = cleaned.data() + exponentAt + 1;
        if (*first == '+') ++first;
        const auto parsed = std::from_chars(first, cleaned.data() + cleaned.size(), exponent);
        // An exponent of more digits than a long holds saturates at its sign,
        // and every exponent stays far enough inside a long that adding the
        // digits' own position cannot overflow.
        if (parsed.ec == std::errc::result_out_of_range) {
            exponent = *first == '-' ? -LONG_MAX / 2 : LONG_MAX / 2;
        }
        exponent = std::clamp(exponent, -LONG_MAX / 2, LONG_MAX / 2);
    }
    const std::size_t point = mantissa.find('.');
    const std::size_t wholeEnd = point == std::string::npos ? mantissa.size() : point;
    const std::size_t firstDigit = mantissa.find_first_of("123456789");
    if (firstDigit == std::string::npos) return -1;
    const long position = firstDigit < wholeEnd ? static_cast<long>(wholeEnd - firstDigit) - 1
                                                : -static_cast<long>(firstDigit - wholeEnd);
    return position + exponent;
}

}  // namespace

std::string numberText(float value) {
    if (value == 0 || std::isnan(value)) return " 0";
    std::string out = value < 0 ? "-" : " ";
    const double magnitude = std::fabs(static_cast<double>(value));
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
    NumberScan scan;
    std::size_t pos = 0;
    while (pos < text.size() && isLeadingBlank(text[pos])) ++pos;

    if (pos + 1 < text.size() && text[pos] == '&') {
        const char kind = text[pos + 1];
        if (kind == 'H' || kind == 'h' || kind == 'O' || kind == 'o') {
            pos += 2;
            const std::size_t digitsStart = pos;
            scan.value = radixValue(text, pos, kind == 'H' || kind == 'h' ? 16 : 8);
            scan.found = pos > digitsStart;
            scan.end = pos;
            return scan;
        }
    }

    // Collect the number's characters without the blanks between them, then
    // let the C library do the decimal conversion.
    std::string cleaned;
    enum class Stage { Sign, Whole, Fraction, ExponentSign, Exponent } stage = Stage::Sign;
    bool anyDigit = false;
    scan.end = pos;
    while (pos < text.size()) {
        const char c = text[pos];
        if (isBlankInNumber(c)) {
            ++pos;
            continue;
        }
        bool taken = true;
        if (c >= '0' && c <= '9') {
            if (stage == Stage::Sign) stage = Stage::Whole;
            if (stage == Stage::ExponentSign) stage = Stage::Exponent;
            if (stage == Stage::Whole || stage == Stage::Fraction) anyDigit = true;
            cleaned += c;
        } else if ((c == '+' || c == '-') &&
                   (stage == Stage::Sign || stage == Stage::ExponentSign)) {
            cleaned += c;
            stage = stage == Stage::Sign ? Stage::Whole : Stage::Exponent;
        } else if (c == '.' && (stage == Stage::Sign || stage == Stage::Whole)) {
            cleaned += c;
            stage = Stage::Fraction;
        } else if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') &&
                   (stage == Stage::Whole || stage == Stage::Fraction) && anyDigit) {
            cleaned += 'E';
            stage = Stage::ExponentSign;
        } else {
            taken = false;
        }
        if (!taken) break;
        ++pos;
        scan.end = pos;
    }
    // Blanks after the last character of the number belong to nobody.
    while (scan.end < text.size() && isBlankInNumber(text[scan.end])) ++scan.end;
    scan.found = anyDigit;
    if (anyDigit) {
        // An exponent marker without digits adds nothing.
        while (!cleaned.empty() &&
               (cleaned.back() == 'E' || cleaned.back() == '+' || cleaned.back() == '-')) {
            cleaned.pop_back();
        }
        if (cleaned.front() == '+') cleaned.erase(0, 1);
        const auto result =
            std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), scan.value);
        if (result.ec == std::errc::result_out_of_range) {
            // Beyond a double: too small gives 0, too large an infinity of the number's sign.
            const bool negative = cleaned.front() == '-';
            scan.value = decimalExponent(cleaned) < 0 ? 0.0 : (negative ? -HUGE_VAL : HUGE_VAL);
        }
    }
    return scan;
}

double textValue(std::string_view text) {
    return scanNumber(text).value;
}
