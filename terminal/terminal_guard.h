#pragma once
// The undo list of the terminal's set-up: each step that changes the terminal
// (its saved modes, the signal handlers, the self-pipe, the loaded terminfo
// description) adds its undo, and one guard runs them, last first, on every
// way out of the program. Each undo runs at most once, so an exit path that
// interrupts another (a crash signal while the terminal is being given back)
// only finishes the rest.

#include <array>
#include <atomic>

class TerminalGuard {
  public:
    using Undo = void (*)();

    // Adds the undo of a step just taken. The emergency undo, if any, is what
    // a crash signal's handler may do instead: it must be async-signal-safe.
    // False when the list is full (the step must then be undone at once).
    bool add(Undo undo, Undo emergencyUndo = nullptr);

    // Undoes every step still on the list, last first.
    void run();
    // Async-signal-safe: runs the emergency undos of the steps still on the
    // list, last first, and drops the others.
    void runEmergency();

    int pending() const { return count_.load(); }

  private:
    static constexpr int kCapacity = 8;
    void unwind(const std::array<Undo, kCapacity>& steps);
    std::array<Undo, kCapacity> undo_{};
    std::array<Undo, kCapacity> emergency_{};
    std::atomic<int> count_{0};
};
