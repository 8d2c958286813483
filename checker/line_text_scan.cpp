#include "checker/line_text_scan.h"

#include "terminal/cp437.h"

namespace {

bool isContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// The bytes a UTF-8 sequence needs after its first, or 0 for a byte that
// starts none (overlong two-byte forms 0xC0 and 0xC1 start none).
int continuationsAfter(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return 1;
    if (byte >= 0xE0 && byte <= 0xEF) return 2;
    if (byte >= 0xF0 && byte <= 0xF4) return 3;
    return 0;
}

// The code point of a complete sequence, or none for an overlong form, a
// surrogate or a value beyond Unicode.
std::optional<char32_t> decode(std::string_view bytes) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    char32_t value = first & (bytes.size() == 2 ? 0x1F : bytes.size() == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        value = (value << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    }
    if (bytes.size() == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) {
        return std::nullopt;
    }
    if (bytes.size() == 4 && (value < 0x10000 || value > 0x10FFFF)) return std::nullopt;
    return value;
}

}  // namespace

bool isControlByte(unsigned char byte) {
    return (byte >= 1 && byte < 32) || byte == 127;
}

bool isMeantAsUtf8(char32_t codePoint) {
    if (codePoint >= 0xA0 && codePoint <= 0xFF) return true;
    if (codePoint >= 0x2010 && codePoint <= 0x2027) return true;  // dashes, quotes, ellipsis
    if (codePoint == 0x20AC) return true;                         // the euro sign
    if (codePoint >= 0x10000) return true;
    return cp437FromUnicode(codePoint).has_value();
}

void LineTextScan::look(std::string_view piece) {
    for (const char c : piece) take(static_cast<unsigned char>(c));
}

void LineTextScan::finish() {
    sequence_.clear();
    needed_ = 0;
}

void LineTextScan::take(unsigned char byte) {
    ++column_;
    if (needed_ > 0) {
        if (isContinuation(byte)) {
            sequence_ += static_cast<char>(byte);
            if (--needed_ == 0) completeSequence();
            return;
        }
        // Not UTF-8 after all: the bytes so far are code page 437 characters.
        sequence_.clear();
        needed_ = 0;
    }
    if (isControlByte(byte)) {
        if (!firstControl_) firstControl_ = ControlByte{column_, byte};
        ++controlCount_;
        return;
    }
    startSequence(byte);
}

void LineTextScan::startSequence(unsigned char byte) {
    needed_ = continuationsAfter(byte);
    if (needed_ == 0) return;
    sequence_.assign(1, static_cast<char>(byte));
    sequenceColumn_ = column_;
}

void LineTextScan::completeSequence() {
    const std::optional<char32_t> codePoint = decode(sequence_);
    if (codePoint && isMeantAsUtf8(*codePoint)) {
        if (!firstUtf8_) firstUtf8_ = Utf8Character{sequenceColumn_, sequence_, *codePoint};
        ++utf8Count_;
        utf8Shift_ += sequence_.size() - 1;
    }
    sequence_.clear();
}
