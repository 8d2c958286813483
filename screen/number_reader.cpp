#include "screen/number_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

// Enough digits that the value rounds to the same double as all of them: every
// double and every midpoint between two doubles has fewer significant digits.
constexpr std::size_t kMantissaDigits = 800;
// Counts of digits and the exponent stop growing here: no text is that long,
// every power of ten this far out is far beyond a double, and the sum of two
// such counts still fits in 64 bits.
constexpr std::int64_t kCountLimit = std::int64_t{1} << 60;
// A power of ten no double reaches, in either direction.
constexpr std::int64_t kBeyondRange = 400;
// "&H" and "&O" digits stop adding once the value passes 32 bits; more
// digits cannot bring it back.
constexpr std::uint64_t kRadixLimit = 0xFFFFFFFFu;

bool isLeadingBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool isBlankInNumber(char c) {
    return isLeadingBlank(c) || c == '\r';
}

bool isRadixLetter(char c) {
    return c == 'H' || c == 'h' || c == 'O' || c == 'o';
}

int radixOf(char letter) {
    return letter == 'H' || letter == 'h' ? 16 : 8;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    return std::clamp(a + b, -kCountLimit, kCountLimit);
}

}  // namespace

bool NumberReader::add(char c) {
    switch (phase_) {
        case Phase::Leading:
            if (isLeadingBlank(c)) break;
            // "&H" and "&O" count only right after the leading blanks; the
            // ampersand belongs to the number only once its letter follows.
            if (c == '&') {
                phase_ = Phase::Ampersand;
                return true;
            }
            phase_ = Phase::Decimal;
            return addDecimal(c);
        case Phase::Ampersand:
            if (!isRadixLetter(c)) {
                phase_ = Phase::Done;
                return false;
            }
            radixLetter_ = c;
            phase_ = Phase::Radix;
            length_ += 2;
            return true;
        case Phase::Radix:
            return addRadixDigit(c);
        case Phase::Decimal:
            return addDecimal(c);
        case Phase::Done:
            return false;
    }
    ++length_;
    return true;
}

bool NumberReader::addRadixDigit(char c) {
    if (!isBlankInNumber(c)) {
        const int digit = digitValue(c);
        const int radix = radixOf(radixLetter_);
        if (digit < 0 || digit >= radix) {
            phase_ = Phase::Done;
            return false;
        }
        if (radixValue_ <= kRadixLimit) radixValue_ = radixValue_ * radix + digit;
        radixDigits_ = true;
    }
    // After "&H" or "&O" even a blank makes a number, of value 0.
    found_ = true;
    ++length_;
    return true;
}

bool NumberReader::addDecimal(char c) {
    if (isBlankInNumber(c)) {
        ++length_;
        return true;
    }
    if (c >= '0' && c <= '9') {
        if (stage_ == Stage::Sign) stage_ = Stage::Whole;
        if (stage_ == Stage::ExponentSign) stage_ = Stage::Exponent;
        if (stage_ == Stage::Exponent) {
            const int digit = c - '0';
            exponent_ =
                exponent_ > (kCountLimit - digit) / 10 ? kCountLimit : exponent_ * 10 + digit;
        } else {
            addMantissaDigit(c);
        }
    } else if ((c == '+' || c == '-') && (stage_ == Stage::Sign || stage_ == Stage::ExponentSign)) {
        if (stage_ == Stage::Sign) {
            negative_ = c == '-';
            stage_ = Stage::Whole;
        } else {
            exponentNegative_ = c == '-';
            stage_ = Stage::Exponent;
        }
    } else if (c == '.' && (stage_ == Stage::Sign || stage_ == Stage::Whole)) {
        stage_ = Stage::Fraction;
    } else if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') &&
               (stage_ == Stage::Whole || stage_ == Stage::Fraction) && found_) {
        stage_ = Stage::ExponentSign;
    } else {
        phase_ = Phase::Done;
        return false;
    }
    ++length_;
    return true;
}

void NumberReader::addMantissaDigit(char digit) {
    const bool fraction = stage_ == Stage::Fraction;
    found_ = true;
    if (digits_.empty() && digit == '0') {
        if (fraction) fractionZeros_ = saturatingAdd(fractionZeros_, 1);
        return;
    }
    if (digits_.size() < kMantissaDigits) {
        digits_ += digit;
    } else if (digit != '0') {
        sticky_ = true;
    }
    if (!fraction) wholeDigits_ = saturatingAdd(wholeDigits_, 1);
}

// The number is 0.D times ten to this power, D the significant digits.
std::int64_t NumberReader::power() const {
    const std::int64_t mantissaPower = wholeDigits_ > 0 ? wholeDigits_ : -fractionZeros_;
    return saturatingAdd(mantissaPower, exponentNegative_ ? -exponent_ : exponent_);
}

// Up to 16 bits the radix forms are signed integers, as the BASIC reader
// takes them; up to 32 bits signed 32-bit integers; beyond that nothing.
double NumberReader::radixValue() const {
    if (!radixDigits_) return 0;
    if (radixValue_ <= 0xFFFF) return static_cast<std::int16_t>(radixValue_);
    if (radixValue_ <= kRadixLimit) return static_cast<std::int32_t>(radixValue_);
    return 0;
}

double NumberReader::value() const {
    if (radixLetter_ != 0) return radixValue();
    if (!found_) return 0;
    if (digits_.empty()) return negative_ ? -0.0 : 0.0;
    // Too small for a double gives 0 whatever the sign, as the C library's
    // conversion leaves it; too large an infinity of the number's sign.
    const double beyond = negative_ ? -HUGE_VAL : HUGE_VAL;
    const std::int64_t tenPower = power();
    if (tenPower > kBeyondRange) return beyond;
    if (tenPower < -kBeyondRange) return 0.0;
    // Within reach of a double the C library rounds the kept digits; a last 1
    // stands for the non-zero digits dropped, so that it rounds the same way.
    std::string text = negative_ ? "-." : ".";
    text += digits_;
    if (sticky_) text += '1';
    text += 'E' + std::to_string(tenPower);
    // from_chars reads the decimal point of the C locale, whatever the
    // program's; out of range are the results that would be an infinity or 0.
    double result = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
    if (parsed.ec == std::errc::result_out_of_range) return tenPower > 0 ? beyond : 0.0;
    return result;
}

std::string NumberReader::boundedText() const {
    if (radixLetter_ != 0) {
        if (!radixDigits_) return {};
        char digits[24] = {};
        std::to_chars(digits, digits + sizeof digits - 1, radixValue_, radixOf(radixLetter_));
        return std::string("&") + radixLetter_ + digits;
    }
    if (!found_) return {};
    const std::string sign = negative_ ? "-" : "";
    if (digits_.empty()) return sign + "0";
    std::string digits = digits_;
    if (sticky_) {
        digits += '1';
    } else {
        while (digits.back() == '0') digits.pop_back();
    }
    return sign + "." + digits + "E" + std::to_string(power());
}
