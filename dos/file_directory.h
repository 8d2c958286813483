#pragma once
// A directory whose files are opened by name, many of them in one run (the
// door usage files): the directory is found and opened once, under the link
// rule, and each file costs one open and one fstat when its name is there as
// given. Names are matched without regard to case, as DOS names are.

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/dos_files.h"

namespace dos {

class FileDirectory {
  public:
    FileDirectory() = default;
    FileDirectory(const FileDirectory&) = delete;
    FileDirectory& operator=(const FileDirectory&) = delete;
    ~FileDirectory();

    // Opens the directory a DOS name stands for; 0, or kPathNotFound when it
    // is missing or no directory, kUntrustedLink, kAccessDenied, ...
    std::int16_t open(std::string_view dosName);
    bool isOpen() const { return directory_.value != -1; }
    // The directory as the sysop can find it.
    const std::string& path() const { return path_; }

    // Opens a regular file of the directory for reading into `reader`; 0, or
    // kFileNotFound when there is none of that name.
    std::int16_t openFile(const std::string& name, FileReader& reader) const;

    // The Linux path of a name in the directory, for a report.
    std::string pathOf(const std::string& name) const;

  private:
    void close();
    // Opens the directory found at path_, each system its own way.
    std::int16_t openFound();

    NativeFile directory_;  // closed with the object
    std::string path_;
    char separator_ = '/';         // joins a name to path_
    mutable bool listed_ = false;  // a name was missing: the listing answers from then on
};

}  // namespace dos
