#pragma once
// The count of openings stands in a usage item from its 9th character on and
// is read with textValue. An item may be gigabytes long, so its count text is
// kept in a bounded form: the number reader's sign, first significant digits
// and power of ten, which textValue reads as the same value as the whole text.

#include <string>

#include "screen/number_reader.h"

class CountText {
  public:
    // Takes the item's next character.
    void add(char c);

    // A text whose textValue equals that of every character added: the
    // characters themselves while they are few, the bounded form beyond.
    std::string text() const;

    // The bounded form, whatever the length.
    std::string boundedText() const { return number_.boundedText(); }

    // The textValue of every character added, read as they came.
    double value() const { return number_.value(); }

    // True once no character added from now on can change text() or
    // value(): the number has ended and the text is past what is kept as it
    // stands.
    bool settled() const { return !rawComplete_ && numberEnded_; }

  private:
    std::string raw_;
    bool rawComplete_ = true;  // raw_ holds every character added
    bool numberEnded_ = false;
    NumberReader number_;
};
