#include "viewer/glyph_text.h"

#include <array>
#include <cstdint>

#include "terminal/cp437.h"

namespace {

// Which bytes are their own glyph: printable ASCII, for a web page but the
// three characters it escapes. A bulletin is mostly these, so they are
// copied a stretch at a time.
constexpr std::array<bool, 256> ownGlyphs(bool html) {
    std::array<bool, 256> own{};
    for (int byte = ' '; byte <= '~'; ++byte)
        own[byte] = !(html && (byte == '<' || byte == '>' || byte == '&'));
    return own;
}
constexpr std::array<bool, 256> kTextOwn = ownGlyphs(false);
constexpr std::array<bool, 256> kHtmlOwn = ownGlyphs(true);

// The text a byte that is not its own glyph goes as.
std::string_view glyph(std::uint8_t byte, bool html) {
    if (html) {
        if (byte == '<') return "&lt;";
        if (byte == '>') return "&gt;";
        if (byte == '&') return "&amp;";
    }
    return utf8Glyph(byte);
}

}  // namespace

void appendGlyphs(ByteOutput& out, std::string_view run, bool html) {
    const std::array<bool, 256>& own = html ? kHtmlOwn : kTextOwn;
    std::size_t at = 0;
    while (at < run.size()) {
        std::size_t end = at;
        while (end < run.size() && own[static_cast<std::uint8_t>(run[end])]) ++end;
        if (end > at) out.append(run.substr(at, end - at));
        if (end == run.size()) break;
        out.append(glyph(static_cast<std::uint8_t>(run[end]), html));
        at = end + 1;
    }
}
