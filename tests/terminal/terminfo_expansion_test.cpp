#include "terminal/terminfo_expansion.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "terminal/installed_terminals.h"
#include "terminal/loaded_terminal.h"

// Last: their macros (lines, columns, ...) would clash with what comes before.
#include <curses.h>
#include <term.h>

namespace {

// What the terminfo library gives for a capability: tiparm's expansion, its
// padding resolved by tputs.
std::string* g_libraryOut = nullptr;
int appendToLibraryOut(int character) {
    *g_libraryOut += static_cast<char>(character);
    return character;
}

// The capability's plain form written out, where it has one.
std::optional<std::string> plainlyWritten(const std::string& capability, int first, int second) {
    const std::optional<PlainTerminfo> plain = plainTerminfo(capability);
    if (!plain) return std::nullopt;
    std::string out(plain->size(first, second), '\0');
    EXPECT_EQ(plain->write(out.data(), first, second), out.data() + out.size()) << capability;
    return out;
}

std::string libraryExpanded(const std::string& capability, int first, int second) {
    std::string out;
    const char* expanded = tiparm(capability.c_str(), first, second, 0, 0, 0, 0, 0, 0, 0);
    if (expanded == nullptr) return out;
    g_libraryOut = &out;
    tputs(expanded, 1, appendToLibraryOut);
    g_libraryOut = nullptr;
    return out;
}

// The parameters each capability is expanded with: the whole screen and a
// margin beyond for the cursor address, a row or column's worth for the
// movements, every colour number for the colours.
struct Use {
    const char* capability;
    int firstFrom;
    int firstTo;
    int secondFrom;
    int secondTo;
};
constexpr Use kUses[] = {
    {"cup", -1, 27, -1, 82}, {"hpa", -1, 101, 0, 0},   {"vpa", -1, 101, 0, 0},
    {"cuf", -1, 101, 0, 0},  {"cub", -1, 101, 0, 0},   {"cuu", -1, 101, 0, 0},
    {"cud", -1, 101, 0, 0},  {"setaf", -1, 256, 0, 0}, {"setab", -1, 256, 0, 0},
};

TEST(TerminfoExpansion, GivesTheLibrarysBytesForEveryInstalledTerminal) {
    const std::set<std::string> names = installedTerminals();
    for (const char* wanted :
         {"xterm-256color", "xterm", "screen-256color", "tmux-256color", "linux", "rxvt-unicode",
          "vt100", "vt220", "ansi", "putty", "screen"})
        EXPECT_TRUE(names.count(wanted)) << wanted << " is not installed";
    // Many terminals share their strings: each is compared once, with the
    // first terminal that has it loaded (its padding as that one pads).
    std::set<std::string> compared;
    int terminals = 0;
    int padded = 0;
    int bounded = 0;
    int plain = 0;
    for (const std::string& name : names) {
        const LoadedTerminal terminal(name.c_str());
        if (!terminal.loaded()) continue;
        ++terminals;
        for (const Use& use : kUses) {
            const char* text = tigetstr(use.capability);
            if (text == nullptr || text == reinterpret_cast<char*>(-1)) continue;
            const std::string capability(text);
            if (!compared.insert(capability).second) continue;
            // No terminal's movements or colours take a string parameter.
            EXPECT_EQ(capability.find("%s"), std::string::npos) << name << " " << use.capability;
            if (capability.find("$<") != std::string::npos) ++padded;
            if (plainTerminfo(capability)) ++plain;
            std::size_t shortest = SIZE_MAX;
            for (int first = use.firstFrom; first <= use.firstTo; ++first) {
                for (int second = use.secondFrom; second <= use.secondTo; ++second) {
                    const std::string expanded = terminfoExpanded(capability, first, second);
                    ASSERT_EQ(expanded, libraryExpanded(capability, first, second))
                        << name << " " << use.capability << " " << first << "," << second;
                    ASSERT_EQ(plainlyWritten(capability, first, second).value_or(expanded),
                              expanded)
                        << name << " " << use.capability << " " << first << "," << second;
                    shortest = std::min(shortest, expanded.size());
                }
            }
            EXPECT_LE(terminfoShortestExpansion(capability), shortest)
                << name << " " << use.capability;
            if (terminfoShortestExpansion(capability) > 0) ++bounded;
        }
    }
    EXPECT_GT(terminals, 1000);
    EXPECT_GT(compared.size(), 100u);
    EXPECT_GT(padded, 0);
    EXPECT_GT(bounded, 50);
    EXPECT_GT(plain, 50);
}

// The corners of the language that no installed terminal may use.
TEST(TerminfoExpansion, GivesTheLibrarysBytesForEveryFormOfTheLanguage) {
    int status = 0;
    // A terminal that pads only where it must, and then with pad characters: no
    // expansion here waits.
    ASSERT_EQ(setupterm("vt100", -1, &status), OK);
    const char* const cases[] = {
        "\x1b[%i%p1%d;%p2%dH",
        "%i%i%p1%d;%p2%d",  // a second %i changes nothing
        "%i%d;%d",          // termcap's order: no %p at all
        "%d;%d",
        "%p1%c|%p2%c|",  // 0 is sent as 0200, 256 ends the text
        "%p1%3c|",
        "%{5}%Pa%ga%d%gb%d",
        "%p1%PA%gA%d",  // kept from one expansion to the next
        "%gA%d%p2%d",
        "%p1%:-5d|%p1%02x|%p1%#o|%p1% d|%p1%.3d|%p1%5.3X|%p1%:-#8x|%p1%.d|",
        "%p1%:+d|%p1%+d|%p1%-5d|%p1%-d|",  // no flags outside %:
        "%p1%10001d|%p1%1.2.3d|%p1%010000d|",
        "%p1%p2%/%d %p1%p2%m%d %p2%p1%/%d %p2%p1%m%d",
        "%p1%p2%A%d%p1%p2%O%d%p1%!%d%p1%~%d%p1%p2%&%d%p1%p2%|%d%p1%p2%^%d",
        "%p1%p2%=%d%p1%p2%<%d%p1%p2%>%d%p1%p2%*%d%p1%p2%-%d",
        "%'x'%d %'\\'%c %{65}%c%{12}%{30}%+%d %{12x%d",
        "%?%p1%t1%e%p2%t2%e3%;|%?%p1%{3}%>%tbig%;",
        "%?%p1%t%?%p2%tA%eB%;%eC%;|%?%p1%t%%e%%%;",
        "%z%p1%d %p0%d %p9%d %p3%d",
        "%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%p1%+%+%d",
        "%d%d%d%+",  // pops of the empty stack give 0
        "abc%",
        "%p1%{",
        "%p1%d%p",
        "%p1%d$<5>%p2%d$<2/>x$<1*/>$x$",
        "%p1%x%p1%X%p1%o%p2%5d%p2%-5d",
        "plain text",
        "%%%p1%d%%",
    };
    const int parameters[][2] = {{0, 0}, {1, 0}, {0, 5}, {3, 7}, {42, 256}, {-5, 300}, {99, 1}};
    for (const char* text : cases)
        for (const auto& p : parameters)
            EXPECT_EQ(terminfoExpanded(text, p[0], p[1]), libraryExpanded(text, p[0], p[1]))
                << text << " with " << p[0] << "," << p[1];
    del_curterm(cur_term);
}

// Strings made at random of the language's pieces, against the library.
TEST(TerminfoExpansion, GivesTheLibrarysBytesForStringsMadeOfAnyPieces) {
    int status = 0;
    // A terminal that pads only where it must, and then with pad characters: no
    // expansion here waits.
    ASSERT_EQ(setupterm("vt100", -1, &status), OK);
    const char* const pieces[] = {
        "%p1",   "%p2",  "%p3",   "%d",   "%c",  "%x",  "%3d", "%:-4d", "%02X", "%o",
        "%i",    "%{7}", "%{0}",  "%'a'", "%+",  "%-",  "%*",  "%/",    "%m",   "%&",
        "%|",    "%^",   "%=",    "%<",   "%>",  "%A",  "%O",  "%!",    "%~",   "%?",
        "%t",    "%e",   "%;",    "%Pa",  "%ga", "%Pz", "%gz", "%%",    "x",    ";",
        "\x1b[", "$<3>", "$<2/>", "%.2d", "% d", "%#x", "%z",
    };
    std::uint32_t seed = 2026;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 100000; ++round) {
        std::string text;
        const int count = 1 + static_cast<int>(next() % 12);
        for (int piece = 0; piece < count; ++piece) text += pieces[next() % std::size(pieces)];
        const int first = static_cast<int>(next() % 300) - 20;
        const int second = static_cast<int>(next() % 300) - 20;
        const std::string expanded = terminfoExpanded(text, first, second);
        ASSERT_EQ(expanded, libraryExpanded(text, first, second))
            << text << " with " << first << "," << second;
        ASSERT_EQ(plainlyWritten(text, first, second).value_or(expanded), expanded)
            << text << " with " << first << "," << second;
        ASSERT_LE(terminfoShortestExpansion(text), expanded.size())
            << text << " with " << first << "," << second;
    }
    del_curterm(cur_term);
}

