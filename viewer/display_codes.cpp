/*
 * Turns the bytes of a bulletin into calls on a ScreenSink. Ordinary characters go through takeRun
 * a run at a time; special bytes, and all bytes of a code already begun, go through take, which
 * collects them in code_ until matchCode decides. A rejected code is read again as text by
 * giveUpCode. Whatever is shown passes putCharacters, which first ends a full row. finish has to
 * follow the last feed, as it shows an unfinished code and finishes the sink.
 */
#include "viewer/display_codes.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kEndOfFile = 26;  // Ctrl-Z
constexpr std::uint8_t kNul = 0;
constexpr std::uint8_t kEscape = 27;
constexpr std::string_view kClearCode = "@CLS@";
constexpr const char* kBadColourCode = "\"@X\" not followed by two hexadecimal digits";

// Bytes that are not simply a character on the screen, by byte value: the
// decoder looks every byte of the bulletin up here.
constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> special{};
    for (const std::uint8_t byte :
         {std::uint8_t{'@'}, kLineFeed, kCarriageReturn, kEndOfFile, kNul, kEscape})
        special[byte] = true;
    return special;
}();

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

enum class CodeMatch { Unfinished, Clear, Colour, None };

// Judges the bytes of a code so far, its "@" included. "@CL" and "@X1" are Unfinished, as more
// bytes may complete them; "@CA" and "@X1Z" are None.
CodeMatch matchCode(std::string_view code) {
    if (code.size() == 1) return CodeMatch::Unfinished;
    if (code[1] == 'C' && kClearCode.starts_with(code)) {
        return code.size() == kClearCode.size() ? CodeMatch::Clear : CodeMatch::Unfinished;
    }
    if (code.size() < 2 || code[1] != 'X') return CodeMatch::None;
    for (std::size_t digit = 2; digit < code.size(); ++digit) {
        if (hexValue(code[digit]) < 0) return CodeMatch::None;
    }
    return code.size() == 4 ? CodeMatch::Colour : CodeMatch::Unfinished;
}

}  // namespace

DisplayCodeDecoder::DisplayCodeDecoder(ScreenSink& sink) : sink_(sink) {}

void DisplayCodeDecoder::feed(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Tested before each further byte, so a Ctrl-Z as the last byte of the file is no problem,
        // but a single byte after it is.
        if (ended_) {
            noteProblem(lineColumn_ + 1, "data after the end-of-file mark (Ctrl-Z)");
            return;
        }
        // Inside a code ordinary characters must go to take one by one, as they may be its letters
        // or digits.
        if (codeLength_ == 0) {
            const std::size_t taken = takeRun(bytes.substr(at));
            if (taken > 0) {
                at += taken;
                continue;
            }
        }
        ++lineColumn_;
        take(static_cast<std::uint8_t>(bytes[at++]), lineColumn_);
    }
}

std::size_t DisplayCodeDecoder::takeRun(std::string_view bytes) {
    if (kSpecial[static_cast<std::uint8_t>(bytes[0])]) return 0;
    afterCarriageReturn_ = false;
    // The wrap comes before the limit is worked out, because at column 80 there would be no room
    // for the one byte that is always taken. At column 78 with 10 ordinary bytes waiting, 2 are
    // taken now and 8 on the next call.
    wrapIfFull();
    const std::size_t limit = std::min<std::size_t>(bytes.size(), kBulletinColumns - column_);
    std::size_t length = 1;
    while (length < limit && !kSpecial[static_cast<std::uint8_t>(bytes[length])]) ++length;
    putCharacters(bytes.substr(0, length));
    lineColumn_ += length;
    return length;
}

void DisplayCodeDecoder::take(std::uint8_t byte, std::uint64_t column) {
    if (codeLength_ == 0) {
        if (byte == '@') {
            afterCarriageReturn_ = false;
            code_[0] = '@';
            codeLength_ = 1;
            codeColumn_ = column;
            return;
        }
        takeByte(byte, column);
        return;
    }
    // This cannot run past the five bytes of code_: matchCode settles a colour at four bytes and a
    // clearing at five.
    code_[codeLength_++] = static_cast<char>(byte);
    switch (matchCode(std::string_view(code_, static_cast<std::size_t>(codeLength_)))) {
        case CodeMatch::Unfinished:
            return;
        case CodeMatch::Clear:
            codeLength_ = 0;
            // The row is dropped without a rowEnded, and the colour stays as it was.
            column_ = 0;
            sink_.cleared(attribute_);
            return;
        case CodeMatch::Colour:
            codeLength_ = 0;
            // "@X1F" gives 1 << 4 | 15, which is 0x1F. The sink learns of it with the next
            // characters or clearing.
            attribute_ = static_cast<std::uint8_t>(hexValue(code_[2]) << 4 | hexValue(code_[3]));
            return;
        case CodeMatch::None:
            giveUpCode();
            return;
    }
}

