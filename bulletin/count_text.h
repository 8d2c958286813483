#pragma once
// The count of openings stands in a usage item from its 9th character on and
// is read with textValue. An item may be gigabytes long, so its count text is
// kept in a bounded form: the sign, the first significant digits and the
// power of ten, which textValue reads as the same value as the whole text.

#include <cstdint>
#include <string>

class CountText {
  public:
    // Takes the item's next character.
    void add(char c);

    // A text whose textValue equals that of every character added: the
    // characters themselves while they are few, the bounded form beyond.
    std::string text() const;

    // The bounded form, whatever the length.
    std::string boundedText() const;

  private:
    enum class Phase { Leading, Ampersand, Radix, Decimal, Done };
    enum class Stage { Sign, Whole, Fraction, ExponentSign, Exponent };

    void addDecimal(char c);
    void addMantissaDigit(char digit, bool fraction);

    std::string raw_;
    bool rawComplete_ = true;  // raw_ holds every character added

    Phase phase_ = Phase::Leading;
    Stage stage_ = Stage::Sign;
    char radixLetter_ = 0;
    std::string digits_;   // significant digits (radix digits in the &H and &O forms)
    bool sticky_ = false;  // a non-zero digit beyond those kept
    bool negative_ = false;
    bool anyDigit_ = false;
    std::int64_t wholeDigits_ = 0;    // whole-part digits from the first significant one on
    std::int64_t fractionZeros_ = 0;  // fraction zeros before the first significant digit
    bool exponentNegative_ = false;
    bool exponentDigits_ = false;
    std::int64_t exponent_ = 0;
};
