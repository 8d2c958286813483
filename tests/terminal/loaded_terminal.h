#pragma once
// A terminal description loaded for a test as the current one, and dropped
// when the test is done with it, also when an assertion ends the test early.

#include <fcntl.h>
#include <unistd.h>

#include "terminal/loaded_description.h"

class LoadedTerminal {
  public:
    explicit LoadedTerminal(const char* name) : output_(::open("/dev/null", O_WRONLY)) {
        loaded_ = loadDescription(name, output_);
    }
    ~LoadedTerminal() {
        if (loaded_) dropLoadedDescription();
        if (output_ >= 0) ::close(output_);
    }
    LoadedTerminal(const LoadedTerminal&) = delete;
    LoadedTerminal& operator=(const LoadedTerminal&) = delete;

    bool loaded() const { return loaded_; }

  private:
    int output_;
    bool loaded_ = false;
};
