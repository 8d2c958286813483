#include "dos/file_directory.h"

#include "dos/dos_error.h"

// The parts of FileDirectory that are the same on every system; opening the
// directory and the files in it are each system's own.

namespace dos {

FileDirectory::~FileDirectory() {
    close();
}

std::int16_t FileDirectory::open(std::string_view dosName) {
    close();
    listed_ = false;
    std::string name(dosName);
    // "PPE\" is the directory PPE; a lone "\" the root.
    while (name.size() > 1 && (name.back() == '\\' || name.back() == '/')) name.pop_back();
    separator_ = separatorFor(name);
    const PathLookup lookup = findPath(name);
    path_ = lookup.path;
    if (!lookup.exists) return kPathNotFound;
    return openFound();
}

std::string FileDirectory::pathOf(const std::string& name) const {
    if (!path_.empty() && (path_.back() == '/' || path_.back() == '\\')) return path_ + name;
    return path_ + separator_ + name;
}

}  // namespace dos
