// The link rule on Windows: a symbolic link is followed only when it is the
// running user's or the Administrators'.
// Wine makes no symbolic links (CreateSymbolicLinkW reports success and
// leaves nothing), so these tests say so and are skipped there; on Windows
// they need the right to make links (developer mode or an administrator).

#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>
#include <windows.h>

#include <string>

#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/file_replacement.h"
#include "support/scratch_dir.h"

namespace {

struct Links : ::testing::Test {
    ScratchDir scratch;

    // Makes a symbolic link to a file; false when this system made none.
    static bool link(const wchar_t* name, const wchar_t* target) {
        return ::CreateSymbolicLinkW(name, target, SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
               (::GetFileAttributesW(name) & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
               ::GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES;
    }

    // Gives the link itself another owner; false without the privilege to.
    static bool giveAway(const wchar_t* name, const wchar_t* owner) {
        PSID sid = nullptr;
        if (!::ConvertStringSidToSidW(owner, &sid)) return false;
        HANDLE handle = ::CreateFileW(
            name, WRITE_OWNER | READ_CONTROL,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
            FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        const bool given = handle != INVALID_HANDLE_VALUE &&
                           ::SetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION,
                                             sid, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
        ::LocalFree(sid);
        return given;
    }
};

#define REQUIRE_LINKS(name, target)                                                         \
    if (!link(name, target))                                                                \
    GTEST_SKIP() << "no symbolic link could be made here (wine makes none): the link rule " \
                    "is not tested on this system"

TEST_F(Links, TheUsersOwnLinkIsFollowedForReadingAndReplacing) {
    scratch.write("menu.txt", "doors");
    REQUIRE_LINKS(L"vanta.cfg", L"menu.txt");
    dos::FileReader reader;
    ASSERT_EQ(reader.open("vanta.cfg"), 0);
    EXPECT_EQ(reader.next(), 'd');
    reader.close();
    // What the link leads to is replaced; the link stays.
    ASSERT_EQ(dos::replaceFile("vanta.cfg", "saved"), 0);
    EXPECT_EQ(scratch.read("menu.txt"), "saved");
    EXPECT_NE(::GetFileAttributesW(L"vanta.cfg") & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
}

TEST_F(Links, AnotherUsersLinkIsRefused) {
    scratch.write("menu.txt", "doors");
    REQUIRE_LINKS(L"vanta.cfg", L"menu.txt");
    // An ordinary user of another machine's domain: neither us nor an administrator.
    if (!giveAway(L"vanta.cfg", L"S-1-5-21-1-2-3-1001"))
        GTEST_SKIP() << "giving a link to another user needs the restore privilege";
    dos::FileReader reader;
    EXPECT_EQ(reader.open("vanta.cfg"), dos::kUntrustedLink);
    EXPECT_EQ(dos::problemOf(reader.open("vanta.cfg")), dos::FileProblem::UntrustedLink);
    EXPECT_EQ(dos::replaceFile("vanta.cfg", "written through"), dos::kUntrustedLink);
    EXPECT_EQ(scratch.read("menu.txt"), "doors");
}

}  // namespace
