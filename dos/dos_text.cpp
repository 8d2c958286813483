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
    if (c < 0 || c == kEndOfData) ended_ = true;
    return ended_;
}

bool TextLineReader::readLine(std::string& line, std::size_t keep) {
    line.clear();
    if (atEnd()) return false;
    bool afterLineFeed = false;
    for (;;) {
        const int c = file_.next();
        if (c < 0) break;
        if (c == kEndOfData) {
            ended_ = true;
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
        if (line.size() < keep) line.push_back(static_cast<char>(c));
    }
    return true;
}

}  // namespace dos
