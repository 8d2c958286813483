#pragma once
// The bulletin as plain UTF-8 text for mail and logs: the characters as
// their glyphs, one line per screen row, the colours and clearing left out.

#include "viewer/byte_output.h"
#include "viewer/screen_sink.h"

class TextOutput : public ScreenSink {
  public:
    explicit TextOutput(ByteOutput& out) : out_(out) {}
    void cleared(std::uint8_t attribute) override;
    void characters(std::string_view run, std::uint8_t attribute) override;
    void rowEnded() override;
    void finished() override;

  private:
    ByteOutput& out_;
    bool rowStarted_ = false;
};
