#include "dos/command_line_texts.h"

#include <windows.h>

#include <cwchar>

// The C library's own reading of the command line as UTF-16 text, by the
// same rules (quotes, backslashes) as its narrow arguments. It lives in
// msvcrt.dll, which every program here needs anyway; the shell's
// CommandLineToArgvW would bring shell32.dll and the window libraries with
// it, and a console program that loads those no longer hears of the end of
// a session.
struct WideStartInfo {
    int newMode;
};
extern "C" int __wgetmainargs(int* count, wchar_t*** arguments, wchar_t*** environment,
                              int expandWildcards, WideStartInfo* startInfo);

namespace dos {

namespace {

std::string utf8Of(const wchar_t* text) {
    const int length = static_cast<int>(std::wcslen(text));
    if (length == 0) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

std::vector<std::string> commandLineTexts(int argc, char** argv) {
    int count = 0;
    wchar_t** arguments = nullptr;
    wchar_t** environment = nullptr;
    WideStartInfo startInfo{0};
    if (__wgetmainargs(&count, &arguments, &environment, 0, &startInfo) != 0 ||
        arguments == nullptr || count != argc) {
        // Not the command line main() was given: that one, as it came.
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(utf8Of(arguments[i]));
    return texts;
}

}  // namespace dos
