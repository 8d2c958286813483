// The key decoder on any bytes from the terminal: no crash, every complete
// reading takes at least one byte and no more than it was given, a pause
// always completes a reading, and the keys do not depend on how the bytes
// were split into reads: the bytes cut at any point (the rest arriving
// before the input pauses), or arriving one at a time, give the keys that
// the whole give.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The key sequences of the xterm family and of the Linux console, so that
// sequences that begin alike (ESC [ and ESC [ [) are among them.
const std::vector<KeyCapability>& capabilities() {
    static const std::vector<KeyCapability> keys = {
        {"kcuu1", "\033OA"},  {"kcud1", "\033OB"},  {"kcub1", "\033[D"},  {"kcuf1", "\033[C"},
        {"kf1", "\033OP"},    {"kf5", "\033[15~"},  {"kdch1", "\033[3~"}, {"kLFT5", "\033[1;5D"},
        {"kmous", "\033[M"},  {"kbs", "\177"},      {"kf1", "\033[[A"},   {"khome", "\033[1~"},
        {"kend", "\033[4~"},  {"kich1", "\033[2~"}, {"kcbt", "\033[Z"},   {"kEND", "\033[1;2F"},
        {"kel", "\033[1;2F"}, {"kf12", "\033[24~"},
    };
    return keys;
}

// What the decoder makes of the bytes given in pieces: the first `cut` bytes,
// then the rest `step` bytes at a time, and then a pause.
std::string keysOf(const KeyDecoder& decoder, std::string_view bytes, std::size_t cut,
                   std::size_t step) {
    std::string waiting;
    std::string keys;
    const auto take = [&](bool paused) {
        while (!waiting.empty()) {
            const KeyReading reading = decoder.read(waiting, paused);
            if (!reading.complete) {
                check(!paused);  // after a pause every reading completes
                return;
            }
            check(reading.used > 0 && reading.used <= waiting.size());
            keys += reading.key ? std::to_string(static_cast<int>(reading.key->kind)) + ":" +
                                      std::to_string(reading.key->code)
                                : std::string("none");
            keys += "/" + std::to_string(reading.used) + " ";
            waiting.erase(0, reading.used);
        }
    };
    waiting.append(bytes.substr(0, cut));
    take(false);
    for (std::size_t at = cut; at < bytes.size(); at += step) {
        waiting.append(bytes.substr(at, step));
        take(false);
    }
    take(true);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the locale's encoding; every cut costs a decoding
    // of the whole, so the bytes are kept to what a burst of typing sends.
    const bool utf8 = (data[0] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1,
                                 std::min<std::size_t>(size - 1, 512));
    const KeyDecoder decoder(capabilities(), utf8);
    const std::string whole = keysOf(decoder, bytes, bytes.size(), 1);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        check(keysOf(decoder, bytes, cut, bytes.size()) == whole);
    check(keysOf(decoder, bytes, 0, 1) == whole);
    return 0;
}