void DisplayCodeDecoder::takeByte(std::uint8_t byte, std::uint64_t column) {
    if (byte == kLineFeed) {
        // The line feed of a CR LF pair ends nothing more.
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            // The CR already ended the line; without this the LF would count as byte 1 of the next
            // one and shift its columns.
            lineColumn_ = 0;
            return;
        }
        endLine();
        return;
    }
    afterCarriageReturn_ = false;
    if (byte == kCarriageReturn) {
        endLine();
        // Kept between feeds, so a CR LF pair split across two pieces is still one line end.
        afterCarriageReturn_ = true;
        return;
    }
    if (byte == kEndOfFile) {
        ended_ = true;
        return;
    }
    // The byte is noted as a problem but still shown below.
    if (byte == kNul) noteProblem(column, "a NUL byte: binary data rather than a bulletin");
    if (byte == kEscape) {
        noteProblem(column, "an escape byte: ANSI sequences rather than the host's display codes");
    }
    // Any other byte, a control byte too, shows as its PC glyph.
    const char character = static_cast<char>(byte);
    putCharacters(std::string_view(&character, 1));
}

void DisplayCodeDecoder::giveUpCode() {
    // The "@" is text; what followed it is read again, as it may start a code itself.
    if (codeLength_ >= 3 && code_[1] == 'X') noteProblem(codeColumn_, kBadColourCode);
    // A copy is needed because reading these bytes again may start a new code, which overwrites
    // code_.
    char rest[sizeof code_];
    const int restLength = codeLength_ - 1;
    std::copy(code_ + 1, code_ + codeLength_, rest);
    const std::uint64_t restColumn = codeColumn_ + 1;
    // Cleared before the bytes are read again, or take would add them to the code just given up.
    codeLength_ = 0;
    putCharacters("@");
    for (int index = 0; index < restLength; ++index) {
        take(static_cast<std::uint8_t>(rest[index]),
             restColumn + static_cast<std::uint64_t>(index));
    }
}

void DisplayCodeDecoder::wrapIfFull() {
    // The row ends at column 80; what follows goes on the next row.
    if (column_ < kBulletinColumns) return;
    // Reached only when another character is to be shown, so a line of exactly 80 gets its single
    // rowEnded from its own line end.
    sink_.rowEnded();
    column_ = 0;
}

// The run must fit in what is left of the row, as the wrap is tested only before it.
void DisplayCodeDecoder::putCharacters(std::string_view run) {
    wrapIfFull();
    sink_.characters(run, attribute_);
    column_ += static_cast<int>(run.size());
}

void DisplayCodeDecoder::endLine() {
    sink_.rowEnded();
    column_ = 0;
    ++line_;
    lineColumn_ = 0;
}

void DisplayCodeDecoder::finish() {
    // A second call does nothing, so the sink is finished once.
    if (finished_) return;
    finished_ = true;
    if (codeLength_ > 0) {
        // Two bytes are enough here, where giveUpCode asks for three: its count includes the byte
        // that broke the code, and at the end of the file there is none.
        if (codeLength_ >= 2 && code_[1] == 'X') noteProblem(codeColumn_, kBadColourCode);
        const std::string rest(code_, static_cast<std::size_t>(codeLength_));
        codeLength_ = 0;
        // One byte at a time, so that the leftover text can wrap in its middle.
        for (const char byte : rest) putCharacters(std::string_view(&byte, 1));
    }
    sink_.finished();
}

void DisplayCodeDecoder::noteProblem(std::uint64_t column, const char* what) {
    // The first problem stands; later ones are dropped.
    if (problem_) return;
    problem_ = CodeProblem{line_, column, what};
}
