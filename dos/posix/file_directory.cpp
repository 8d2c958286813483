#include "dos/file_directory.h"

#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>

#include <unordered_map>

#include "dos/dos_error.h"
#include "dos/dos_files.h"

namespace dos {

std::int16_t FileDirectory::open(std::string_view dosName) {
    fd_.reset();
    listed_ = false;
    std::string name(dosName);
    // "PPE\" is the directory PPE; a lone "\" the root.
    while (name.size() > 1 && (name.back() == '\\' || name.back() == '/')) name.pop_back();
    const PathLookup lookup = findPath(name);
    path_ = lookup.path;
    if (!lookup.exists) return kPathNotFound;
    OpenedDirectory opened = openDirectory(lookup.path);
    if (opened.error) return opened.error;
    fd_ = std::move(opened.fd);
    return 0;
}

std::string FileDirectory::pathOf(const std::string& name) const {
    return path_ == "/" ? "/" + name : path_ + "/" + name;
}

OpenedFile FileDirectory::openFile(const std::string& name) const {
    if (!listed_) {
        OpenedFile exact = openRegularFileAt(fd_.get(), name);
        if (exact.error != kFileNotFound) return exact;
        // One name is not there as given: the directory is listed once, and
        // from then on its listing tells which names are there at all, so
        // that neither capitals nor missing files cost a call each.
        listed_ = true;
    }
    const std::optional<std::string> entry = findEntry(path_, name);
    if (!entry) {
        OpenedFile missing;
        missing.error = kFileNotFound;
        return missing;
    }
    return openRegularFileAt(fd_.get(), *entry);
}

bool isHiddenOrSystem(int fd, const struct stat& info) {
    static std::unordered_map<dev_t, bool> fatDevices;
    auto [known, added] = fatDevices.try_emplace(info.st_dev, false);
    if (added) {
        struct statfs system {};
        known->second = ::fstatfs(fd, &system) == 0 && system.f_type == MSDOS_SUPER_MAGIC;
    }
    if (!known->second) return false;
    std::uint32_t attributes = 0;
    if (::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) != 0) return false;
    return (attributes & (ATTR_HIDDEN | ATTR_SYS)) != 0;
}

}  // namespace dos
