#pragma once
// A terminfo capability's text as it is sent: its parameters put in by the
// capability's own stack language and its padding resolved, byte for byte as
// the terminfo library gives them. The presenter expands cursor movements and
// colours by the hundred; the library's expansion costs thousands of
// instructions each, this one a few hundred.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A capability's text as it is sent, its padding resolved.
std::string terminfoText(std::string_view capability);

// A parameterised capability expanded with one or two parameters (the rest
// are 0), its padding resolved. Empty where the capability is empty or takes
// a string parameter, which these callers never pass.
std::string terminfoExpanded(const std::string& capability, int first, int second = 0);

// The same, appended to `out`.
void appendTerminfoExpanded(std::string& out, const std::string& capability, int first,
                            int second = 0);

// The fewest bytes any expansion of the capability can have, whatever its
// parameters: its plain text and a digit for each plain number. 0 where
// that cannot be told (conditions, characters, padding, the library's own
// forms).
std::size_t terminfoShortestExpansion(const std::string& capability);

// A capability that is plain text and its first two parameters as decimal
// numbers (most cursor movements): its expansion's size is known without
// building it, and it is built without running the capability's language,
// so that the presenter can price every way of moving the cursor cheaply.
class PlainTerminfo {
  public:
    // The expansion's bytes count, with these parameters.
    std::size_t size(int first, int second = 0) const {
        std::size_t size = text_.size();
        for (int part = 0; part < count_; ++part)
            size += decimalSize(number(parts_[part], first, second));
        return size;
    }
    // Writes the expansion at `out`, which has room for size() bytes;
    // returns where it ends.
    char* write(char* out, int first, int second = 0) const;

  private:
    friend std::optional<PlainTerminfo> plainTerminfo(const std::string& capability);
    // A piece of text, then a parameter (1 or 2) plus what %i added to it.
    struct Part {
        std::uint8_t textSize = 0;
        std::uint8_t parameter = 0;
        std::uint8_t increment = 0;
    };
    static int number(const Part& part, int first, int second) {
        return (part.parameter == 1 ? first : second) + part.increment;
    }
    static std::size_t decimalSize(int number) {
        std::size_t size = number < 0 ? 2 : 1;
        for (unsigned magnitude = number < 0 ? 0u - static_cast<unsigned>(number)
                                             : static_cast<unsigned>(number);
             magnitude >= 10; magnitude /= 10)
            ++size;
        return size;
    }
    std::string text_;  // the plain text of every part and the text after the last
    std::array<Part, 4> parts_{};
    int count_ = 0;
};

// The capability as a PlainTerminfo, where its expansion is plain text and
// numbers only (no conditions, arithmetic, characters, flags or padding);
// nothing otherwise.
std::optional<PlainTerminfo> plainTerminfo(const std::string& capability);
