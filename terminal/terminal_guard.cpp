#include "terminal/terminal_guard.h"

static_assert(std::atomic<int>::is_always_lock_free, "the crash path reads the count");

bool TerminalGuard::add(Undo undo, Undo emergencyUndo) {
    const int index = count_.load();
    if (index >= kCapacity) return false;
    undo_[index] = undo;
    emergency_[index] = emergencyUndo;
    count_.store(index + 1);
    return true;
}

void TerminalGuard::run() {
    unwind(undo_);
}

void TerminalGuard::runEmergency() {
    unwind(emergency_);
}

void TerminalGuard::unwind(const std::array<Undo, kCapacity>& steps) {
    // Taking the step off the list before undoing it keeps an interrupting
    // exit path from running the same undo a second time.
    for (int index = count_.fetch_sub(1) - 1; index >= 0; index = count_.fetch_sub(1) - 1) {
        if (steps[index] != nullptr) steps[index]();
    }
    count_.store(0);
}
