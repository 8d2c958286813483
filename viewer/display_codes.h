#pragma once
// The host's display codes in a bulletin, read as the caller's screen shows
// them: code page 437 text, "@CLS@" clears the screen, "@X" and two hex
// digits (either case) set the colour, background first. Anything else that
// starts with "@" is text as it stands. CR LF, a lone LF or a lone CR ends a
// line; a Ctrl-Z ends the data; every other byte, 0-31 and 127 included, is a
// character shown as its PC glyph. A line longer than 80 characters wraps at
// column 80, and a line of exactly 80 adds no blank row after it.
//
// The decoder is fed the file in pieces of any size and keeps no more than
// one unfinished code, so a bulletin of any length is read in bounded memory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "viewer/screen_sink.h"

// The first place where the bulletin is not what the host's codes describe;
// the viewer shows it anyway, and refuses it when asked to be strict.
struct CodeProblem {
    std::uint64_t line = 0;    // 1-based line of the bulletin file
    std::uint64_t column = 0;  // 1-based byte of that line
    std::string what;
};

class DisplayCodeDecoder {
  public:
    explicit DisplayCodeDecoder(ScreenSink& sink);

    // Decodes the next piece of the file.
    void feed(std::string_view bytes);
    // The file ended: an unfinished code is text after all, and the sink is finished.
    void finish();

    // True once a Ctrl-Z ended the data (the rest of the file is not shown).
    bool ended() const { return ended_; }
    const std::optional<CodeProblem>& problem() const { return problem_; }

  private:
    // Takes the ordinary characters at the start of the bytes, as far as
    // the row goes; returns how many were taken.
    std::size_t takeRun(std::string_view bytes);
    void take(std::uint8_t byte, std::uint64_t column);
    void takeByte(std::uint8_t byte, std::uint64_t column);
    void giveUpCode();
    void wrapIfFull();
    void putCharacters(std::string_view run);
    void endLine();
    void noteProblem(std::uint64_t column, const char* what);

    ScreenSink& sink_;
    std::uint8_t attribute_ = 7;  // light grey on black, as a caller's screen starts
    int column_ = 0;              // characters on the current screen row, 0-80
    bool afterCarriageReturn_ = false;
    bool ended_ = false;
    bool finished_ = false;
    // An unfinished "@CLS@" or "@Xhh" and where in the file it began.
    char code_[5] = {};
    int codeLength_ = 0;
    std::uint64_t codeColumn_ = 0;
    std::uint64_t line_ = 1;
    std::uint64_t lineColumn_ = 0;  // bytes of the current line read so far
    std::optional<CodeProblem> problem_;
};
