// The display-code decoder and every file output on any bytes: no crash, and
// the properties the outputs rely on hold for all of them. The same bytes fed
// in pieces (cut where the input's first byte says) decode as fed whole; no
// run of characters reaches past column 80; the ANSI file holds no byte that
// a screen would act on other than the sequences and line ends it means.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/viewer/conversion.h"
#include "tests/viewer/recording_sink.h"
#include "viewer/ansi_output.h"
#include "viewer/display_codes.h"
#include "viewer/html_output.h"
#include "viewer/sauce_record.h"
#include "viewer/text_output.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::string traceOf(std::string_view bytes, std::size_t piece) {
    RecordingSink sink;
    DisplayCodeDecoder decoder(sink);
    for (std::size_t at = 0; at < bytes.size(); at += piece) decoder.feed(bytes.substr(at, piece));
    decoder.finish();
    check(sink.longestRun <= 80);
    return sink.trace;
}

// The ANSI data with its own sequences and line ends taken out.
void checkAnsiData(const std::string& file) {
    for (std::size_t at = 0; at < file.size(); ++at) {
        const auto byte = static_cast<unsigned char>(file[at]);
        if (byte == 0x1b) {
            // Only CSI sequences: parameters, then one final letter.
            check(at + 1 < file.size() && file[at + 1] == '[');
            at += 2;
            while (at < file.size() && ((file[at] >= '0' && file[at] <= '9') || file[at] == ';'))
                ++at;
            check(at < file.size() && (file[at] == 'm' || file[at] == 'J' || file[at] == 'H'));
            continue;
        }
        if (byte == '\r') {
            check(at + 1 < file.size() && file[at + 1] == '\n');
            ++at;
            continue;
        }
        check(byte != 0 && !(byte >= 7 && byte <= 15) && byte != 26);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t piece = size > 0 ? 1 + data[0] % 7 : 1;
    check(traceOf(bytes, bytes.size() + 1) == traceOf(bytes, piece));

    checkAnsiData(convertedBy<AnsiOutput>(bytes, AnsiOptions{.sauce = false}));
    const std::string withRecord = convertedBy<AnsiOutput>(bytes, AnsiOptions{.date = "19960314"});
    check(withRecord.size() >= kSauceSize + 1 &&
          withRecord.compare(withRecord.size() - kSauceSize, 5, "SAUCE") == 0);
    const std::string page =
        convertedBy<HtmlOutput>(bytes, HtmlOptions{.brightBackgrounds = size % 2 == 1});
    check(page.ends_with("</html>\n"));
    // What the bulletin says never becomes markup.
    const std::string block = convertedBy<HtmlOutput>(bytes, HtmlOptions{.wholePage = false});
    const std::size_t screens = block.find("<pre");
    check(screens != std::string::npos);
    for (std::size_t at = block.find('<', screens); at != std::string::npos;
         at = block.find('<', at + 1)) {
        const std::string_view tag = std::string_view(block).substr(at + 1);
        check(tag.starts_with("span class=\"") || tag.starts_with("/span>") ||
              tag.starts_with("pre class=\"") || tag.starts_with("/pre>") ||
              tag.starts_with("/div>"));
    }
    check(convertedBy<TextOutput>(bytes).find('\x1b') == std::string::npos);
    return 0;
}
