// Sizes and dates that do not fit in 32 bits: a usage file or a bulletin can
// pass 2 and 4 GiB, and a file's date can lie after January 2038 or before
// 1970. On 32-bit machines (armhf, i386) they hold only because the build asks
// the C library for 64-bit file offsets and time_t; a build without them opens
// no file past 2 GiB and keeps no such date.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "dos/dos_files.h"
#include "dos/file_ops.h"
#include "dos/file_replacement.h"
#include "support/scratch_dir.h"

namespace {

constexpr std::int64_t kGiB = std::int64_t{1} << 30;

// A file of `size` bytes that begins with `head`; the rest is a hole that the
// file system keeps no blocks for, so the test writes only the head.
void writeSparse(const std::string& name, const std::string& head, std::int64_t size) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << name;
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0) << size;
    ::close(fd);
}

std::int64_t sizeOf(const std::string& name) {
    struct stat info {};
    EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
    return info.st_size;
}

TEST(Beyond32Bits, FilesPast2And4GiBAreFoundOpenedAndReadFromTheStart) {
    ScratchDir scratch;
    const std::string head = "12-31-95 7\r\n";
    for (const std::int64_t size :
         {2 * kGiB - 1, 2 * kGiB, 4 * kGiB, 4 * kGiB + 12, 8 * kGiB + 1}) {
        SCOPED_TRACE(size);
        writeSparse("Big.Lst", head, size);
        ASSERT_EQ(sizeOf("Big.Lst"), size);
        dos::forgetListings();

        dos::FileReader file;
        ASSERT_EQ(file.open("BIG.LST"), 0);
        EXPECT_EQ(file.identity().size, size);
        std::string start(head.size(), '\0');
        EXPECT_EQ(file.read(start.data(), start.size()), head.size());
        EXPECT_EQ(start, head);
        EXPECT_EQ(file.error(), 0);
    }
}

TEST(Beyond32Bits, DatesPast2038AndBefore1970AreKeptByTheBackupAndTheReplacement) {
    ScratchDir scratch;
    const struct {
        std::int64_t seconds;
        long nanoseconds;
        const char* what;
    } cases[] = {
        {-1, 500'000'000, "half a second before 1970"},
        {2'147'483'647, 0, "the last second a 32-bit time_t holds (2038-01-19 03:14:07)"},
        {2'147'483'648, 1, "the second after it"},
        {4'102'444'800, 999'999'999, "2100-01-01"},
        {10'000'000'000, 7, "2286-11-20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto seconds = static_cast<std::time_t>(c.seconds);
        ASSERT_EQ(static_cast<std::int64_t>(seconds), c.seconds)
            << "time_t has " << 8 * sizeof(std::time_t) << " bits in this build";
        const timespec date{seconds, c.nanoseconds};
        scratch.write("vanta.cfg", "door menu\r\n");
        const timespec times[2] = {date, date};
        ASSERT_EQ(::utimensat(AT_FDCWD, "vanta.cfg", times, 0), 0);
        struct stat cfg {};
        ASSERT_EQ(::stat("vanta.cfg", &cfg), 0);
        if (cfg.st_mtim.tv_sec != date.tv_sec) {
            GTEST_SKIP() << "the file system of " << scratch.path() << " keeps no date of "
                         << c.what;
        }
        ASSERT_EQ(cfg.st_mtim.tv_nsec, date.tv_nsec);

        ::unlink("vanta.bak");
        std::int16_t result = -7;
        dos::copyWithDate("vanta.cfg", "vanta.bak", result);
        ASSERT_EQ(result, 0);
        struct stat backup {};
        ASSERT_EQ(::stat("vanta.bak", &backup), 0);
        EXPECT_EQ(static_cast<std::int64_t>(backup.st_mtim.tv_sec), c.seconds);
        EXPECT_EQ(backup.st_mtim.tv_nsec, c.nanoseconds);

        ::unlink("vanta.new");
        const int like = ::open("vanta.cfg", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(like, 0);
        const dos::FileTime modified{cfg.st_mtim.tv_sec,
                                     static_cast<std::int32_t>(cfg.st_mtim.tv_nsec)};
        const dos::ReplacementModel model{dos::NativeFile{like}, &modified};
        const std::int16_t replacedError = dos::replaceFile("vanta.new", "door menu\r\n", model);
        ::close(like);
        ASSERT_EQ(replacedError, 0);
        struct stat replaced {};
        ASSERT_EQ(::stat("vanta.new", &replaced), 0);
        EXPECT_EQ(static_cast<std::int64_t>(replaced.st_mtim.tv_sec), c.seconds);
        EXPECT_EQ(replaced.st_mtim.tv_nsec, c.nanoseconds);
    }
}

}  // namespace
