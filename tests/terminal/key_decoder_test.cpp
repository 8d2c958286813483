/*
 * Feeds raw terminal bytes to a decoder built from a terminal's key descriptions and checks which
 * key comes first and how many bytes it took. The caller removes those bytes and asks again, so
 * type-ahead is taken apart one key at a time. Each reading is compared as one text that holds the
 * key and its byte count.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/key_text.h"

namespace {

// The key and the count are left out of an incomplete reading, because they mean nothing until
// more bytes or a pause settle it.
std::string describe(const KeyReading& reading) {
    if (!reading.complete) return "waits";
    return describe(reading.key) + " from " + std::to_string(reading.used) + " bytes";
}

// Builds its text through the same function as the actual reading, so the two can differ only in
// key or count.
std::string expected(std::optional<Key> key, std::size_t used) {
    return describe(KeyReading{true, key, used});
}

// A terminal as the xterm family describes its keys, with a mouse report's
// start and the Backspace key sending 127.
KeyDecoder xtermKeys() {
    return KeyDecoder({{"kcuu1", "\033OA"},
                       {"kf1", "\033OP"},
                       {"kdch1", "\033[3~"},
                       {"kLFT5", "\033[1;5D"},
                       {"kmous", "\033[M"},
                       {"kbs", "\177"}},
                      true);
}

TEST(KeyDecoder, ReadsKeysCharactersAndAltFromTheBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        bool paused;
        std::string reading;
    };
    const KeyDecoder decoder = xtermKeys();
    // The count includes the Escape: "\033[1;5D" takes 6 bytes. A mouse report's start is complete
    // but holds no key, and its 3 bytes still have to be removed. Malformed UTF-8 costs one byte
    // at a time, so after 0xFF the letter that follows is still read, and the overlong pair gives
    // up only its first byte. Ctrl+C behind an Escape likewise stays in the input and becomes the
    // break key on the next read.
    const Case cases[] = {
        {"letter", "a", false, expected(Key::byte('a'), 1)},
        {"key sequence", "\033OA", false, expected(scanKey(72), 3)},
        {"key then a letter", "\033OAq", false, expected(scanKey(72), 3)},
        {"modified key", "\033[1;5D", false, expected(scanKey(115), 6)},
        {"backspace as the description has it", "\177", false, expected(Key::byte(8), 1)},
        {"start of a sequence", "\033[1;5", false, "waits"},
        {"lone Escape before the pause", "\033", false, "waits"},
        {"lone Escape after the pause", "\033", true, expected(Key::byte(27), 1)},
        {"Escape then a sequence: Alt", "\033\033OA", false, expected(scanKey(152), 4)},
        {"Escape then a letter: Alt", "\033q", false, expected(scanKey(16), 2)},
        {"a sequence cut short", "\033[1;5", true, expected(kForeign, 5)},
        {"Alt with [ alone", "\033[", true, expected(scanKey(26), 2)},
        {"a sequence the description lacks", "\033[57~", false, expected(kForeign, 5)},
        {"xterm's form the description lacks", "\033[1;3A", false, expected(scanKey(152), 6)},
        {"a mouse report's start", "\033[M", false, expected(std::nullopt, 3)},
        {"Ctrl+C", "\003", false, expected(Key{Key::Kind::Break, 3}, 1)},
        {"Ctrl+C after Escape stays the break key", "\033\003", false, expected(Key::byte(27), 1)},
        {"UTF-8 character", "\xC3\xA9", false, expected(Key::byte(0x82), 2)},
        {"UTF-8 character not in code page 437", "\xE2\x82\xAC", false, expected(kUnmappable, 3)},
        {"half a character", "\xC3", false, "waits"},
        {"half a character after the pause", "\xC3", true, expected(kUnmappable, 1)},
        {"a byte that is no UTF-8",
         "\xFF"
         "a",
         false, expected(kUnmappable, 1)},
        {"an overlong form", "\xC0\xAF", false, expected(kUnmappable, 1)},
        {"Alt with a UTF-8 letter", "\033\xC3\xA9", false, expected(kForeign, 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(decoder.read(c.bytes, c.paused)), c.reading)
            << c.name << ": " << printable(c.bytes);
}

TEST(KeyDecoder, KeepsTheFirstOfEqualSequences) {
    // Both names describe the same bytes. The first makes them Shift+End, which has End's code 79;
    // the second is the clear-to-end-of-line key, which would give 117.
    const KeyDecoder decoder({{"kEND", "\033[1;2F"}, {"kel", "\033[1;2F"}}, true);
    EXPECT_EQ(describe(decoder.read("\033[1;2F", false)), expected(scanKey(79), 6));
}

TEST(KeyDecoder, ReadsTypeAheadOneKeyAtATime) {
    const KeyDecoder decoder = xtermKeys();
    std::string bytes = "ab\033OP\033[3~\r\033";
    std::string keys;
    while (!bytes.empty()) {
        // The input counts as paused, since otherwise the Escape at the end would wait for more
        // bytes.
        const KeyReading reading = decoder.read(bytes, true);
        // A reading that used no bytes would leave the text unchanged and the loop would never
        // end.
        ASSERT_TRUE(reading.complete && reading.used > 0) << printable(bytes);
        keys += describe(reading) + "; ";
        bytes.erase(0, reading.used);
    }
    EXPECT_EQ(keys, expected(Key::byte('a'), 1) + "; " + expected(Key::byte('b'), 1) + "; " +
                        expected(scanKey(59), 3) + "; " + expected(scanKey(83), 4) + "; " +
                        expected(Key::byte(13), 1) + "; " + expected(Key::byte(27), 1) + "; ");
}

}  // namespace
