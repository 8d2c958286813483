#include "viewer/terminal_output.h"

#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kMorePrompt = "-- More -- (any key, q to stop)";
constexpr std::uint8_t kPromptAttribute = 0x70;  // black on light grey, apart from the bulletin

}  // namespace

TerminalOutput::TerminalOutput(StreamPresenter& presenter, int pageRows,
                               std::function<KeyWaitResult()> waitForKey)
    : presenter_(presenter), pageRows_(pageRows), waitForKey_(std::move(waitForKey)) {}

void TerminalOutput::waitBetweenScreens(bool beforeClearing) {
    // The question stands below what was shown (on a full screen, its last
    // row) while the bulletin waits.
    for (const char c : kMorePrompt)
        presenter_.characterWritten(static_cast<std::uint8_t>(c), kPromptAttribute);
    presenter_.finish();
    const KeyWaitResult key = waitForKey_();
    if (key == KeyWaitResult::Stop || key == KeyWaitResult::NoTerminal) {
        stopped_ = true;
        presenter_.lineEnded();
        return;
    }
    rowsShown_ = 0;
    // A clearing takes the question away; otherwise it goes again, and the
    // next screen starts on its row.
    if (beforeClearing) return;
    presenter_.cursorPlaced(pageRows_, 1);
    for (std::size_t column = 0; column < kMorePrompt.size(); ++column)
        presenter_.characterWritten(' ', 0x07);
    presenter_.cursorPlaced(pageRows_, 1);
}

bool TerminalOutput::roomToShow() {
    if (stopped_) return false;
    if (pageRows_ > 1 && rowsShown_ >= pageRows_ - 1) waitBetweenScreens(false);
    return !stopped_;
}

void TerminalOutput::cleared(std::uint8_t attribute) {
    if (stopped_) return;
    // What the clearing would take away is read first.
    if (pageRows_ > 1 && (rowsShown_ > 0 || rowStarted_)) waitBetweenScreens(true);
    if (stopped_) return;
    presenter_.cleared(attribute);
    rowsShown_ = 0;
    rowStarted_ = false;
}

void TerminalOutput::characters(std::string_view run, std::uint8_t attribute) {
    if (!roomToShow()) return;
    rowStarted_ = true;
    for (const char c : run) presenter_.characterWritten(static_cast<std::uint8_t>(c), attribute);
}

void TerminalOutput::rowEnded() {
    if (!roomToShow()) return;
    presenter_.lineEnded();
    rowStarted_ = false;
    ++rowsShown_;
}

void TerminalOutput::finished() {
    presenter_.finish();
}
