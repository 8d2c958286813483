#include "dos/dos_text.h"

#include <algorithm>
#include <cstring>

namespace dos {

namespace {
// The bytes that shape a DOS text file: a carriage return ends a line, a line
// feed after it belongs to the same line end, and Ctrl-Z ends the data.
constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;
constexpr int kEndOfData = 26;

// How many bytes the text begins with that are above Ctrl-Z: bytes a line
// takes as they stand. NUL, the line end bytes and Ctrl-Z all lie below.
std::size_t ordinaryBytes(std::string_view text) {
    std::size_t count = 0;
    while (count < text.size() && static_cast<unsigned char>(text[count]) > kEndOfData) ++count;
    return count;
}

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
// How many NULs a block begins with, counted many at a time: a sparse file
// is a long run of them.
std::size_t leadingNuls(std::string_view block) {
    static constexpr char kZeros[64] = {};
    std::size_t count = 0;
    while (block.size() - count >= sizeof kZeros &&
           std::memcmp(block.data() + count, kZeros, sizeof kZeros) == 0) {
        count += sizeof kZeros;
    }
    while (count < block.size() && block[count] == 0) ++count;
    return count;
}

// Shows the bytes of a block to `look` without its NULs, which are dropped
// from lines: a run of bytes at a time.
void showKept(const TextLineReader::LineLook* look, std::string_view block) {
    if (look == nullptr) return;
    while (!block.empty()) {
        const char* nul = find(block, 0);
        const std::size_t run = nul ? static_cast<std::size_t>(nul - block.data()) : block.size();
        if (run > 0) (*look)(block.substr(0, run));
        block.remove_prefix(run);
        block.remove_prefix(leadingNuls(block));
    }
}

}  // namespace

TextLineReader::TextLineReader(FileReader& file) : file_(file) {
    // A file with line feeds and no carriage return at all came from a Unix
    // editor; one carriage return anywhere in the data keeps the DOS rules.
    // The file is scanned a block at a time up to its first carriage return.
    // Most files show one in their first block, which then stays buffered to
    // be read as lines: the file is read from the start again only when the
    // scan had to go past that block.
    bool sawLineFeed = false;
    bool sawReturn = false;
    bool passedFirstBlock = false;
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
        if (sawReturn) break;
        file_.consume(file_.buffered().size());
        passedFirstBlock = true;
    }
    unixLineEnds_ = sawLineFeed && !sawReturn;
    if (passedFirstBlock) file_.rewind();
}

bool TextLineReader::atEnd() {
    if (ended_) return true;
    // One look at the next byte: at the end of the file each look is a read.
    int c;
    while ((c = file_.peek()) == 0) file_.next();
    if (c == kEndOfData) {
        // Taken, so that the file stands after it for a look at what follows.
        file_.next();
        endedAtCtrlZ_ = true;
    }
    if (c < 0 || c == kEndOfData) ended_ = true;
    return ended_;
}

void TextLineReader::skipRestOfLine(bool afterLineFeed, const LineLook* look) {
    const int lineEnd = unixLineEnds_ ? kLineFeed : kCarriageReturn;
    while (file_.fill()) {
        const std::string_view block = file_.buffered();
        const char* end = find(block, lineEnd);
        const std::string_view before =
            end ? block.substr(0, static_cast<std::size_t>(end - block.data())) : block;
        if (const char* stop = find(before, kEndOfData)) {
            showKept(look, before.substr(0, static_cast<std::size_t>(stop - block.data())));
            file_.consume(static_cast<std::size_t>(stop - block.data()) + 1);
            ended_ = true;
            endedAtCtrlZ_ = true;
            ctrlZInsideLine_ = true;
            return;
        }
        showKept(look, before);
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
        showKept(look, "\r");
        afterLineFeed = false;
    }
}

bool TextLineReader::lineInBuffer(std::string_view& line, std::size_t keep) {
    if (ended_) return false;
    const std::string_view block = file_.buffered();
    // A line of ordinary bytes up to its end, with the byte after a carriage
    // return in the buffer too: what the byte-wise reading would find, as
    // none of the bytes before the end is a NUL, a line feed or a Ctrl-Z.
    // Only the kept part and the line end are looked at: a longer line is
    // left to the byte-wise reading, which passes over its rest.
    const std::size_t looked = keep < block.size() ? keep + 1 : block.size();
    const std::size_t ordinary = ordinaryBytes(block.substr(0, looked));
    if (ordinary == looked) return false;
    std::size_t taken;
    if (unixLineEnds_) {
        if (block[ordinary] != kLineFeed) return false;
        taken = ordinary + 1;
    } else {
        if (ordinary + 1 >= block.size() || block[ordinary] != kCarriageReturn) return false;
        taken = ordinary + (block[ordinary + 1] == kLineFeed ? 2 : 1);
    }
    line = block.substr(0, ordinary);
    file_.consume(taken);
    return true;
}

bool TextLineReader::readLine(std::string& line, std::size_t keep) {
    std::string_view read;
    if (!readLineView(read, line, keep)) return false;
    if (read.data() != line.data()) line.assign(read);
    return true;
}

bool TextLineReader::readLineView(std::string_view& line, std::string& storage, std::size_t keep) {
    if (lineInBuffer(line, keep)) return true;
    const bool read = readLine(storage, keep, LineLook());
    line = storage;
    return read;
}

bool TextLineReader::readLine(std::string& line, std::size_t keep, const LineLook& look) {
    line.clear();
    if (atEnd()) return false;
    // What `look` has not been shown yet, handed over a block at a time.
    char piece[4096];
    std::size_t pieceSize = 0;
    bool afterLineFeed = false;
    for (;;) {
        if (line.size() >= keep) {
            // Only the kept part matters: the rest of a long line is passed
            // over (or shown) a block at a time.
            if (look && pieceSize > 0) look(std::string_view(piece, pieceSize));
            skipRestOfLine(afterLineFeed, look ? &look : nullptr);
            return true;
        }
        // Ordinary bytes are taken a block at a time; only NUL, the line
        // end bytes and Ctrl-Z (all below 27) need a look of their own.
        if (const std::string_view block = file_.buffered(); !block.empty()) {
            const std::size_t most = std::min(block.size(), keep - line.size());
            const std::size_t ordinary = ordinaryBytes(block.substr(0, most));
            if (ordinary > 0) {
                line.append(block.data(), ordinary);
                if (look) {
                    if (pieceSize > 0) look(std::string_view(piece, pieceSize));
                    pieceSize = 0;
                    look(block.substr(0, ordinary));
                }
                file_.consume(ordinary);
                afterLineFeed = false;
                continue;
            }
        }
        const int c = file_.next();
        if (c < 0) break;
        if (c == kEndOfData) {
            ended_ = true;
            endedAtCtrlZ_ = true;
            ctrlZInsideLine_ = true;
            break;
        }
        if (c == 0) {
            // The rest of a run of NULs is dropped a block at a time.
            while (file_.fill()) {
                const std::size_t block = file_.buffered().size();
                const std::size_t nuls = leadingNuls(file_.buffered());
                file_.consume(nuls);
                if (nuls < block) break;
            }
            continue;
        }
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
