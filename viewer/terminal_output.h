#pragma once
// The bulletin on the terminal, through the stream presenter: the colours
// and glyphs in the terminal's own terms, "@CLS@" as a clearing that keeps
// the old screen in the scrollback, and the whole bulletin left there. With
// paging, a screen at a time with a wait for a key between screens, as
// callers see a long bulletin.

#include <functional>

#include "terminal/key_wait.h"
#include "terminal/stream_presenter.h"
#include "viewer/screen_sink.h"

class TerminalOutput : public ScreenSink {
  public:
    // `pageRows` is the terminal's height when paging, 0 for no paging.
    TerminalOutput(StreamPresenter& presenter, int pageRows,
                   std::function<KeyWaitResult()> waitForKey);
    void cleared(std::uint8_t attribute) override;
    void characters(std::string_view run, std::uint8_t attribute) override;
    void rowEnded() override;
    void finished() override;

    // True once the reader asked to see no more.
    bool stopped() const { return stopped_; }

  private:
    // Before anything more is shown: waits for a key when the screen is full.
    bool roomToShow();
    void waitBetweenScreens(bool beforeClearing);

    StreamPresenter& presenter_;
    int pageRows_;
    std::function<KeyWaitResult()> waitForKey_;
    int rowsShown_ = 0;        // rows that ended since the last wait or clearing
    bool rowStarted_ = false;  // the current row shows something
    bool stopped_ = false;
};
