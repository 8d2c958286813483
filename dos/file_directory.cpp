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
    OpenedFile exact = openRegularFileAt(fd_.get(), name);
    if (exact.error != kFileNotFound) return exact;
    // The name in another case: the directory is listed once for the run.
    const PathLookup lookup = findPath(pathOf(name));
    if (!lookup.exists) return exact;
    const std::size_t slash = lookup.path.rfind('/');
    return openRegularFileAt(fd_.get(), lookup.path.substr(slash + 1));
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
