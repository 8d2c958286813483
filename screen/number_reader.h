#pragma once
// The BASIC reader's grammar of a number, taken one character at a time: blanks
// before it skipped; a sign, digits with a decimal point and an exponent after
// E or D, blanks between them skipped; or, right after the leading blanks, a
// whole number in the &H (hexadecimal) or &O (octal) form. A typed answer and
// a usage item's count are both read by it; the count may be gigabytes long,
// so the reader keeps only what decides the value: the sign, the first
// significant digits and the power of ten.

#include <cstdint>
#include <string>

class NumberReader {
  public:
    // Takes the next character; false once the number has ended, and from
    // then on every character is refused and changes nothing.
    bool add(char c);

    // Whether a number was read: a digit, or anything after "&H" or "&O".
    bool found() const { return found_; }
    // How many of the characters given belong to the number, the blanks
    // before, inside and after it included.
    std::uint64_t length() const { return length_; }
    // The number as a double: beyond the double range an infinity of its
    // sign, below it 0; 0 when there is no number.
    double value() const;
    // A short text that reads as the same number, whatever the length of the
    // characters taken.
    std::string boundedText() const;

  private:
    enum class Phase { Leading, Ampersand, Radix, Decimal, Done };
    enum class Stage { Sign, Whole, Fraction, ExponentSign, Exponent };

    bool addDecimal(char c);
    void addMantissaDigit(char digit);
    bool addRadixDigit(char c);
    double radixValue() const;
    std::int64_t power() const;

    Phase phase_ = Phase::Leading;
    Stage stage_ = Stage::Sign;
    std::uint64_t length_ = 0;
    bool found_ = false;

    char radixLetter_ = 0;  // H, h, O or o as written
    std::uint64_t radixValue_ = 0;
    bool radixDigits_ = false;

    bool negative_ = false;
    std::string digits_;              // the significant digits kept, the first one non-zero
    bool sticky_ = false;             // a non-zero digit beyond those kept
    std::int64_t wholeDigits_ = 0;    // whole-part digits from the first significant one on
    std::int64_t fractionZeros_ = 0;  // fraction zeros before the first significant digit
    bool exponentNegative_ = false;
    std::int64_t exponent_ = 0;
};
