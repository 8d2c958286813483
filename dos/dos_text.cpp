#include "dos/dos_text.h"

namespace dos {

namespace {
// The bytes that shape a DOS text file: a carriage return ends a line, a line
// feed after it belongs to the same line end, and Ctrl-Z ends the data.
constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;
constexpr int kEndOfData = 26;
}  // namespace

TextLineReader::TextLineReader(FileReader& file) : file_(file) {
    // A file with line feeds and no carriage return at all came from a Unix
    // editor; one carriage return anywhere in the data keeps the DOS rules.
    bool sawLineFeed = false;
    bool sawReturn = false;
    for (int c = file_.next(); c >= 0 && c != kEndOfData; c = file_.next()) {
        if (c == kCarriageReturn) {
            sawReturn = true;
            break;
        }
        if (c == kLineFeed) sawLineFeed = true;
    }
    unixLineEnds_ = sawLineFeed && !sawReturn;
    file_.rewind();
}

bool TextLineReader::atEnd() {
    if (ended_) return true;
    while (file_.peek() == 0) file_.next();
    const int c = file_.peek();
    if (c == kEndOfData) {
        // Taken, so that the file stands after it for a look at what follows.
        file_.next();
        endedAtCtrlZ_ = true;
    }
    if (c < 0 || c == kEndOfData) ended_ = true;
    return ended_;
}

bool TextLineReader::readLine(std::string& line, std::size_t keep) {
    return readLine(line, keep, LineLook());
}

bool TextLineReader::readLine(std::string& line, std::size_t keep, const LineLook& look) {
    line.clear();
    lineLength_ = 0;
    if (atEnd()) return false;
    // What `look` has not been shown yet, handed over a block at a time.
    char piece[4096];
    std::size_t pieceSize = 0;
    bool afterLineFeed = false;
    for (;;) {
        const int c = file_.next();
        if (c < 0) break;
        if (c == kEndOfData) {
            ended_ = true;
            endedAtCtrlZ_ = true;
            ctrlZInsideLine_ = true;
            break;
        }
        if (c == 0) continue;
        if (unixLineEnds_) {
            if (c == kLineFeed) break;
        } else if (c == kCarriageReturn && !afterLineFeed) {
            if (file_.peek() == kLineFeed) file_.next();
            break;
        } else {
            afterLineFeed = c == kLineFeed;
        }
        ++lineLength_;
        if (line.size() < keep) line.push_back(static_cast<char>(c));
        if (look) {
            piece[pieceSize++] = static_cast<char>(c);
            if (pieceSize == sizeof piece) {
                look(std::string_view(piece, pieceSize));
                pieceSize = 0;
            }
        }
    }
    if (look && pieceSize > 0) look(std::string_view(piece, pieceSize));
    return true;
}

}  // namespace dos
