#pragma once
// A text of at most Width code page 437 bytes, held in place. Each field of a
// door has a fixed width in the door menu file, so a table of 500 doors needs
// no text on the heap: a door is one block of bytes, copied, moved and
// dropped as such. It reads as text wherever a std::string_view (or a
// std::string) is taken, and takes any text in assignment.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

template <std::size_t Width>
class FixedText {
    static_assert(Width > 0 && Width < 256, "the length is kept in one byte");

    template <class Text>
    static constexpr bool kIsText =
        std::is_convertible_v<const Text&, std::string_view> && !std::is_same_v<Text, FixedText>;

  public:
    static constexpr std::size_t kWidth = Width;

    FixedText() = default;
    template <class Text>
    requires kIsText<Text> FixedText(const Text& text) { assign(std::string_view(text)); }
    template <class Text>
    requires kIsText<Text> FixedText& operator=(const Text& text) {
        assign(std::string_view(text));
        return *this;
    }

    // A text longer than the width is cut to it: a field holds no more than
    // its columns in the file, so a line written from a door keeps them.
    void assign(std::string_view text) {
        size_ = static_cast<unsigned char>(std::min(text.size(), Width));
        std::char_traits<char>::move(text_, text.data(), size_);
    }
    void assign(std::size_t count, char c) {
        size_ = static_cast<unsigned char>(std::min(count, Width));
        std::memset(text_, c, size_);
    }
    // The text followed by blanks up to the full width.
    void assignPadded(std::string_view text) {
        assign(text);
        if (size_ == Width) return;
        std::memset(text_ + size_, ' ', Width - size_);
        size_ = static_cast<unsigned char>(Width);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char* data() const { return text_; }
    char* data() { return text_; }
    const char* begin() const { return text_; }
    const char* end() const { return text_ + size_; }
    char operator[](std::size_t i) const { return text_[i]; }

    std::string_view view() const { return {text_, size_}; }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }

    std::size_t find(std::string_view text, std::size_t from = 0) const {
        return view().find(text, from);
    }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
    friend auto operator<=>(const FixedText& a, const FixedText& b) {
        return a.view() <=> b.view();
    }
    template <class Text>
    requires kIsText<Text>
    friend bool operator==(const FixedText& a, const Text& b) {
        return a.view() == std::string_view(b);
    }
    template <class Text>
    requires kIsText<Text>
    friend auto operator<=>(const FixedText& a, const Text& b) {
        return a.view() <=> std::string_view(b);
    }

    template <class Stream>
    friend auto operator<<(Stream& out, const FixedText& text)
        -> decltype(out << std::string_view()) {
        return out << text.view();
    }

  private:
    char text_[Width];
    unsigned char size_ = 0;
};