// The plain form is taken only where the language does nothing but put
// the parameters in as numbers.
TEST(TerminfoExpansion, TakesAPlainFormOnlyForTextAndNumbers) {
    const struct {
        const char* capability;
        bool plain;
    } cases[] = {
        {"\x1b[%i%p1%d;%p2%dH", true},
        {"\x1b[%p1%dC", true},
        {"%p2%d;%i%p1%d", true},  // incremented after the second is pushed
        {"%%%p1%d%%", true},
        {"plain text", true},
        {"", true},
        {"\x1b[%p1%d$<5>C", false},  // padding
        {"%p1%02d", false},          // flags
        {"%p1%c", false},
        {"%p1%{1}%+%d", false},
        {"%?%p1%t1%;", false},
        {"%i%d;%d", false},  // termcap's order
        {"%p3%d", false},
        {"%p1%s", false},
        {"abc%", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plainTerminfo(c.capability).has_value(), c.plain) << c.capability;
        for (const auto& p : {std::pair{0, 0}, std::pair{7, 79}, std::pair{123, 4567}})
            EXPECT_EQ(plainlyWritten(c.capability, p.first, p.second)
                          .value_or(terminfoExpanded(c.capability, p.first, p.second)),
                      terminfoExpanded(c.capability, p.first, p.second))
                << c.capability;
    }
}

TEST(TerminfoExpansion, SendsTextWithoutPaddingAsItStands) {
    EXPECT_EQ(terminfoText("\x1b[H$x$"), "\x1b[H$x$");
    EXPECT_EQ(terminfoText(""), "");
    EXPECT_EQ(terminfoExpanded("", 1, 2), "");
    // An address is never shorter than its text and a digit per number;
    // where a condition may leave text out, nothing is promised.
    EXPECT_EQ(terminfoShortestExpansion("\x1b[%i%p1%d;%p2%dH"), 6u);
    EXPECT_EQ(terminfoShortestExpansion("\x1b[%?%p1%t1%;H"), 0u);
    // A capability that takes a string is no use with numbers.
    EXPECT_EQ(terminfoExpanded("%p1%s", 1, 2), "");
    EXPECT_EQ(terminfoExpanded("%p1%l%d", 1, 2), "");
}

}  // namespace
