/*
 * Hands out the bytes of one descriptor, which open() or useStandardInput() must set before read()
 * gives any data. A failure stays in error_, and read() then returns 0 without touching the
 * descriptor.
 */
#include "dos/stream_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/dos_error.h"
#include "dos/file_opening.h"

namespace dos {

StreamInput::~StreamInput() {
    // Standard input is left open: only a descriptor from open() is owned.
    if (owned_ && fd_ >= 0) ::close(fd_);
}

InputRefusal StreamInput::open(const std::string& linuxPath) {
    OpenedFile opened = openRegularFile(linuxPath);
    if (opened.error) {
        error_ = opened.error;
        if (opened.error != kPathFileAccess) return InputRefusal::Error;
        return S_ISDIR(opened.info.st_mode) ? InputRefusal::Directory : InputRefusal::NotPlain;
    }
    // A plain file never blocks; reads take the ordinary path from here on.
    const int fd = opened.fd.release();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    owned_ = true;
    return InputRefusal::None;
}

void StreamInput::useStandardInput() {
    fd_ = STDIN_FILENO;
    owned_ = false;
}

std::size_t StreamInput::read(char* out, std::size_t size) {
    if (fd_ < 0 || error_) return 0;
    for (;;) {
        const ssize_t got = ::read(fd_, out, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        // A signal that came before any byte was read is no failure: try again.
        if (errno == EINTR) continue;
        error_ = errorFromErrno(errno);
        return 0;
    }
}

}  // namespace dos
