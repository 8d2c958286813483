/*
 * Turns a text into a tree of JsonValue by recursive descent, or into nothing at the first breach
 * of the grammar. All reading methods share one position, at_, which moves forward only and is not
 * put back after a failure, so a false result must travel straight up to parse, which drops the
 * half-built tree. value picks the reader by the next byte, and object and array call it again for
 * what they hold. The tree owns copies of its strings and may outlive the text.
 */
#pragma once
// A strict reader of JSON text (RFC 8259: one value, UTF-8 throughout, no
// trailing commas, no bare control bytes) for the fuzz targets that check a
// report a script will parse. Written apart from the report's own writer, so
// that the two do not share a fault.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/cp437.h"

// Which fields are filled depends on type; text stays empty for Null, Boolean, Array and Object. A
// number is kept as its characters, so no precision is lost and 1.0 stays distinct from 1.
struct JsonValue {
    enum class Type { Null, Boolean, Number, String, Array, Object };
    Type type = Type::Null;
    std::string text;               // a string's characters (UTF-8), or a number as written
    std::vector<JsonValue> items;   // an array's items, or an object's values
    std::vector<std::string> keys;  // an object's member names, one per value

    // Repeated names are all kept by the reader, and the first one wins here. The pointer leads
    // into items, so it holds only while this value lives and items is unchanged. A value that is
    // not an object has no keys and gives nullptr.
    const JsonValue* member(std::string_view name) const {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == name) return &items[i];
        return nullptr;
    }
};

class JsonReader {
  public:
    // The value the whole text is, or nothing when it is not JSON.
    static std::optional<JsonValue> parse(std::string_view text) {
        JsonReader reader(text);
        JsonValue value;
        if (!reader.value(value, 0)) return std::nullopt;
        reader.blanks();
        // Without this test a valid beginning would be enough: "1 2" would pass as 1.
        if (reader.at_ != text.size()) return std::nullopt;
        return value;
    }

  private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // The cast keeps bytes from 0x80 up positive, so that none of them can be mistaken for the -1
    // that marks the end.
    int peek() const { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : -1; }
    bool take(char c) {
        if (peek() != static_cast<unsigned char>(c)) return false;
        ++at_;
        return true;
    }
    void blanks() {
        while (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r') ++at_;
    }
    // Needs at_ no further than the end of the text, since substr throws beyond it. A text that
    // ends too soon gives a shorter piece, which compares unequal.
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    bool value(JsonValue& out, int depth) {
        // Bounds the recursion, so that deep nesting fails instead of using up the stack. The
        // outermost value has depth 0, so 65 nested empty arrays pass and 66 do not.
        if (depth > 64) return false;
        blanks();
        switch (peek()) {
            case '{':
                return object(out, depth);
            case '[':
                return array(out, depth);
            case '"':
                out.type = JsonValue::Type::String;
                return string(out.text);
            case 't':
                out.type = JsonValue::Type::Boolean;
                return word("true");
            case 'f':
                out.type = JsonValue::Type::Boolean;
                return word("false");
            case 'n':
                out.type = JsonValue::Type::Null;
                return word("null");
            // Stray characters and the end of the text land here too, and number refuses them.
            default:
                out.type = JsonValue::Type::Number;
                return number(out.text);
        }
    }

    bool object(JsonValue& out, int depth) {
        out.type = JsonValue::Type::Object;
        ++at_;
        blanks();
        // The one place where a closing brace may come without a member before it; after a comma
        // the loop insists on a name, which refuses {"a":1,}.
        if (take('}')) return true;
        for (;;) {
            blanks();
            std::string key;
            if (!string(key)) return false;
            blanks();
            if (!take(':')) return false;
            JsonValue member;
            if (!value(member, depth + 1)) return false;
            // Name and value are added together, once both are read, which keeps keys and items
            // the same length for member.
            out.keys.push_back(std::move(key));
            out.items.push_back(std::move(member));
            blanks();
            if (take('}')) return true;
            if (!take(',')) return false;
        }
    }

    bool array(JsonValue& out, int depth) {
        out.type = JsonValue::Type::Array;
        ++at_;
        blanks();
        if (take(']')) return true;
        for (;;) {
            JsonValue item;
            if (!value(item, depth + 1)) return false;
            out.items.push_back(std::move(item));
            blanks();
            if (take(']')) return true;
            if (!take(',')) return false;
        }
    }

    bool number(std::string& out) {
        const std::size_t start = at_;
        take('-');
        // A leading zero stands alone: of "01" only the 0 is taken, and the 1 left over makes the
        // caller fail.
        if (take('0')) {
        } else if (peek() >= '1' && peek() <= '9') {
            while (peek() >= '0' && peek() <= '9') ++at_;
        } else {
            return false;
        }
        if (take('.')) {
            if (!(peek() >= '0' && peek() <= '9')) return false;
            while (peek() >= '0' && peek() <= '9') ++at_;
        }
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (!(peek() >= '0' && peek() <= '9')) return false;
            while (peek() >= '0' && peek() <= '9') ++at_;
        }
        out = std::string(text_.substr(start, at_ - start));
        return true;
    }

    // Takes exactly four digits, most significant first: 00e9 gives 14 * 16 + 9 = 233.
    bool hexDigits(std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int c = peek();
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return false;
            value = value * 16 + static_cast<std::uint32_t>(digit);
            ++at_;
        }
        return true;
    }

    // One character of UTF-8 as it stands in the text, checked by its code
    // point: no overlong form, no surrogate, nothing past U+10FFFF.
    bool utf8Character(std::string& out) {
        const int lead = peek();
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        // Length 0 means a byte that cannot begin a character, such as a lone 0x80. The size test
        // must come before the loop below, which indexes text_ without one.
        if (length == 0 || at_ + static_cast<std::size_t>(length) > text_.size()) return false;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. E2 82 AC thus starts from 2 and becomes 0x20AC.
        std::uint32_t code = length == 1 ? static_cast<std::uint32_t>(lead)
                                         : static_cast<std::uint32_t>(lead) & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            const auto byte = static_cast<unsigned char>(text_[at_ + static_cast<std::size_t>(i)]);
            if ((byte & 0xC0) != 0x80) return false;
            code = (code << 6) | (byte & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length. C0 80 decodes to 0, below
        // 0x80, and is refused as overlong.
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        out.append(text_.substr(at_, static_cast<std::size_t>(length)));
        at_ += static_cast<std::size_t>(length);
        return true;
    }

    // Appends to out, so callers pass an empty string.
    bool string(std::string& out) {
        if (!take('"')) return false;
        for (;;) {
            const int c = peek();
            if (c < 0 || c < 0x20) return false;
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c != '\\') {
                if (!utf8Character(out)) return false;
                continue;
            }
            ++at_;
            const int escaped = peek();
            // When the text ends after the backslash, this steps one past the end; the default
            // case then fails, and nothing reads at at_ again.
            ++at_;
            switch (escaped) {
                case '"':
                case '\\':
                case '/':
                    out += static_cast<char>(escaped);
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!hexDigits(code)) return false;
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (!word("\\u") || !hexDigits(low) || low < 0xDC00 || low > 0xDFFF)
                            return false;
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200
                        // = 0x1F600. A high half without a low one right behind it, or a low half
                        // alone, is refused, so appendUtf8 never gets a surrogate.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        return false;
                    }
                    appendUtf8(out, code);
                    break;
                }
                default:
                    return false;
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};
