#include "dos/command_line.h"

#include <windows.h>

// The C library's own reading of the command line as UTF-16 text, by the
// same rules (quotes, backslashes) as its narrow argv. It is in msvcrt.dll,
// which every program here needs anyway. The shell's CommandLineToArgvW
// would bring shell32.dll and with it user32.dll, and a console program
// that loads user32.dll counts as a windowed one: its console handler no
// longer hears of Windows shutting down, when the editor keeps the
// session's doors in vanta.sav.
struct WideStartInfo {
    int newMode;
};
extern "C" int __wgetmainargs(int* count, wchar_t*** arguments, wchar_t*** environment,
                              int expandWildcards, WideStartInfo* startInfo);

namespace dos {
namespace {

std::string utf8Of(const wchar_t* text) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string out(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
    out.pop_back();  // the terminating NUL
    return out;
}

}  // namespace

// The C library's argv is in the ANSI code page, where a name in another
// script arrives as question marks; the wide command line has every character.
CommandLine::CommandLine(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    WideStartInfo startInfo{0};
    if (__wgetmainargs(&count, &wide, &environment, 0, &startInfo) == 0 && wide != nullptr &&
        count == argc) {
        for (int i = 0; i < count; ++i) texts_.push_back(utf8Of(wide[i]));
    } else {
        // Not the command line main() was given: that one, as it came.
        texts_.assign(argv, argv + argc);
    }
    pointAtTexts();
}

}  // namespace dos
