#include "viewer/text_output.h"

#include "viewer/glyph_text.h"

void TextOutput::cleared(std::uint8_t) {}

void TextOutput::characters(std::string_view run, std::uint8_t) {
    rowStarted_ = true;
    appendGlyphs(out_, run, false);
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
