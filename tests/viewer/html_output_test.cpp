// The web page's text: a standalone page or only its block, the title made
// safe, the exact palette, blinking by CSS, and a new screen per clearing.

#include "viewer/html_output.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/viewer/conversion.h"

namespace {

std::string htmlOf(std::string_view bulletin, HtmlOptions options) {
    return convertedBy<HtmlOutput>(bulletin, std::move(options));
}

// The text between the first screen's opening tag and its end.
std::string firstScreen(const std::string& page) {
    const std::size_t start = page.find("<pre");
    const std::size_t end = page.find("</pre>");
    // A page without the tags gives an empty string, so a comparison fails plainly; substr from
    // npos would throw instead.
    if (start == std::string::npos || end == std::string::npos) return {};
    // The end tag itself is left out, which is why the expected texts stop at the closing span.
    return page.substr(start, end - start);
}

TEST(HtmlOutput, AStandalonePageWithItsTitleAndTheExactPalette) {
    const std::string page = htmlOf("@X0Bhi", HtmlOptions{.title = "Doors <& \"more\">"});
    // The language, and a phone's browser told not to lay it out as a desktop page.
    EXPECT_EQ(
        page.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                   "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n",
                   0),
        0u);
    EXPECT_NE(page.find("<title>Doors &lt;&amp; &quot;more&quot;&gt;</title>"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // The 16 colours in the order of an attribute's colour numbers; number 6 is brown, #AA5500,
    // not the dark yellow that the pattern of the others would give.
    for (const char* colour :
         {"#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
          "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"}) {
        EXPECT_NE(page.find(colour), std::string::npos) << colour;
    }
    // Class numbers are the attribute's two halves in decimal: 0x0B is foreground 11 on background
    // 0, hence f11 and b0 below.
    EXPECT_NE(page.find(".vanta-bulletin .f11{color:#55FFFF;}"), std::string::npos);
    EXPECT_NE(page.find(".vanta-bulletin .b7{background-color:#AAAAAA;}"), std::string::npos);
    EXPECT_NE(page.find("width:80ch"), std::string::npos);
    EXPECT_EQ(firstScreen(page), "<pre class=\"b0\">\n<span class=\"f11 b0\">hi</span>");
    EXPECT_TRUE(page.ends_with("</span></pre>\n</div>\n</body>\n</html>\n"));
}

TEST(HtmlOutput, TheFragmentIsTheBlockWithItsStyleOnly) {
    // A title is passed here too, so its absence below shows that a fragment drops it.
    const std::string block = htmlOf("x", HtmlOptions{.wholePage = false, .title = "t"});
    // rfind with position 0 can match at the very start alone, so this tests the prefix.
    EXPECT_EQ(block.rfind("<style>\n", 0), 0u);
    EXPECT_EQ(block.find("<html"), std::string::npos);
    EXPECT_EQ(block.find("<title"), std::string::npos);
    EXPECT_NE(block.find("<div class=\"vanta-bulletin\">\n<pre class=\"b0\">\n"),
              std::string::npos);
    EXPECT_TRUE(block.ends_with("</pre>\n</div>\n"));
}

TEST(HtmlOutput, CellsBecomeGlyphsInSpansOfTheirColours) {
    struct Case {
        const char* name;
        std::string bulletin;
        bool brightBackgrounds;
        std::string screen;
    };
    // 0x9E shows the choice for the top bit: its upper half is 9, read as blinking on background 1
    // (b1 k) or, with bright backgrounds, as background 9 (b9). HTML parsers drop one line feed
    // directly after the opening pre tag, so the page writes one of its own and an empty first row
    // adds a second.
    const Case cases[] = {
        {"box characters and escaped text", "@X78\xDA\xC4<&>", false,
         "<pre class=\"b0\">\n<span class=\"f8 b7\">┌─&lt;&amp;&gt;"},
        {"a first empty row survives the tag's line feed", "\r\nx", false,
         "<pre class=\"b0\">\n\n<span class=\"f7 b0\">x"},
        {"blink", "@X9Eb", false, "<pre class=\"b0\">\n<span class=\"f14 b1 k\">b"},
        {"bright backgrounds", "@X9Eb", true, "<pre class=\"b0\">\n<span class=\"f14 b9\">b"},
        {"a new colour closes the span", "@X0Aa@X0Cb", false,
         "<pre class=\"b0\">\n<span class=\"f10 b0\">a</span><span class=\"f12 b0\">b"},
        {"a clearing before anything is shown only colours the screen", "@X10@CLS@x", false,
         "<pre class=\"b1\">\n<span class=\"f0 b1\">x"},
        {"control bytes as glyphs", "\x01\x7f", false,
         "<pre class=\"b0\">\n<span class=\"f7 b0\">☺⌂"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            firstScreen(htmlOf(c.bulletin, HtmlOptions{.brightBackgrounds = c.brightBackgrounds})),
            c.screen + "</span>")
            << c.name;
    }
    // A clearing after something was shown starts the next screen.
    const std::string two = htmlOf("one@X40@CLS@two", HtmlOptions{});
    // 0x40 is black on 4, so the new screen gets b4 and its text f0 b4. The open span and screen
    // are closed before the next one starts.
    EXPECT_NE(two.find("one</span></pre>\n<pre class=\"b4\">\n<span class=\"f0 b4\">two"),
              std::string::npos)
        << two;
}

}  // namespace
