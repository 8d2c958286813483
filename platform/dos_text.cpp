#include "platform/dos_text.h"

#include "platform/keys.h"

namespace dos {

TextLineReader::TextLineReader(FileReader& file) : file_(file) {
    // A file with line feeds and no carriage return at all came from a Unix
    // editor; one carriage return anywhere in the data keeps the DOS rules.
    bool sawLineFeed = false;
    bool sawReturn = false;
    for (int c = file_.next(); c >= 0 && c != ascii::kCtrlZ; c = file_.next()) {
        if (c == ascii::kEnter) {
            sawReturn = true;
            break;
        }
        if (c == ascii::kLineFeed) sawLineFeed = true;
    }
    unixLineEnds_ = sawLineFeed && !sawReturn;
    file_.rewind();
}

bool TextLineReader::atEnd() {
    if (ended_) return true;
    while (file_.peek() == 0) file_.next();
    const int c = file_.peek();
    if (c < 0 || c == ascii::kCtrlZ) ended_ = true;
    return ended_;
}

bool TextLineReader::readLine(std::string& line, std::size_t keep) {
    line.clear();
    if (atEnd()) return false;
    bool afterLineFeed = false;
    for (;;) {
        const int c = file_.next();
        if (c < 0) break;
        if (c == ascii::kCtrlZ) {
            ended_ = true;
            break;
        }
        if (c == 0) continue;
        if (unixLineEnds_) {
            if (c == ascii::kLineFeed) break;
        } else if (c == ascii::kEnter && !afterLineFeed) {
            if (file_.peek() == ascii::kLineFeed) file_.next();
            break;
        } else {
            afterLineFeed = c == ascii::kLineFeed;
        }
        if (line.size() < keep) line.push_back(static_cast<char>(c));
    }
    return true;
}

}  // namespace dos
