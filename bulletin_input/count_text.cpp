/*
 * Gives each character to a raw copy and to the number reader, so that text() can fall back on the
 * bounded form.
 */
#include "bulletin_input/count_text.h"

namespace {

// Short count texts are kept as they are.
constexpr std::size_t kRawLimit = 256;

}  // namespace

void CountText::add(char c) {
    if (rawComplete_) {
        if (raw_.size() < kRawLimit) {
            raw_ += c;
        } else {
            // The 257th character drops the copy for good.
            rawComplete_ = false;
            raw_.clear();
            raw_.shrink_to_fit();
        }
    }
    if (!number_.add(c)) numberEnded_ = true;
}

std::string CountText::text() const {
    return rawComplete_ ? raw_ : boundedText();
}
