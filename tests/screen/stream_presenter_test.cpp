// The bulletin generator's console shown as a stream: escape sequences on a
// terminal, plain lines anywhere else.

#include "terminal/stream_presenter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "screen/console.h"
#include "screen/screen.h"

namespace {

// A console whose presenter writes into a temporary file, read back whole.
class StreamPresenterTest : public ::testing::Test {
  protected:
    // The presenter writes straight to the file's descriptor and the console keeps a plain pointer
    // to it, so the presenter has to exist first. A second call within a test replaces both but
    // goes on with the same screen_.
    void start(StreamStyle style) {
        presenter_ = std::make_unique<StreamPresenter>(::fileno(file_), style);
        console_ = std::make_unique<Console>(screen_, nullptr, presenter_.get());
    }

    // Ends the presenter's output before reading, so what finish() sends, such as the closing
    // colour reset, is part of the result. The read leaves the file position at the end: a test
    // that starts again must seek back and truncate first.
    std::string output() {
        presenter_->finish();
        std::string out;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) out += static_cast<char>(c);
        return out;
    }

    // Taken down in the order of use: the console points to the presenter, and the presenter
    // writes to the descriptor that fclose closes.
    void TearDown() override {
        console_.reset();
        presenter_.reset();
        std::fclose(file_);
    }

    std::FILE* file_ = std::tmpfile();
    Screen screen_;
    std::unique_ptr<StreamPresenter> presenter_;
    std::unique_ptr<Console> console_;
};

// The first value is terminal, the second utf8.
constexpr StreamStyle kPlainUtf8{false, true};
constexpr StreamStyle kPlainAscii{false, false};
constexpr StreamStyle kTerminal{true, true};

TEST_F(StreamPresenterTest, PlainOutputIsTheCharactersAndALineFeedPerLineEnd) {
    start(kPlainUtf8);
    console_->clearScreen();
    console_->setCursor(10, 1);
    console_->setColors(11, 1);
    console_->printText("  banner");
    // The empty line only ends the row the banner began, so one line feed follows it. The cursor
    // move, the colours and both clears add no bytes.
    console_->printLine("");
    console_->printLine("second");
    console_->clearScreen();
    console_->printLine("Bye!");
    EXPECT_EQ(output(), "  banner\nsecond\nBye!\n");
}

TEST_F(StreamPresenterTest, PlainOutputWrapsAFullRowAsTheConsoleDoes) {
    start(kPlainUtf8);
    // Exactly 80 characters fill the row, and the wrap and the line end together must give one
    // line feed, not two. The 81st b below starts a row that stays open.
    console_->printLine(std::string(80, 'a'));
    console_->printText(std::string(81, 'b'));
    EXPECT_EQ(output(), std::string(80, 'a') + "\n" + std::string(80, 'b') + "\nb");
}

TEST_F(StreamPresenterTest, ControlBytesAndCodePage437AreShownAsGlyphsNeverAsControls) {
    start(kPlainUtf8);
    // The length is spelled out because the text holds a zero byte, which would otherwise end it
    // after seven characters. That byte is shown as a blank.
    console_->printLine(std::string("\x1b[2J\xC4\xB3\x01\x00x", 9));
    EXPECT_EQ(output(), "←[2J─│☺ x\n");
}

TEST_F(StreamPresenterTest, WithoutUtf8TheGlyphsBecomeTheirNearestAscii) {
    start(kPlainAscii);
    console_->printLine("\xDA\xC4\xBF\x82\x1b");
    const std::string out = output();
    EXPECT_EQ(out, "+-+e<\n");
}

TEST_F(StreamPresenterTest, TerminalColoursMapCgaToAnsiWithBrightAndBlink) {
    struct Case {
        int foreground;
        int background;
        const char* sgr;
    };
    // CGA counts blue as 1 and red as 4, ANSI the other way round, so 1 on 4 becomes 34 and 41.
    // Foregrounds 8-15 use the codes from 90, and 16 adds blinking: 28 is 16 + 12, light red,
    // hence 5 and 91. Background 13 loses its bright bit and becomes 5, magenta, 45.
    const Case cases[] = {
        {7, 0, "\x1b[0;37;40m"},  {1, 4, "\x1b[0;34;41m"},  // blue on red
        {3, 6, "\x1b[0;36;43m"},  {6, 3, "\x1b[0;33;46m"},  // brown on cyan
        {14, 1, "\x1b[0;93;44m"}, {15, 0, "\x1b[0;97;40m"},
        {8, 7, "\x1b[0;90;47m"},  {28, 0, "\x1b[0;5;91;40m"},  // blinking light red
        {9, 13, "\x1b[0;94;45m"},                              // a background of 8-15 acts as 0-7
    };
    for (const Case& c : cases) {
        // Truncating does not move the file position. Without the seek the next case would write
        // at the old offset and leave zero bytes in front of its output.
        std::fseek(file_, 0, SEEK_SET);
        ASSERT_EQ(::ftruncate(::fileno(file_), 0), 0);
        start(kTerminal);
        console_->setColors(c.foreground, c.background);
        console_->printText("X");
        EXPECT_EQ(output(), std::string(c.sgr) + "X\x1b[0m") << c.foreground << "," << c.background;
    }
}

