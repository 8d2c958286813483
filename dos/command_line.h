#pragma once
// The program's arguments as the sysop typed them, for a program's main() to
// pass on. On Windows they are taken again from the console's wide command
// line and given as UTF-8, the file layer's own spelling of names, so that a
// directory named outside the ANSI code page arrives whole; on Linux they are
// argv's bytes as they are.

#include <string>
#include <vector>

namespace dos {

class CommandLine {
  public:
    CommandLine(int argc, char** argv);
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    int argc() const { return static_cast<int>(texts_.size()); }
    // Ends with a null pointer, as main()'s argv does.
    char** argv() { return pointers_.data(); }

  private:
    void pointAtTexts() {
        for (std::string& text : texts_) pointers_.push_back(text.data());
        pointers_.push_back(nullptr);
    }

    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

}  // namespace dos
