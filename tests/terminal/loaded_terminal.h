#pragma once
// A terminal description loaded for a test as the current one, and dropped
// when the test is done with it, also when an assertion ends the test early.
// A description the library refuses (a printer, say) is still loaded by it:
// that one is dropped at once.

#include <fcntl.h>
#include <unistd.h>

// From the terminfo layer; its header's capability macros would clash with
// ordinary names.
extern "C" {
struct term;
int setupterm(const char* term, int fd, int* error);
term* set_curterm(term* terminal);
int del_curterm(term* terminal);
char* tigetstr(const char* name);
}

class LoadedTerminal {
  public:
    explicit LoadedTerminal(const char* name) : output_(::open("/dev/null", O_WRONLY)) {
        int error = 0;
        loaded_ = setupterm(name, output_, &error) == 0;
        if (!loaded_) dropCurrent();
    }
    ~LoadedTerminal() {
        if (loaded_) dropCurrent();
        if (output_ >= 0) ::close(output_);
    }
    LoadedTerminal(const LoadedTerminal&) = delete;
    LoadedTerminal& operator=(const LoadedTerminal&) = delete;

    bool loaded() const { return loaded_; }

  private:
    static void dropCurrent() {
        if (term* current = set_curterm(nullptr)) del_curterm(current);
    }
    int output_;
    bool loaded_ = false;
};
