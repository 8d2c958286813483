/*
 * Holds a queue of keys and plays it back to the program under test, storing what the program does
 * for the test to inspect. The builder calls append at the back and the reads take from the front,
 * so keys arrive in script order. Waits and pauses return at once, which keeps a scenario free of
 * real time.
 */
#include "scripted_display.h"

ScriptedDisplay& ScriptedDisplay::type(std::string_view text) {
    for (unsigned char c : text) keys_.push_back(Key::byte(c));
    return *this;
}

ScriptedDisplay& ScriptedDisplay::line(std::string_view text) {
    return type(text).enter();
}

ScriptedDisplay& ScriptedDisplay::enter() {
    return key(Key::byte(ascii::kEnter));
}

ScriptedDisplay& ScriptedDisplay::key(Key k) {
    keys_.push_back(k);
    return *this;
}

ScriptedDisplay& ScriptedDisplay::scan(std::uint8_t code) {
    return key(Key::scanCode(code));
}

ScriptedDisplay& ScriptedDisplay::breakKey() {
    return key(Key{Key::Kind::Break, 0});
}

ScriptedDisplay& ScriptedDisplay::terminate(int signal) {
    // The signal number travels in the key's one-byte code, so it has to be 255 or less; SIGTERM,
    // 15, fits.
    return key(Key{Key::Kind::Terminate, static_cast<std::uint8_t>(signal)});
}

ScriptedDisplay& ScriptedDisplay::unmappable() {
    return key(Key{Key::Kind::Unmappable, 0});
}

std::string ScriptedDisplay::shownRow(int row) const {
    std::string out;
    for (int column = 1; column <= kScreenColumns; ++column) {
        out += static_cast<char>(shown_.cells[cellIndex(row, column)].character);
    }
    return out;
}

void ScriptedDisplay::present(const CellGrid& cells, int cursorRow, int cursorColumn,
                              CursorShape shape) {
    shown_ = Shown{cells, cursorRow, cursorColumn, shape};
    ++presents_;
}

Key ScriptedDisplay::readKey() {
    if (keys_.empty()) throw ScriptEnded{};
    const Key next = keys_.front();
    keys_.pop_front();
    return next;
}

std::optional<Key> ScriptedDisplay::pollKey() {
    if (keys_.empty()) return std::nullopt;
    return readKey();
}

bool ScriptedDisplay::waitForKey(std::chrono::milliseconds) {
    // The timeout is ignored. A wait that finds a key restarts the count, so 1000 empty waits in a
    // row return false and the next one throws.
    if (!keys_.empty()) {
        emptyWaits_ = 0;
        return true;
    }
    // A program that keeps waiting for a key the script does not hold would wait forever.
    if (++emptyWaits_ > kPatience) throw ScriptEnded{};
    return false;
}

void ScriptedDisplay::bell() {
    ++bells_;
}

void ScriptedDisplay::redraw() {
    ++redraws_;
}

void ScriptedDisplay::pause(std::chrono::microseconds duration) {
    totalPause_ += duration;
    // Stores the screen of the latest present(), so a frame has to be presented before its pause
    // to be recorded here.
    pauses_.push_back(Pause{duration, shown_.cells});
}

void ScriptedDisplay::endProgram(int status) {
    throw ProgramEnded{status};
}
