#include "dos/command_line.h"

#include <windows.h>
// shellapi.h needs what windows.h declares first.
#include <shellapi.h>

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
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide != nullptr && count > 0) {
        for (int i = 0; i < count; ++i) texts_.push_back(utf8Of(wide[i]));
    } else {
        texts_.assign(argv, argv + argc);
    }
    if (wide != nullptr) ::LocalFree(wide);
    pointAtTexts();
}

}  // namespace dos
