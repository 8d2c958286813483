#pragma once
// The one write loop under both bottom libraries: the terminal's display and
// stream presenter and the DOS file layer all write through it. Header-only
// and without a library of its own, so that neither of the two depends on
// the other; async-signal-safe, as the terminal's crash path uses it too.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string_view>

namespace descriptor {

// Writes all of the bytes to an open descriptor, through interruptions and
// short writes. 0 when all are written, else the errno of the write that
// failed, ENOSPC when the descriptor took nothing more.
inline int writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // At most a gigabyte a call: as much as every system's write takes at once.
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, std::size_t{1} << 30);
        const auto put = ::write(fd, bytes.data() + done, static_cast<unsigned>(chunk));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        if (put == 0) return ENOSPC;
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

}  // namespace descriptor
