#include "viewer/html_output.h"

#include <cstdio>
#include <utility>

#include "terminal/terminal_colors.h"
#include "viewer/glyph_text.h"

namespace {

// The font stack: monospace faces that have the box-drawing characters, so
// that frames join up; the line height of each face's own (normal) keeps
// the vertical bars of one row touching those of the next.
constexpr std::string_view kFontStack =
    "\"DejaVu Sans Mono\", \"Noto Sans Mono\", \"Liberation Mono\", \"Cascadia Mono\", "
    "Consolas, \"Lucida Console\", \"Courier New\", monospace";

std::string colourText(int cga) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(cgaRgb(cga)));
    return text;
}

std::string styleSheet() {
    std::string css;
    css += ".vanta-bulletin{display:inline-block;}\n";
    css += ".vanta-bulletin pre{margin:0;padding:0;width:80ch;overflow:hidden;white-space:pre;";
    css += "font-family:";
    css += kFontStack;
    // 80 columns fit the width of the window: the font scales down with it
    // from 16px to no less than 8px (a monospace cell is about 0.6em wide, so
    // 80 of them take 48.4em), and a phone's browser does not enlarge it.
    css += ";font-size:clamp(8px,calc(98vw / 48.4),16px);line-height:normal;";
    css += "-webkit-text-size-adjust:100%;text-size-adjust:100%;";
    css += "color:#AAAAAA;background-color:#000000;}\n";
    for (int cga = 0; cga < 16; ++cga) {
        css += ".vanta-bulletin .f" + std::to_string(cga) + "{color:" + colourText(cga) + ";}\n";
    }
    for (int cga = 0; cga < 16; ++cga) {
        css += ".vanta-bulletin .b" + std::to_string(cga) + "{background-color:" + colourText(cga) +
               ";}\n";
    }
    // The PC blinks a character by hiding it half the time; its background stays.
    css += ".vanta-bulletin .k{animation:vanta-blink 1.066s steps(1,end) infinite;}\n";
    css += "@keyframes vanta-blink{50%{color:transparent;}}\n";
    css += "@media (prefers-reduced-motion:reduce){.vanta-bulletin .k{animation:none;}}\n";
    return css;
}

}  // namespace

std::string htmlEscaped(std::string_view utf8) {
    std::string out;
    for (const char c : utf8) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

HtmlOutput::HtmlOutput(ByteOutput& out, HtmlOptions options)
    : out_(out), options_(std::move(options)) {
    for (int attribute = 0; attribute < 256; ++attribute) {
        const int background = options_.brightBackgrounds ? attribute >> 4 : (attribute >> 4) & 7;
        const bool blink = !options_.brightBackgrounds && (attribute & 0x80);
        spans_[static_cast<std::size_t>(attribute)] =
            "<span class=\"f" + std::to_string(attribute & 15) + " b" + std::to_string(background) +
            (blink ? " k\">" : "\">");
    }
}

void HtmlOutput::openScreen(int background) {
    if (!started_) {
        started_ = true;
        if (options_.wholePage) {
            // The headings of a bulletin are English.
            out_.append(
                "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                "<title>");
            out_.append(htmlEscaped(options_.title));
            out_.append("</title>\n<style>\n");
            out_.append(styleSheet());
            out_.append("body{margin:0;padding:min(8px,1vw);background-color:#000000;}\n");
            out_.append("</style>\n</head>\n<body>\n");
        } else {
            out_.append("<style>\n");
            out_.append(styleSheet());
            out_.append("</style>\n");
        }
        out_.append("<div class=\"vanta-bulletin\">\n");
    }
    // The line feed after the tag is dropped by HTML, so a first empty row survives.
    out_.append("<pre class=\"b" + std::to_string(background) + "\">\n");
    screenOpen_ = true;
}

void HtmlOutput::closeScreen() {
    if (!screenOpen_) return;
    if (attribute_ >= 0) out_.append("</span>");
    attribute_ = -1;
    out_.append("</pre>\n");
    screenOpen_ = false;
}

void HtmlOutput::setAttribute(std::uint8_t attribute) {
    if (attribute_ == attribute) return;
    if (attribute_ >= 0) out_.append("</span>");
    attribute_ = attribute;
    out_.append(spans_[attribute]);
}

void HtmlOutput::cleared(std::uint8_t attribute) {
    // The next screen is opened by what it shows, so that a clearing before
    // anything was shown only changes its colour.
    closeScreen();
    background_ = options_.brightBackgrounds ? attribute >> 4 : (attribute >> 4) & 7;
}

void HtmlOutput::showScreen() {
    if (!screenOpen_) openScreen(background_);
}

void HtmlOutput::characters(std::string_view run, std::uint8_t attribute) {
    showScreen();
    setAttribute(attribute);
    appendGlyphs(out_, run, true);
}

void HtmlOutput::rowEnded() {
    showScreen();
    out_.append('\n');
}

void HtmlOutput::finished() {
    if (!started_) openScreen(background_);
    closeScreen();
    out_.append("</div>\n");
    if (options_.wholePage) out_.append("</body>\n</html>\n");
    out_.flush();
}
