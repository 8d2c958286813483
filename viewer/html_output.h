#pragma once
// The bulletin as a web page: one standalone HTML5 page (UTF-8, inline CSS,
// no script), or only its block to paste into a page of the BBS's site. The
// block is 80 monospace columns in the exact CGA colours; blinking is done by
// CSS. Each clearing of the caller's screen starts a new screen of the block,
// in the colour it was cleared to, since a page cannot take back what it showed.

#include <array>
#include <cstdint>
#include <string>

#include "viewer/byte_output.h"
#include "viewer/screen_sink.h"

struct HtmlOptions {
    bool wholePage = true;           // false: only the block (with its style)
    bool brightBackgrounds = false;  // attribute bit 7 is the bright half of the background
    std::string title = {};          // UTF-8
};

class HtmlOutput : public ScreenSink {
  public:
    HtmlOutput(ByteOutput& out, HtmlOptions options);
    void cleared(std::uint8_t attribute) override;
    void characters(std::string_view run, std::uint8_t attribute) override;
    void rowEnded() override;
    void finished() override;

  private:
    void openScreen(int background);
    void showScreen();
    void closeScreen();
    void setAttribute(std::uint8_t attribute);

    ByteOutput& out_;
    HtmlOptions options_;
    bool started_ = false;
    bool screenOpen_ = false;
    int background_ = 0;                  // of the next screen to open
    int attribute_ = -1;                  // the attribute of the open span, -1 when none is open
    std::array<std::string, 256> spans_;  // the opening tag of each attribute's span
};

// Text made safe to stand in HTML text or a quoted attribute.
std::string htmlEscaped(std::string_view utf8);
