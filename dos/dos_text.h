#pragma once
// Text lines read by the DOS rules: a carriage return ends a line unless it
// directly follows a line feed, and a line feed right after that carriage
// return is taken with it; other line feeds stay in the line. NUL bytes are
// dropped and a Ctrl-Z byte ends the data. A file with line feeds but no
// carriage return at all (as Unix editors write it) is read with the line feed
// as the line end.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "dos/dos_files.h"

namespace dos {

class TextLineReader {
  public:
    // The file must be open and at its first byte; it is scanned once to
    // choose the line end, then read from the start.
    explicit TextLineReader(FileReader& file);

    // Reads the next line, keeping at most `keep` bytes of it (the rest of the
    // line is read and dropped, so memory stays bounded). False at the end of
    // the data, or after a read error (see error()).
    bool readLine(std::string& line, std::size_t keep = std::numeric_limits<std::size_t>::max());

    // Reads the next line as readLine does and gives it as a view: of the
    // read buffer when all of the line stands there, else of `storage`. The
    // view holds until the next read. For a reader that only looks at each
    // line once, without the copy.
    bool readLineView(std::string_view& line, std::string& storage,
                      std::size_t keep = std::numeric_limits<std::size_t>::max());

    // Reads the next line as readLine does and shows every byte of it, however
    // long, in order and in pieces, to `look`: for a check of the lines that
    // must see all of a line (its length, its characters) without keeping it.
    using LineLook = std::function<void(std::string_view piece)>;
    bool readLine(std::string& line, std::size_t keep, const LineLook& look);

    // True when the next readLine would give a line.
    bool atEnd();

    bool unixLineEnds() const { return unixLineEnds_; }
    std::int16_t error() const { return file_.error(); }

    // True once a Ctrl-Z byte has ended the data. The file then stands just
    // after it, so that a caller can look at what no reader of the lines sees.
    bool endedAtCtrlZ() const { return endedAtCtrlZ_; }
    // True when that Ctrl-Z stood inside the last line read, after some of its
    // bytes; false when it stood where the next line would have begun.
    bool ctrlZInsideLine() const { return ctrlZInsideLine_; }

  private:
    // Takes the next line when all of it and its end are buffered and it
    // holds only ordinary bytes, as most lines of a file do, and views its
    // kept part in the buffer; false, with nothing taken, when the byte-wise
    // reading is needed.
    bool lineInBuffer(std::string_view& line, std::size_t keep);
    // Reads to the end of the current line without keeping anything, showing
    // its bytes to `look` when there is one.
    void skipRestOfLine(bool afterLineFeed, const LineLook* look = nullptr);

    FileReader& file_;
    bool unixLineEnds_ = false;
    bool ended_ = false;
    bool endedAtCtrlZ_ = false;
    bool ctrlZInsideLine_ = false;
};

}  // namespace dos
