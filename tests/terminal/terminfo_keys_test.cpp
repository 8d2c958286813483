#include "terminal/terminfo_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "terminal/key_text.h"
#include "terminal/loaded_terminal.h"

namespace {

// The key the loaded description's capabilities give for the bytes, or a
// mark where they are none of its keys.
std::optional<Key> keyFor(const std::vector<KeyCapability>& keys, std::string_view bytes) {
    bool known = false;
    for (const KeyCapability& key : keys) known = known || key.bytes == bytes;
    if (!known) return Key{Key::Kind::Unmappable, 99};
    return KeyDecoder(keys, true).read(bytes, true).key;
}

// Each key capability of the terminal kinds means the PC key its name or its
// sequence stands for, whatever number the terminal kind gave the key.
TEST(TerminfoKeys, ReadsEveryKeyOfEachTerminalKind) {
    struct Case {
        const char* term;
        const char* capability;
        Key expected;
    };
    const Case cases[] = {
        {"xterm-256color", "kcuu1", scanKey(72)},
        {"xterm-256color", "kf1", scanKey(59)},
        {"xterm-256color", "kf13", scanKey(84)},   // Shift+F1
        {"xterm-256color", "kf24", scanKey(136)},  // Shift+F12
        {"xterm-256color", "kf25", scanKey(94)},   // Ctrl+F1
        {"xterm-256color", "kf49", scanKey(104)},  // Alt+F1
        {"xterm-256color", "kf60", scanKey(140)},  // Alt+F12
        {"xterm-256color", "kLFT5", scanKey(115)},
        {"xterm-256color", "kHOM5", scanKey(119)},
        {"xterm-256color", "kDC5", scanKey(147)},
        {"xterm-256color", "kUP3", scanKey(152)},
        {"xterm-256color", "kbs", Key::byte(8)},
        {"tmux-256color", "kf13", scanKey(84)},
        {"tmux-256color", "kNXT5", scanKey(118)},
        {"rxvt-unicode", "kf13", scanKey(86)},  // Shift+F3
        {"rxvt-unicode", "kLFT5", scanKey(115)},
        {"rxvt-unicode", "kDN5", scanKey(145)},
        {"rxvt-unicode", "kHOM5", scanKey(119)},
        {"rxvt-unicode", "kIC5", scanKey(146)},
        {"rxvt-unicode", "kel", scanKey(117)},  // its Ctrl+End
        {"linux", "kf1", scanKey(59)},
        {"linux", "kf13", scanKey(86)},
        {"linux", "kf20", scanKey(93)},
        {"linux", "kb2", scanKey(76)},
    };
    for (const char* term :
         {"xterm-256color", "screen-256color", "tmux-256color", "linux", "rxvt-unicode"}) {
        LoadedTerminal terminal(term);
        ASSERT_TRUE(terminal.loaded()) << term << " is not installed";
        const std::vector<KeyCapability> keys = terminfoKeyCapabilities();
        EXPECT_GT(keys.size(), 20u) << term;
        for (const auto& c : cases) {
            if (c.term != std::string(term)) continue;
            const std::string text = loadedCapability(c.capability);
            ASSERT_FALSE(text.empty()) << term << " " << c.capability;
            EXPECT_EQ(describe(keyFor(keys, text)), describe(c.expected))
                << term << " " << c.capability;
        }
    }
}

// Where a description gives two key capabilities the same sequence, the
// later standard one counts, and an extended one never outweighs a standard
// one: a description made for the test shows both.
TEST(TerminfoKeys, ResolvesKeysThatShareASequence) {
    char pattern[] = "/tmp/vanta-terminfo-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path directory = pattern;
    // kel comes before kEND among the standard names; kpZRO is extended.
    std::ofstream(directory / "keys.src") << "vanta-keys|keys shared by two capabilities,\n"
                                             "\tcup=\\E[%i%p1%d;%p2%dH,\n"
                                             "\tkel=\\E[1;2F, kEND=\\E[1;2F,\n"
                                             "\tkc1=\\EOp, kpZRO=\\EOp,\n"
                                             "\tkmous=\\E[M, kf13=\\E[25~,\n";
    const std::string compile = "tic -x -o " + directory.string() + " " +
                                (directory / "keys.src").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(compile.c_str()), 0);
    setenv("TERMINFO", directory.c_str(), 1);
    {
        LoadedTerminal terminal("vanta-keys");
        ASSERT_TRUE(terminal.loaded());
        const std::vector<KeyCapability> keys = terminfoKeyCapabilities();
        EXPECT_EQ(describe(keyFor(keys, "\033[1;2F")), describe(scanKey(79)));  // Shift+End
        EXPECT_EQ(describe(keyFor(keys, "\033Op")), describe(scanKey(79)));     // End
        EXPECT_EQ(describe(keyFor(keys, "\033[M")), "no key");
        EXPECT_EQ(describe(keyFor(keys, "\033[25~")), describe(scanKey(86)));
    }
    unsetenv("TERMINFO");
    std::filesystem::remove_all(directory);
}

}  // namespace
