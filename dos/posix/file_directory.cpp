#include "dos/file_directory.h"

#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <unordered_map>

#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/posix/link_rule.h"

namespace dos {

void FileDirectory::close() {
    if (directory_.value >= 0) ::close(descriptorOf(directory_));
    directory_ = {};
}

std::int16_t FileDirectory::openFound() {
    OpenedDirectory opened = openDirectory(path_);
    if (opened.error) return opened.error;
    directory_ = NativeFile{opened.fd.release()};
    return 0;
}

namespace {

std::int16_t handOver(OpenedFile opened, FileReader& reader) {
    reader.close();
    if (opened.error) return opened.error;
    reader.adopt(NativeFile{opened.fd.release()}, identityOf(opened.info));
    return 0;
}

}  // namespace

std::int16_t FileDirectory::openFile(const std::string& name, FileReader& reader) const {
    const int fd = descriptorOf(directory_);
    if (!listed_) {
        OpenedFile exact = openRegularFileAt(fd, name);
        if (exact.error != kFileNotFound) return handOver(std::move(exact), reader);
        // One name is not there as given: the directory is listed once, and
        // from then on its listing tells which names are there at all, so
        // that neither capitals nor missing files cost a call each.
        listed_ = true;
    }
    const std::optional<std::string> entry = findEntry(path_, name);
    if (!entry) {
        reader.close();
        return kFileNotFound;
    }
    return handOver(openRegularFileAt(fd, *entry), reader);
}

// Only a FAT file system keeps these attributes; it is asked once per device
// whether it is one.
bool FileReader::isHiddenOrSystem() const {
    if (!isOpen()) return false;
    const int fd = descriptorOf(file_);
    static std::unordered_map<std::uint64_t, bool> fatDevices;
    auto [known, added] = fatDevices.try_emplace(identity_.device, false);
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
