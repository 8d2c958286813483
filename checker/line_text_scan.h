#pragma once
// Looks at the bytes of one line of the door menu file, piece by piece, for
// what is not code page 437 text as the BBS shows it: characters written in
// UTF-8 (each byte of them is a character of its own on the BBS, so the
// columns after them move) and control bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Utf8Character {
    std::uint64_t column = 0;  // of its first byte, counted from 1
    std::string bytes;
    char32_t codePoint = 0;
};

struct ControlByte {
    std::uint64_t column = 0;
    unsigned char byte = 0;
};

class LineTextScan {
  public:
    // Takes the next bytes of the line.
    void look(std::string_view piece);
    // Ends the line; a UTF-8 sequence cut short by the line end is no character.
    void finish();

    // The bytes seen: the line's length as both programs measure it.
    std::uint64_t length() const { return column_; }
    const std::optional<Utf8Character>& firstUtf8() const { return firstUtf8_; }
    std::uint64_t utf8Count() const { return utf8Count_; }
    // How many columns the UTF-8 characters push the rest of the line to the right.
    std::uint64_t utf8Shift() const { return utf8Shift_; }
    const std::optional<ControlByte>& firstControl() const { return firstControl_; }
    std::uint64_t controlCount() const { return controlCount_; }

  private:
    void take(unsigned char byte);
    void startSequence(unsigned char byte);
    void completeSequence();

    std::uint64_t column_ = 0;
    // The UTF-8 sequence being read: its bytes so far and how many more it needs.
    std::string sequence_;
    std::uint64_t sequenceColumn_ = 0;
    int needed_ = 0;

    std::optional<Utf8Character> firstUtf8_;
    std::uint64_t utf8Count_ = 0;
    std::uint64_t utf8Shift_ = 0;
    std::optional<ControlByte> firstControl_;
    std::uint64_t controlCount_ = 0;
};

// True when the byte is a control byte rather than a character the BBS shows:
// 1-31 and 127.
bool isControlByte(unsigned char byte);

// True when a code point written in UTF-8 is one a sysop typing text means:
// a character code page 437 has, a letter or sign of Latin-1, typographic
// punctuation, or a character beyond the 16-bit range (an emoji). Other
// well-formed pairs are taken as the code page 437 text they also are, such
// as a box corner after a double line.
bool isMeantAsUtf8(char32_t codePoint);
