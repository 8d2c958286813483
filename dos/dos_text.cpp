#include "dos/dos_text.h"

#include <cstring>

namespace dos {

namespace {
// The bytes that shape a DOS text file: a carriage return ends a line, a line
// feed after it belongs to the same line end, and Ctrl-Z ends the data.
constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;
constexpr int kEndOfData = 26;

const char* find(std::string_view bytes, int c) {
    return static_cast<const char*>(std::memchr(bytes.data(), c, bytes.size()));
}

// The last byte of a block that is not a NUL (NULs are dropped from lines),
// or -1 when the block holds only NULs.
int lastKeptByte(const char* begin, const char* end) {
    while (end > begin) {
        if (*--end != 0) return static_cast<unsigned char>(*end);
    }
    return -1;
}
}  // namespace

TextLineReader::TextLineReader(FileReader& file) : file_(file) {
    // A file with line feeds and no carriage return at all came from a Unix
    // editor; one carriage return anywhere in the data keeps the DOS rules.
    // The file is scanned a block at a time up to its first carriage return.
    bool sawLineFeed = false;
    bool sawReturn = false;
    while (!sawReturn && file_.fill()) {
        std::string_view block = file_.buffered();
        if (const char* end = find(block, kEndOfData)) {
            block = block.substr(0, static_cast<std::size_t>(end - block.data()));
            sawReturn = find(block, kCarriageReturn) != nullptr;
            sawLineFeed = sawLineFeed || find(block, kLineFeed) != nullptr;
            break;
        }
        const char* ret = find(block, kCarriageReturn);
        if (ret) {
            block = block.substr(0, static_cast<std::size_t>(ret - block.data()));
            sawReturn = true;
        }
        sawLineFeed = sawLineFeed || find(block, kLineFeed) != nullptr;
        file_.consume(file_.buffered().size());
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

void TextLineReader::skipRestOfLine(bool afterLineFeed) {
    const int lineEnd = unixLineEnds_ ? kLineFeed : kCarriageReturn;
    while (file_.fill()) {
        const std::string_view block = file_.buffered();
        const char* end = find(block, lineEnd);
        const std::string_view before =
            end ? block.substr(0, static_cast<std::size_t>(end - block.data())) : block;
        if (const char* stop = find(before, kEndOfData)) {
            file_.consume(static_cast<std::size_t>(stop - block.data()) + 1);
            ended_ = true;
            endedAtCtrlZ_ = true;
            ctrlZInsideLine_ = true;
            return;
        }
        if (!end) {
            if (const int last = lastKeptByte(block.data(), block.data() + block.size());
                last >= 0) {
                afterLineFeed = last == kLineFeed;
            }
            file_.consume(block.size());
            continue;
        }
        file_.consume(before.size() + 1);
        if (unixLineEnds_) return;
        // A carriage return directly after line feeds stays in the line.
        if (const int last = lastKeptByte(block.data(), end); last >= 0) {
            afterLineFeed = last == kLineFeed;
        }
        if (!afterLineFeed) {
            if (file_.peek() == kLineFeed) file_.next();
            return;
        }
        afterLineFeed = false;
    }
}

bool TextLineReader::readLine(std::string& line, std::size_t keep) {
    return readLine(line, keep, LineLook());
}

bool TextLineReader::readLine(std::string& line, std::size_t keep, const LineLook& look) {
    line.clear();
    if (atEnd()) return false;
    // What `look` has not been shown yet, handed over a block at a time.
    char piece[4096];
    std::size_t pieceSize = 0;
    bool afterLineFeed = false;
    for (;;) {
        if (line.size() >= keep && !look) {
            // Only the kept part matters: the rest of a long line is passed
            // over a block at a time.
            skipRestOfLine(afterLineFeed);
            return true;
        }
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
