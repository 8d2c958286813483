/*
 * Switches one console's output to escape sequences and UTF-8, and later puts its former mode and
 * code page back. g_saved is filled before g_changed is set, so the control handler's thread reads
 * finished values. Whoever clears the flag first does the restoring.
 */
#include "terminal/windows/console_output.h"

#include <io.h>

#include <atomic>
#include <cstdlib>

namespace {

struct SavedConsole {
    HANDLE output = INVALID_HANDLE_VALUE;
    DWORD mode = 0;
    UINT codePage = 0;
};

SavedConsole g_saved;
std::atomic<bool> g_changed{false};

BOOL WINAPI onControl(DWORD) {
    // The colours back too: the program may end in the middle of a coloured line.
    if (g_changed.load()) {
        constexpr char kReset[] = "\x1b[0m\r\n";
        DWORD put = 0;
        ::WriteFile(g_saved.output, kReset, sizeof kReset - 1, &put, nullptr);
    }
    // The default handling runs no atexit hooks, so the restoring happens here.
    giveBackConsoleOutput();
    return FALSE;  // the default handling ends the program as usual
}

}  // namespace

HANDLE consoleOf(int stream) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(stream));
    DWORD mode = 0;
    // GetConsoleMode fails for a pipe or a file, so those give nullptr too.
    if (handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) return nullptr;
    return handle;
}

bool takeOverConsoleOutput(HANDLE output) {
    // Later calls change nothing: true for the console already held, false for another.
    if (g_changed.load()) return output == g_saved.output;
    DWORD mode = 0;
    if (output == nullptr || !::GetConsoleMode(output, &mode)) return false;
    if (!::SetConsoleMode(output,
                          mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
        return false;
    }
    g_saved = {output, mode, ::GetConsoleOutputCP()};
    g_changed.store(true);
    ::SetConsoleOutputCP(CP_UTF8);
    ::SetConsoleCtrlHandler(onControl, TRUE);
    std::atexit(giveBackConsoleOutput);
    return true;
}

void giveBackConsoleOutput() {
    if (!g_changed.exchange(false)) return;
    ::SetConsoleMode(g_saved.output, g_saved.mode);
    ::SetConsoleOutputCP(g_saved.codePage);
}
