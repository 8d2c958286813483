/*
 * Waits for one key on the controlling terminal, even when standard input is redirected.
 * waitForKey saves the modes, shares them and the descriptor through the globals, catches the
 * ending signals and turns off line input and echo; after the read it undoes these steps in
 * reverse. A signal caught meanwhile makes giveBackAndEnd restore the terminal from the same
 * globals.
 */
#include "terminal/key_wait.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

int g_terminalFd = -1;
termios g_savedModes{};

// Async-signal-safe: the modes and the colours back, then the signal's own end.
void giveBackAndEnd(int signalNumber) {
    ::tcsetattr(g_terminalFd, TCSANOW, &g_savedModes);
    constexpr char kReset[] = "\x1b[0m\r\n";
    [[maybe_unused]] const ssize_t written = ::write(g_terminalFd, kReset, sizeof kReset - 1);
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

}  // namespace

KeyWaitResult waitForKey() {
    const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return KeyWaitResult::NoTerminal;
    termios modes{};
    if (::tcgetattr(fd, &modes) != 0) {
        ::close(fd);
        return KeyWaitResult::NoTerminal;
    }
    // Both globals are set before the handlers are installed, because giveBackAndEnd reads them.
    g_terminalFd = fd;
    g_savedModes = modes;
    std::array<struct sigaction, kEndingSignals.size()> previous{};
    struct sigaction ending {};
    ending.sa_handler = giveBackAndEnd;
    sigemptyset(&ending.sa_mask);
    for (std::size_t index = 0; index < kEndingSignals.size(); ++index)
        ::sigaction(kEndingSignals[index], &ending, &previous[index]);

    termios raw = modes;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    // The read returns at the first byte, with no time limit.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &raw);
    // A cursor or function key arrives as several bytes: they are read as one key.
    char keys[32];
    ssize_t got = 0;
    do {
        got = ::read(fd, keys, sizeof keys);
    } while (got < 0 && errno == EINTR);
    ::tcsetattr(fd, TCSANOW, &modes);
    for (std::size_t index = 0; index < kEndingSignals.size(); ++index)
        ::sigaction(kEndingSignals[index], &previous[index], nullptr);
    g_terminalFd = -1;
    ::close(fd);

    if (got <= 0) return KeyWaitResult::NoTerminal;
    // Escape stops only when it came alone: an arrow key sent as Escape, [ and A gives got == 3
    // and counts as a key.
    if (keys[0] == 'q' || keys[0] == 'Q' || (got == 1 && keys[0] == '\x1b')) {
        return KeyWaitResult::Stop;
    }
    return KeyWaitResult::Key;
}
