#pragma once
// The bytes read from the terminal turned into the PC's keys. A key sequence
// of the terminal's description is its key; an Escape before a key is Alt
// with it; other bytes are characters in the locale's encoding. Bytes that
// may be the start of a sequence still arriving wait for more until the
// input pauses.
//
// The decoder only looks at bytes; reading them and timing the pause is the
// display's job.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "terminal/keys.h"

// One key capability of the terminal: its terminfo name and the bytes the
// terminal sends for it. The PC key it stands for is only looked up when
// the bytes arrive: most capabilities of a description are never typed.
struct KeyCapability {
    std::string_view name;
    std::string_view bytes;
};

struct KeyReading {
    bool complete = false;  // false: more bytes may still belong to the key
    std::optional<Key> key;
    std::size_t used = 0;  // bytes taken, once complete
};

class KeyDecoder {
  public:
    // Where two capabilities have the same bytes, the first one counts. The
    // names and bytes must outlive the decoder.
    KeyDecoder(std::vector<KeyCapability> keys, bool utf8);

    // The key at the front of the bytes. `paused`: nothing arrived for the
    // escape delay, so the bytes there are all there is for now.
    KeyReading read(std::string_view bytes, bool paused) const;

  private:
    enum class Match { None, Partial, Whole };
    // The terminal's key that the bytes begin with, or whether they could
    // still become one.
    Match match(std::string_view bytes, const KeyCapability*& found) const;
    // The first character of the bytes and its length in bytes; 0 when
    // incomplete, and no character when the bytes are none in the encoding.
    struct Character {
        std::size_t length = 0;
        std::optional<char32_t> value;
    };
    Character character(std::string_view bytes) const;
    KeyReading afterEscape(std::string_view following, bool paused) const;

    std::vector<KeyCapability> keys_;
    std::array<bool, 256> starts_{};  // the first bytes of the keys
    bool utf8_;
};
