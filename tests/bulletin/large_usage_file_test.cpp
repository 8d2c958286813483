// A door's usage file that has grown past 2 or 4 GiB (a BBS that appends to it
// and never trims it) still gives the door's row: only its first item is read.
// On 32-bit machines a build without 64-bit file offsets could not open it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bulletin_input/usage_file.h"
#include "dos/file_directory.h"
#include "support/scratch_dir.h"

namespace {

constexpr std::int64_t kGiB = std::int64_t{1} << 30;

TEST(LargeUsageFile, FillsTheRowFromItsFirstItemPast2And4GiB) {
    ScratchDir scratch;
    scratch.makeDirectory("ppe");
    for (const std::int64_t size : {2 * kGiB, 4 * kGiB + 3, 6 * kGiB}) {
        SCOPED_TRACE(size);
        // The first line, then a hole to the size.
        const std::string first = "12-31-95 7\r\n";
        const int fd = ::open("ppe/001.lst", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, first.data(), first.size()), static_cast<ssize_t>(first.size()));
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
        ::close(fd);
        dos::forgetListings();

        BulletinTable table;
        table.row(1) = {"name", "", ""};
        dos::FileDirectory usage;
        ASSERT_EQ(usage.open("ppe\\"), 0);
        std::vector<std::string> warnings;
        const FileFailure failure = readDoorUsage(1, usage, table, warnings);
        EXPECT_FALSE(failure.failed()) << failure.error;
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(table.row(1).lastUsed, "     12-31-95");
        EXPECT_EQ(table.row(1).timesOpened, "            7");
    }
}

}  // namespace
