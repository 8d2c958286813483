#include "viewer/ansi_output.h"

#include <algorithm>
#include <array>
#include <utility>

#include "terminal/narrow_glyphs.h"
#include "terminal/terminal_colors.h"
#include "viewer/sauce_record.h"

namespace {

// Light grey on black: what a reset gives on a caller's screen.
constexpr int kDefaultAttribute = 0x07;

// Bytes that an ANSI screen acts on instead of showing their glyph (a bell,
// a cursor movement, a character set switch, the end mark, a sequence): their
// nearest ASCII character stands in for them.
constexpr std::array<bool, 256> kActedOn = [] {
    std::array<bool, 256> actedOn{};
    for (const int byte : {0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 26, 27})
        actedOn[static_cast<std::size_t>(byte)] = true;
    return actedOn;
}();

std::string sgrFor(int attribute) {
    const int foreground = attribute & 15;
    std::string sgr = "\x1b[0;";
    if (foreground >= 8) sgr += "1;";
    if (attribute & 0x80) sgr += "5;";
    sgr += std::to_string(30 + terminalColorForCga(foreground & 7));
    sgr += ';';
    sgr += std::to_string(40 + terminalColorForCga((attribute >> 4) & 7));
    sgr += 'm';
    return sgr;
}

}  // namespace

AnsiOutput::AnsiOutput(ByteOutput& out, AnsiOptions options)
    : out_(out), options_(std::move(options)) {}

void AnsiOutput::setAttribute(std::uint8_t attribute) {
    if (attribute_ == attribute) return;
    attribute_ = attribute;
    static const std::array<std::string, 256> kSequences = [] {
        std::array<std::string, 256> sequences;
        for (int value = 0; value < 256; ++value)
            sequences[static_cast<std::size_t>(value)] = sgrFor(value);
        return sequences;
    }();
    out_.append(kSequences[attribute]);
}

void AnsiOutput::cleared(std::uint8_t attribute) {
    // The erase takes the colours set before it, as the clearing does.
    setAttribute(attribute);
    clearedTo_ = attribute;
    out_.append("\x1b[2J\x1b[1;1H");
    column_ = 0;
    afterFullRow_ = false;
}

void AnsiOutput::characters(std::string_view run, std::uint8_t attribute) {
    setAttribute(attribute);
    afterFullRow_ = false;
    column_ += static_cast<int>(run.size());
    std::size_t start = 0;
    for (std::size_t index = 0; index < run.size(); ++index) {
        const auto byte = static_cast<std::uint8_t>(run[index]);
        if (!kActedOn[byte]) continue;
        out_.append(run.substr(start, index - start));
        out_.append(narrowGlyph(byte).ascii);
        start = index + 1;
    }
    out_.append(run.substr(start));
}

bool AnsiOutput::clearedInColour() const {
    return (clearedTo_ & 0xF0) != 0;
}

void AnsiOutput::fillRow() {
    // Art viewers erase a screen without its colour and terminals only where
    // they erase with the background, so the cells a coloured clearing left
    // on a row are written out as blanks in its colours.
    if (!clearedInColour() || column_ == 0 || column_ >= kBulletinColumns) return;
    setAttribute(clearedTo_);
    out_.append(std::string(static_cast<std::size_t>(kBulletinColumns - column_), ' '));
    column_ = kBulletinColumns;
}

void AnsiOutput::rowEnded() {
    ++rows_;
    if (clearedInColour() && column_ == 0) {
        // An empty row of a coloured screen: start it so that fillRow writes it whole.
        setAttribute(clearedTo_);
        out_.append(' ');
        column_ = 1;
    }
    fillRow();
    if (column_ == kBulletinColumns) {
        // A full row already put the cursor on the next row (art viewers wrap
        // at once, terminals at the next character): a line end would add a
        // blank row.
        column_ = 0;
        afterFullRow_ = true;
        return;
    }
    // An empty row after a full one: one blank moves the cursor onto it on
    // both kinds of screen before the line end leaves it; in the colours the
    // screen was cleared to, it looks as the empty row does.
    if (afterFullRow_) {
        setAttribute(static_cast<std::uint8_t>((clearedTo_ & 0xF0) | 7));
        out_.append(' ');
    }
    afterFullRow_ = false;
    column_ = 0;
    // A terminal that scrolls at the line end paints the new row in the
    // colours still set; after a reset that is the default a caller's screen has.
    if (attribute_ >= 0 && attribute_ != kDefaultAttribute) {
        out_.append("\x1b[0m");
        attribute_ = -1;
    }
    out_.append("\r\n");
}

void AnsiOutput::finished() {
    if (column_ > 0) ++rows_;
    fillRow();
    if (attribute_ >= 0) out_.append("\x1b[0m");
    if (options_.sauce) {
        SauceFields fields;
        fields.title = options_.title;
        fields.author = options_.author;
        fields.date = options_.date;
        fields.fileSize =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(out_.count(), 0xFFFFFFFF));
        fields.rows = static_cast<std::uint16_t>(std::min<std::uint64_t>(rows_, 0xFFFF));
        fields.brightBackgrounds = options_.brightBackgrounds;
        out_.append('\x1a');
        out_.append(sauceRecord(fields));
    }
    out_.flush();
}
