#include "viewer/text_output.h"

#include "terminal/cp437.h"

void TextOutput::cleared(std::uint8_t) {}

void TextOutput::characters(std::string_view run, std::uint8_t) {
    rowStarted_ = true;
    for (const char byte : run) out_.append(utf8Glyph(static_cast<std::uint8_t>(byte)));
}

void TextOutput::rowEnded() {
    rowStarted_ = false;
    out_.append('\n');
}

void TextOutput::finished() {
    // A text file ends with a line end even when the bulletin's last line had none.
    if (rowStarted_) out_.append('\n');
    out_.flush();
}
