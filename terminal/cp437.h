#pragma once
// Code page 437, the character set of the screen and of every file the
// programs read or write; Unicode only at the terminal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The glyph the PC screen shows for a byte (byte 0 maps to U+0000).
char32_t cp437Glyph(std::uint8_t byte);

// The byte for a typed character, if code page 437 can hold it.
std::optional<std::uint8_t> cp437FromUnicode(char32_t codePoint);

// The glyph's UTF-8 bytes, as every output in UTF-8 shows it (byte 0, a
// blank cell, as a blank).
std::string_view utf8Glyph(std::uint8_t byte);

// Code page 437 text as UTF-8 glyphs (byte 0 shown as a blank).
std::string utf8FromCp437(std::string_view text);

// UTF-8 text (a file name, a title typed on the command line) in code page
// 437, with "?" for what it cannot hold; nothing when the text is no UTF-8.
std::optional<std::string> cp437FromUtf8(std::string_view text);

void appendUtf8(std::string& out, char32_t codePoint);
