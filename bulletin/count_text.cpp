#include "bulletin/count_text.h"

#include <algorithm>

namespace {

// Short count texts are kept as they are.
constexpr std::size_t kRawLimit = 256;
// Enough digits that the value rounds to the same double as all of them: every
// double and every midpoint between two doubles has fewer significant digits.
constexpr std::size_t kMantissaDigits = 800;
// Radix digits beyond a 32-bit value all give the same answer.
constexpr std::size_t kRadixDigits = 16;
// Far beyond any double's range, far within 64 bits.
constexpr std::int64_t kCountLimit = 1'000'000'000'000'000;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isRadixDigit(char c, char letter) {
    if (letter == 'O' || letter == 'o') return c >= '0' && c <= '7';
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    return std::clamp(a + b, -kCountLimit, kCountLimit);
}

}  // namespace

void CountText::add(char c) {
    if (rawComplete_) {
        if (raw_.size() < kRawLimit) {
            raw_ += c;
        } else {
            rawComplete_ = false;
            raw_.clear();
            raw_.shrink_to_fit();
        }
    }
    switch (phase_) {
        case Phase::Leading:
            // Blanks before the number; "&H" and "&O" count only directly after them.
            if (c == ' ' || c == '\t' || c == '\n') return;
            if (c == '&') {
                phase_ = Phase::Ampersand;
                return;
            }
            phase_ = Phase::Decimal;
            addDecimal(c);
            return;
        case Phase::Ampersand:
            if (c == 'H' || c == 'h' || c == 'O' || c == 'o') {
                radixLetter_ = c;
                phase_ = Phase::Radix;
            } else {
                phase_ = Phase::Done;
            }
            return;
        case Phase::Radix:
            if (isBlank(c)) return;
            if (!isRadixDigit(c, radixLetter_)) {
                phase_ = Phase::Done;
                return;
            }
            anyDigit_ = true;
            if ((c != '0' || !digits_.empty()) && digits_.size() < kRadixDigits) digits_ += c;
            return;
        case Phase::Decimal:
            addDecimal(c);
            return;
        case Phase::Done:
            return;
    }
}

void CountText::addDecimal(char c) {
    if (isBlank(c)) return;
    if (c >= '0' && c <= '9') {
        if (stage_ == Stage::Sign) stage_ = Stage::Whole;
        if (stage_ == Stage::ExponentSign) stage_ = Stage::Exponent;
        if (stage_ == Stage::Exponent) {
            exponentDigits_ = true;
            exponent_ = exponent_ < kCountLimit / 10 ? exponent_ * 10 + (c - '0') : kCountLimit;
        } else {
            addMantissaDigit(c, stage_ == Stage::Fraction);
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
               (stage_ == Stage::Whole || stage_ == Stage::Fraction) && anyDigit_) {
        stage_ = Stage::ExponentSign;
    } else {
        phase_ = Phase::Done;
    }
}

void CountText::addMantissaDigit(char digit, bool fraction) {
    anyDigit_ = true;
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

std::string CountText::text() const {
    return rawComplete_ ? raw_ : boundedText();
}

std::string CountText::boundedText() const {
    if (!anyDigit_) return {};
    if (phase_ == Phase::Radix || radixLetter_ != 0) {
        return std::string("&") + radixLetter_ + (digits_.empty() ? "0" : digits_);
    }
    const std::string sign = negative_ ? "-" : "";
    if (digits_.empty()) return sign + "0";

    // The value is 0.D times ten to the power `power`, D the digits kept (and
    // a last 1 standing for any non-zero digits dropped, so that it rounds the
    // same way). It is written in the same shape as it came: with a negative
    // exponent exactly when the text had one, as that decides what a value
    // beyond the range of a double reads as.
    const std::string digits = digits_ + (sticky_ ? "1" : "");
    const auto count = static_cast<std::int64_t>(digits.size());
    const std::int64_t mantissaPower = wholeDigits_ > 0 ? wholeDigits_ : -fractionZeros_;
    const std::int64_t power =
        saturatingAdd(mantissaPower, exponentNegative_ ? -exponent_ : exponent_);
    constexpr std::int64_t kBeyondRange = 1000;  // a power of ten no double reaches

    if (exponentNegative_ && exponentDigits_) {
        if (power <= 0) return sign + "." + digits + "E-" + std::to_string(-power);
        if (power > kBeyondRange) return sign + "1" + std::string(400, '0') + "E-1";
        if (power < count) return sign + digits + "E-" + std::to_string(count - power);
        return sign + digits + std::string(static_cast<std::size_t>(power - count + 1), '0') +
               "E-1";
    }
    if (power >= 0)
        return sign + "." + digits + "E" + std::to_string(std::min<std::int64_t>(power, 100000));
    if (power < -kBeyondRange) return sign + "." + std::string(1100, '0') + "1";
    return sign + "." + std::string(static_cast<std::size_t>(-power), '0') + digits;
}
