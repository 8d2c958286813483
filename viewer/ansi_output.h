#pragma once
// The bulletin as an ANSI art file for BBS software and art viewers that
// show ANSI: code page 437 bytes, ECMA-48 colour sequences in the classic
// form (bold for the bright foregrounds, blink for attribute bit 7), CR LF
// line ends after a reset to the default colours, the rows of a screen
// cleared in a colour written out in full, and the SAUCE record at the end
// unless left out.

#include <cstdint>
#include <string>

#include "viewer/byte_output.h"
#include "viewer/screen_sink.h"

struct AnsiOptions {
    bool sauce = true;
    bool brightBackgrounds = false;  // told to viewers by the record's flag
    std::string title;               // code page 437
    std::string author;              // code page 437
    std::string date;                // CCYYMMDD
};

class AnsiOutput : public ScreenSink {
  public:
    AnsiOutput(ByteOutput& out, AnsiOptions options);
    void cleared(std::uint8_t attribute) override;
    void characters(std::string_view run, std::uint8_t attribute) override;
    void rowEnded() override;
    void finished() override;

  private:
    void setAttribute(std::uint8_t attribute);
    bool clearedInColour() const;
    void fillRow();

    ByteOutput& out_;
    AnsiOptions options_;
    int attribute_ = -1;  // what the viewer's screen has, -1 before any colour was set
    int column_ = 0;
    bool afterFullRow_ = false;
    std::uint8_t clearedTo_ = 7;  // the attribute of the last clearing
    std::uint64_t rows_ = 0;
};
