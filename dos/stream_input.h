#pragma once
// A file read front to back in pieces, once, by a program that converts it
// as it goes (the bulletin viewer): a named plain file, or standard input,
// which may be a pipe. A named file is opened as every other file is (see
// file_opening.h): under the link rule and without blocking, so that another
// user's link cannot put root's file on a page, and a named pipe or a device
// in its place is refused instead of waited on.

#include <cstddef>
#include <cstdint>
#include <string>

namespace dos {

enum class InputRefusal {
    None,
    Directory,  // a directory where a file was named
    NotPlain,   // a named pipe, a device or a socket
    Error,      // see the DOS error number
};

class StreamInput {
  public:
    StreamInput() = default;
    StreamInput(const StreamInput&) = delete;
    StreamInput& operator=(const StreamInput&) = delete;
    ~StreamInput();

    // Opens a named plain file (a Linux path); the refusal says why it cannot be read.
    InputRefusal open(const std::string& linuxPath);
    // Reads standard input, whatever it is.
    void useStandardInput();

    // Reads up to `size` bytes; 0 at the end of the data or after a failure.
    std::size_t read(char* out, std::size_t size);

    // 0, or the DOS error number of the failed open or read.
    std::int16_t error() const { return error_; }

  private:
    int fd_ = -1;
    bool owned_ = false;
    std::int16_t error_ = 0;
};

}  // namespace dos
