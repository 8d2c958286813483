#include "viewer/sauce_record.h"

#include <cstdio>
#include <ctime>

namespace {

// Cuts or pads to exactly `size` bytes: a 40-byte title loses its last 5 in a field of 35, a
// 3-byte one gains 32 spaces.
void putText(std::string& record, std::size_t offset, std::size_t size, std::string_view text) {
    record.replace(
        offset, size,
        std::string(text.substr(0, size)) + std::string(size - std::min(size, text.size()), ' '));
}

// Low byte first: 300 rows in two bytes become 0x2C, 0x01.
void putNumber(std::string& record, std::size_t offset, std::size_t size, std::uint32_t value) {
    for (std::size_t index = 0; index < size; ++index)
        record[offset + index] = static_cast<char>((value >> (8 * index)) & 0xFF);
}

constexpr std::uint8_t kLetterSpacing8 = 1 << 1;  // letters 8 pixels apart, as the art was drawn
constexpr std::uint8_t kLegacyAspect = 1 << 3;    // the stretched pixels of the PC's text screen

}  // namespace

std::string sauceRecord(const SauceFields& fields) {
    std::string record(kSauceSize, '\0');
    putText(record, 0, 5, "SAUCE");
    putText(record, 5, 2, "00");
    putText(record, 7, 35, fields.title);
    putText(record, 42, 20, fields.author);
    putText(record, 62, 20, "");
    putText(record, 82, 8, fields.date);
    putNumber(record, 90, 4, fields.fileSize);
    record[94] = 1;  // character data
    record[95] = 1;  // ANSI
    putNumber(record, 96, 2, 80);
    putNumber(record, 98, 2, fields.rows);
    putNumber(record, 100, 2, 0);
    putNumber(record, 102, 2, 0);
    record[104] = 0;  // no comment block
    // Comes to 0x0A, or 0x0B with bright backgrounds.
    record[105] =
        static_cast<char>(kLetterSpacing8 | kLegacyAspect | (fields.brightBackgrounds ? 1 : 0));
    const std::string_view font = "IBM VGA";
    record.replace(106, font.size(), font);  // the rest of the field stays NUL
    return record;
}

std::string sauceDateToday() {
    const std::time_t now = std::time(nullptr);
    // The viewer runs one thread: the C library's own result is safe to take.
    const std::tm local = *std::localtime(&now);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}
