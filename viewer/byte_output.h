#pragma once
// Where a converted bulletin goes, a block at a time: standard output or a
// file being replaced. Outputs append small pieces, millions of them for a
// large bulletin; the buffer keeps the writes large and the memory bounded
// whatever the bulletin's size.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

class ByteOutput {
  public:
    // Writes one block; 0 or a DOS error number.
    using Writer = std::function<std::int16_t(std::string_view)>;

    explicit ByteOutput(Writer writer);
    ByteOutput(const ByteOutput&) = delete;
    ByteOutput& operator=(const ByteOutput&) = delete;

    void append(std::string_view bytes) {
        if (bytes.size() > kBlock - used_) {
            appendLarge(bytes);
            return;
        }
        std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }
    void append(char byte) {
        if (used_ == kBlock) flush();
        buffer_[used_++] = byte;
    }

    // Writes what is held; after a failure nothing more is written.
    void flush();

    // Bytes appended so far, written or not.
    std::uint64_t count() const { return written_ + used_; }
    // 0, or the DOS error number of the first failed write.
    std::int16_t error() const { return error_; }

  private:
    static constexpr std::size_t kBlock = 64 * 1024;
    void appendLarge(std::string_view bytes);

    Writer writer_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;
    std::int16_t error_ = 0;
};
