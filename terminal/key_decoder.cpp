#include "terminal/key_decoder.h"

#include <cwchar>
#include <utility>

#include "terminal/terminal_keys.h"

KeyDecoder::KeyDecoder(std::vector<KeyCapability> keys, bool utf8)
    : keys_(std::move(keys)), utf8_(utf8) {
    for (const KeyCapability& key : keys_)
        if (!key.bytes.empty()) starts_[static_cast<unsigned char>(key.bytes[0])] = true;
}

KeyDecoder::Match KeyDecoder::match(std::string_view bytes, const KeyCapability*& found) const {
    found = nullptr;
    if (bytes.empty() || !starts_[static_cast<unsigned char>(bytes[0])]) return Match::None;
    bool partial = false;
    for (const KeyCapability& key : keys_) {
        const std::string_view known = key.bytes;
        if (known.empty()) continue;
        if (bytes.substr(0, known.size()) == known) {
            // The shortest key the bytes begin with: the terminal sent it
            // whole, whatever follows is the next key.
            if (found == nullptr || known.size() < found->bytes.size()) found = &key;
        } else if (known.substr(0, bytes.size()) == bytes) {
            partial = true;
        }
    }
    if (found != nullptr) return Match::Whole;
    return partial ? Match::Partial : Match::None;
}

KeyDecoder::Character KeyDecoder::character(std::string_view bytes) const {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80) return {1, first};
    if (utf8_) {
        // The length the first byte announces, and the bits it carries.
        std::size_t length = 0;
        char32_t value = 0;
        if (first >= 0xC2 && first <= 0xDF) {
            length = 2;
            value = first & 0x1F;
        } else if (first >= 0xE0 && first <= 0xEF) {
            length = 3;
            value = first & 0x0F;
        } else if (first >= 0xF0 && first <= 0xF4) {
            length = 4;
            value = first & 0x07;
        } else {
            return {1, std::nullopt};
        }
        for (std::size_t i = 1; i < length; ++i) {
            if (i == bytes.size()) return {0, std::nullopt};
            const auto next = static_cast<unsigned char>(bytes[i]);
            if ((next & 0xC0) != 0x80) return {1, std::nullopt};
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are no characters.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return {1, std::nullopt};
        return {length, value};
    }
    // Another encoding of the locale, a byte at a time as it arrives.
    std::mbstate_t state{};
    for (std::size_t length = 1; length <= bytes.size(); ++length) {
        state = std::mbstate_t{};
        wchar_t wide = 0;
        const std::size_t got = std::mbrtowc(&wide, bytes.data(), length, &state);
        if (got == static_cast<std::size_t>(-2)) continue;
        if (got == static_cast<std::size_t>(-1)) return {1, std::nullopt};
        return {got == 0 ? 1 : got, static_cast<char32_t>(wide)};
    }
    return {0, std::nullopt};
}

KeyReading KeyDecoder::read(std::string_view bytes, bool paused) const {
    if (bytes.empty()) return {};
    const KeyCapability* key = nullptr;
    const Match matched = match(bytes, key);
    if (matched == Match::Whole)
        return {true, pcKeyForCapability(key->name, key->bytes), key->bytes.size()};
    if (matched == Match::Partial && !paused) return {};
    const Character first = character(bytes);
    if (first.length == 0) {
        if (!paused) return {};
        return {true, Key{Key::Kind::Unmappable, 0}, bytes.size()};
    }
    if (!first.value) return {true, Key{Key::Kind::Unmappable, 0}, first.length};
    if (*first.value != ascii::kEscape)
        return {true, pcKeyForCharacter(*first.value), first.length};
    KeyReading reading = afterEscape(bytes.substr(1), paused);
    if (reading.complete) ++reading.used;
    return reading;
}

// An Escape that starts none of the terminal's sequences: a sequence right
// after it is Alt with that key (rxvt sends Alt so); anything else is read
// in the common forms.
KeyReading KeyDecoder::afterEscape(std::string_view following, bool paused) const {
    const KeyCapability* key = nullptr;
    const Match matched = match(following, key);
    if (matched == Match::Whole) {
        const std::optional<Key> pressed = pcKeyForCapability(key->name, key->bytes);
        return {true, pressed ? withAlt(*pressed) : Key::byte(ascii::kEscape), key->bytes.size()};
    }
    if (matched == Match::Partial && !paused) return {};
    // The characters that followed, with where each ends among the bytes.
    std::u32string characters;
    std::vector<std::size_t> ends;
    std::size_t at = 0;
    while (at < following.size()) {
        const Character next = character(following.substr(at));
        // Half a character, or a byte that is none, ends what can belong to
        // the Escape.
        if (next.length == 0 || !next.value) break;
        characters += *next.value;
        at += next.length;
        ends.push_back(at);
    }
    const EscapeReading reading = readAfterEscape(characters, paused);
    if (!reading.complete) return {};
    return {true, reading.key, reading.used == 0 ? 0 : ends[reading.used - 1]};
}
