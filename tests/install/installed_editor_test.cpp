// The door menu editor as installed by `cmake --install`, started in a BBS
// directory laid out as the README shows it, on a real pseudo-terminal.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/pty_terminal.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets its own install tree and its own copy of the sample BBS, so the editor never
// writes into the source tree.
struct InstalledEditor : ::testing::Test {
    fs::path scratch;
    fs::path prefix;
    fs::path bbs;

    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place with the name it made.
        char pattern[] = "/tmp/vanta-installed-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        scratch = pattern;
        prefix = scratch / "prefix";
        bbs = scratch / "srv" / "bbs";
        const std::string install = "cmake --install '" + std::string(VANTA_BUILD_DIR) +
                                    "' --prefix '" + prefix.string() + "' >/dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0) << install;
        // fs::copy would not create the missing "srv" level. As bbs already exists, the sample's
        // contents land directly in it, giving bbs/vanta.cfg.
        fs::create_directories(bbs);
        fs::copy(fs::path(VANTA_SOURCE_DIR) / "sample" / "bbs", bbs, fs::copy_options::recursive);
    }
    // Runs even after a failed assertion in SetUp; if mkdtemp failed, scratch is still empty and
    // nothing is removed.
    void TearDown() override { fs::remove_all(scratch); }
};

TEST_F(InstalledEditor, OpensTheSampleMenuBacksItUpAndLeavesItOnNo) {
    const std::string menu = readFile(bbs / "vanta.cfg");
    // readFile returns an empty string for a missing file, so without this check the final
    // comparisons could pass with no files at all.
    ASSERT_FALSE(menu.empty());

    PtyOptions options;
    options.argv = {(prefix / "bin" / "vantaed3").string()};
    options.workingDirectory = bbs.string();
    PtyTerminal terminal(options);
    ASSERT_TRUE(terminal.started());

    ASSERT_TRUE(terminal.waitForText(" 1- Dragonmoor Keep")) << terminal.screenText();
    ASSERT_TRUE(terminal.waitForText("for More ? ")) << terminal.screenText();
    terminal.sendKeys("q\r");
    ASSERT_TRUE(terminal.waitForText("Do you wish to save this session (Y/n) ? "))
        << terminal.screenText();
    terminal.sendKeys("n\r");
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);

    EXPECT_EQ(readFile(bbs / "vanta.cfg"), menu);
    // The backup must exist even though the answer was no.
    EXPECT_EQ(readFile(bbs / "vanta.bak"), menu);
}

}  // namespace
