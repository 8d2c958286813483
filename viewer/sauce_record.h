#pragma once
// The record that art tools read at the end of an ANSI file: its title,
// size, width in columns, rows and how to show it (font, bright backgrounds).

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::size_t kSauceSize = 128;

struct SauceFields {
    std::string title;           // code page 437, at most 35 bytes are kept
    std::string author;          // code page 437, at most 20 bytes are kept
    std::string date;            // CCYYMMDD
    std::uint32_t fileSize = 0;  // bytes of data before the end-of-file mark
    std::uint16_t rows = 0;
    bool brightBackgrounds = false;
};

// The 128 bytes of the record (without the end-of-file mark before it).
std::string sauceRecord(const SauceFields& fields);

// Today's date as CCYYMMDD, in local time.
std::string sauceDateToday();