// The scroll region is held to rows 1 to 24, so the 24 line feeds sent from row 24 leave row 25
// alone. The colours come first, ahead of the rows that scroll in.
TEST_F(StreamPresenterTest, TerminalClearScrollsRows1To24AwayInTheCurrentColours) {
    start(kTerminal);
    console_->setColors(15, 1);
    console_->clearScreen();
    EXPECT_EQ(output(),
              "\x1b[0;97;44m\x1b[1;24r\x1b[24;1H" + std::string(24, '\n') + "\x1b[r\x1b[H\x1b[0m");
}

// From row 23 a line end is a plain CR LF. On row 24 it has to scroll inside the region instead,
// and because resetting the region sends the cursor home, the cursor is placed on row 24 again.
TEST_F(StreamPresenterTest, TerminalLineEndsMoveDownAndScrollOnlyRows1To24) {
    start(kTerminal);
    console_->setCursor(23, 1);
    console_->printLine("a");
    console_->printLine("b");
    EXPECT_EQ(output(),
              "\x1b[23;1H\x1b[0;37;40ma\r\nb\x1b[1;24r\x1b[24;1H\n\x1b[r\x1b[24;1H\x1b[0m");
}

TEST_F(StreamPresenterTest, TheBellRingsOnlyOnATerminal) {
    start(kTerminal);
    console_->printText("\a");
    // A bell is not a visible character: no colours are sent for it, and so no reset at the end
    // either.
    EXPECT_EQ(output(), "\a");
    std::fseek(file_, 0, SEEK_SET);
    ASSERT_EQ(::ftruncate(::fileno(file_), 0), 0);
    start(kPlainUtf8);
    console_->printText("\a");
    EXPECT_EQ(output(), "");
}

// The lines add up to about 84,000 bytes, so a block lost, repeated or out of order anywhere would
// show.
TEST_F(StreamPresenterTest, LargeOutputArrivesWhole) {
    start(kPlainUtf8);
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        const std::string line = "Door number " + std::to_string(i);
        console_->printLine(line);
        expected += line + "\n";
    }
    EXPECT_EQ(output(), expected);
}

// A run of characters reaches the stream as its characters one by one would.
TEST(StreamPresenterRuns, SendTheBytesOfTheirCharacters) {
    // Mixes box characters, a control byte, an accented letter and a long repeat, so the run meets
    // the same translations as single characters.
    const std::string text = "Door \xC9\xCD\xBB \x01 caf\x82 " + std::string(60, 'x');
    for (const StreamStyle style : {kPlainUtf8, kPlainAscii, kTerminal}) {
        std::string outputs[2];
        for (int byRun = 0; byRun < 2; ++byRun) {
            std::FILE* file = std::tmpfile();
            {
                StreamPresenter presenter(::fileno(file), style);
                presenter.cursorPlaced(3, 5);
                if (byRun) {
                    presenter.textWritten(text, 0x1E);
                } else {
                    for (const char c : text)
                        presenter.characterWritten(static_cast<std::uint8_t>(c), 0x1E);
                }
                // A character in another attribute shows whether both ways leave the presenter
                // with the same idea of the current colours.
                presenter.characterWritten('!', 0x0F);
                presenter.finish();
            }
            std::rewind(file);
            for (int c; (c = std::fgetc(file)) != EOF;) outputs[byRun] += static_cast<char>(c);
            std::fclose(file);
        }
        // Two empty outputs would be equal too, so this keeps the comparison from passing on
        // nothing.
        EXPECT_FALSE(outputs[0].empty());
        EXPECT_EQ(outputs[1], outputs[0]) << style.terminal << style.utf8;
    }
}

}  // namespace
