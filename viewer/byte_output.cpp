/*
 * Gathers small pieces into one block for the writer; a piece of a block or more goes straight
 * through, after a flush that keeps the order.
 */
#include "viewer/byte_output.h"

#include <utility>

ByteOutput::ByteOutput(Writer writer)
    : writer_(std::move(writer)), buffer_(std::make_unique<char[]>(kBlock)) {}

void ByteOutput::flush() {
    if (!error_ && used_ > 0) error_ = writer_(std::string_view(buffer_.get(), used_));
    // Counted even after a failed write, since count() tells what was appended.
    written_ += used_;
    used_ = 0;
}

void ByteOutput::appendLarge(std::string_view bytes) {
    flush();
    if (bytes.size() >= kBlock) {
        if (!error_) error_ = writer_(bytes);
        written_ += bytes.size();
        return;
    }
    std::memcpy(buffer_.get(), bytes.data(), bytes.size());
    used_ = bytes.size();
}
