#pragma once
// A directory whose files are opened by name, many of them in one run (the
// door usage files): the directory is found and opened once, under the link
// rule, and each file costs one open and one fstat when its name is there as
// given. Names are matched without regard to case, as DOS names are.

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/file_opening.h"

namespace dos {

class FileDirectory {
  public:
    // Opens the directory a DOS name stands for; 0, or kPathNotFound when it
    // is missing or no directory, kUntrustedLink, kAccessDenied, ...
    std::int16_t open(std::string_view dosName);
    bool isOpen() const { return fd_.valid(); }
    // The directory as the sysop can find it.
    const std::string& path() const { return path_; }

    // Opens a regular file of the directory for reading; kFileNotFound when
    // there is none of that name.
    OpenedFile openFile(const std::string& name) const;

    // The Linux path of a name in the directory, for a report.
    std::string pathOf(const std::string& name) const;

  private:
    UniqueFd fd_;
    std::string path_;
    mutable bool listed_ = false;  // a name was missing: the listing answers from then on
};

// True for a file that DOS marks hidden or system. Only a FAT file system
// keeps these attributes; it is asked once per device whether it is one.
bool isHiddenOrSystem(int fd, const struct stat& info);

}  // namespace dos
