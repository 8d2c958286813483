#include "terminal/terminal_keys.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <vector>

#include "terminal/cp437.h"

namespace {

struct PadKeyCodes {
    PadKey key;
    Key plain;
    Key shift;
    Key ctrl;
    Key alt;
};

constexpr Key scanPlus(std::uint8_t first, int offset) {
    return Key::scanCode(static_cast<std::uint8_t>(first + offset));
}

constexpr PadKeyCodes functionKey(PadKey key, int index) {
    return {key, scanPlus(scan::kF1, index), scanPlus(scan::kShiftF1, index),
            scanPlus(scan::kCtrlF1, index), scanPlus(scan::kAltF1, index)};
}

constexpr Key kNone = Key::foreign();

// The one table of the PC's function and cursor keys. How the PC reported them:
// - F1-F10 have four runs of ten codes (alone 59-68, Shift 84-93, Ctrl 94-103,
//   Alt 104-113); F11 and F12 came with the enhanced keyboard and got the
//   codes after the last used one, in pairs (133/134 alone, then Shift,
//   Ctrl, Alt).
// - The cursor keys are the keypad's keys without Num Lock, reported by
//   their key numbers (Home 71 ... Delete 83). Shift with the grey cursor
//   keys (the ones a terminal's cursor keys stand for) changed nothing: the
//   plain code came. Shift with the keypad's 5 gave the digit, as Shift
//   reverses Num Lock there.
// - Ctrl with the cursor keys: the original keyboard had Ctrl+Left 115,
//   Ctrl+Right 116, Ctrl+End 117, Ctrl+PgDn 118, Ctrl+Home 119 and
//   Ctrl+PgUp 132; the enhanced keyboard added Ctrl+Up 141, Ctrl+5 143,
//   Ctrl+Down 145, Ctrl+Insert 146 and Ctrl+Delete 147.
// - Alt with the grey cursor keys: the key's own code plus 80 (Alt+Home 151
//   ... Alt+Delete 163). Alt with the keypad's 5 composed a character code
//   instead, so it has no key.
// - Tab gives its character alone, Shift+Tab 15, Ctrl+Tab 148, Alt+Tab 165.
// - The keypad's operators type their characters alone and with Shift;
//   Ctrl and Alt give the enhanced keyboard's codes, Ctrl+Enter a line feed.
// With more than one of Shift, Ctrl and Alt held the keyboard services
// looked at Alt first, then Ctrl, then Shift: Ctrl+Alt+F1 is Alt+F1.
constexpr PadKeyCodes kPadKeys[] = {
    functionKey(PadKey::F1, 0),
    functionKey(PadKey::F2, 1),
    functionKey(PadKey::F3, 2),
    functionKey(PadKey::F4, 3),
    functionKey(PadKey::F5, 4),
    functionKey(PadKey::F6, 5),
    functionKey(PadKey::F7, 6),
    functionKey(PadKey::F8, 7),
    functionKey(PadKey::F9, 8),
    functionKey(PadKey::F10, 9),
    {PadKey::F11, Key::scanCode(scan::kF11), Key::scanCode(scan::kShiftF11),
     Key::scanCode(scan::kCtrlF11), Key::scanCode(scan::kAltF11)},
    {PadKey::F12, Key::scanCode(scan::kF12), Key::scanCode(scan::kShiftF12),
     Key::scanCode(scan::kCtrlF12), Key::scanCode(scan::kAltF12)},
    {PadKey::Home, Key::scanCode(scan::kHome), Key::scanCode(scan::kHome),
     Key::scanCode(scan::kCtrlHome), Key::scanCode(scan::kAltHome)},
    {PadKey::Up, Key::scanCode(scan::kUp), Key::scanCode(scan::kUp), Key::scanCode(scan::kCtrlUp),
     Key::scanCode(scan::kAltUp)},
    {PadKey::PageUp, Key::scanCode(scan::kPageUp), Key::scanCode(scan::kPageUp),
     Key::scanCode(scan::kCtrlPageUp), Key::scanCode(scan::kAltPageUp)},
    {PadKey::Left, Key::scanCode(scan::kLeft), Key::scanCode(scan::kLeft),
     Key::scanCode(scan::kCtrlLeft), Key::scanCode(scan::kAltLeft)},
    {PadKey::Center, Key::scanCode(scan::kCenter), Key::byte('5'), Key::scanCode(scan::kCtrlCenter),
     kNone},
    {PadKey::Right, Key::scanCode(scan::kRight), Key::scanCode(scan::kRight),
     Key::scanCode(scan::kCtrlRight), Key::scanCode(scan::kAltRight)},
    {PadKey::End, Key::scanCode(scan::kEnd), Key::scanCode(scan::kEnd),
     Key::scanCode(scan::kCtrlEnd), Key::scanCode(scan::kAltEnd)},
    {PadKey::Down, Key::scanCode(scan::kDown), Key::scanCode(scan::kDown),
     Key::scanCode(scan::kCtrlDown), Key::scanCode(scan::kAltDown)},
    {PadKey::PageDown, Key::scanCode(scan::kPageDown), Key::scanCode(scan::kPageDown),
     Key::scanCode(scan::kCtrlPageDown), Key::scanCode(scan::kAltPageDown)},
    {PadKey::Insert, Key::scanCode(scan::kInsert), Key::scanCode(scan::kInsert),
     Key::scanCode(scan::kCtrlInsert), Key::scanCode(scan::kAltInsert)},
    {PadKey::Delete, Key::scanCode(scan::kDelete), Key::scanCode(scan::kDelete),
     Key::scanCode(scan::kCtrlDelete), Key::scanCode(scan::kAltDelete)},
    {PadKey::Tab, Key::byte(ascii::kTab), Key::scanCode(scan::kShiftTab),
     Key::scanCode(scan::kCtrlTab), Key::scanCode(scan::kAltTab)},
    {PadKey::KeypadEnter, Key::byte(ascii::kEnter), Key::byte(ascii::kEnter),
     Key::byte(ascii::kLineFeed), Key::scanCode(scan::kAltKeypadEnter)},
    {PadKey::KeypadPlus, Key::byte('+'), Key::byte('+'), Key::scanCode(scan::kCtrlKeypadPlus),
     Key::scanCode(scan::kAltKeypadPlus)},
    {PadKey::KeypadMinus, Key::byte('-'), Key::byte('-'), Key::scanCode(scan::kCtrlKeypadMinus),
     Key::scanCode(scan::kAltKeypadMinus)},
    {PadKey::KeypadStar, Key::byte('*'), Key::byte('*'), Key::scanCode(scan::kCtrlKeypadStar),
     Key::scanCode(scan::kAltKeypadStar)},
    {PadKey::KeypadSlash, Key::byte('/'), Key::byte('/'), Key::scanCode(scan::kCtrlKeypadSlash),
     Key::scanCode(scan::kAltKeypadSlash)},
};

// The modifiers as terminals number them: one more than the sum of Shift 1,
// Alt 2, Ctrl 4 and Meta 8 (Meta is the PC's Alt).
struct Modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, false, true};

std::optional<Modifiers> modifiersFromNumber(int number) {
    if (number < 1 || number > 16) return std::nullopt;
    const int bits = number - 1;
    return Modifiers{(bits & 1) != 0, (bits & (2 | 8)) != 0, (bits & 4) != 0};
}

Modifiers operator|(Modifiers a, Modifiers b) {
    return {a.shift || b.shift, a.alt || b.alt, a.ctrl || b.ctrl};
}

const PadKeyCodes& codesOf(PadKey key) {
    return *std::find_if(std::begin(kPadKeys), std::end(kPadKeys),
                         [&](const PadKeyCodes& codes) { return codes.key == key; });
}

Key pcKey(PadKey key, Modifiers held = {}) {
    const PadKeyCodes& codes = codesOf(key);
    if (held.alt) return codes.alt;
    if (held.ctrl) return codes.ctrl;
    if (held.shift) return codes.shift;
    return codes.plain;
}

// Alt with a character key: the PC reported the key's scan code, and the
// scan codes run along the keyboard's rows, so a key's code is its place on
// its row. Shift changed nothing with Alt held.
struct AltRow {
    std::string_view keys;
    std::string_view shifted;
    std::uint8_t first;
};
constexpr AltRow kAltRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", scan::kAlt1},
    {"qwertyuiop[]", "QWERTYUIOP{}", scan::kAltQ},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", scan::kAltA},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", scan::kAltBackslash},
};

Key altOfCharacter(std::uint8_t c) {
    switch (c) {
        case ascii::kEscape:
            return Key::scanCode(scan::kAltEscape);
        case ascii::kBackspace:
        case ascii::kDelete:
            return Key::scanCode(scan::kAltBackspace);
        case ascii::kEnter:
            return Key::scanCode(scan::kAltEnter);
        case ascii::kTab:
            return Key::scanCode(scan::kAltTab);
        case ' ':
            return Key::byte(' ');  // the space bar gave its blank with Alt held too
        default:
            break;
    }
    // Ctrl+Alt with a letter: Alt was looked at first.
    if (c >= 1 && c <= 26) c = static_cast<std::uint8_t>('a' + c - 1);
    for (const AltRow& row : kAltRows) {
        for (const std::string_view keys : {row.keys, row.shifted}) {
            const std::size_t place = keys.find(static_cast<char>(c));
            if (place != std::string_view::npos)
                return scanPlus(row.first, static_cast<int>(place));
        }
    }
    return kNone;
}

// Key capabilities of terminfo whose meaning is the same on every terminal
// kind, by their names.
struct NamedKey {
    std::string_view name;
    PadKey key;
    Modifiers held;
};

constexpr NamedKey kNamedKeys[] = {
    {"kcuu1", PadKey::Up, {}},
    {"kcud1", PadKey::Down, {}},
    {"kcub1", PadKey::Left, {}},
    {"kcuf1", PadKey::Right, {}},
    {"khome", PadKey::Home, {}},
    {"kend", PadKey::End, {}},
    {"kich1", PadKey::Insert, {}},
    {"kdch1", PadKey::Delete, {}},
    {"kpp", PadKey::PageUp, {}},
    {"knp", PadKey::PageDown, {}},
    {"kri", PadKey::Up, kShift},
    {"kind", PadKey::Down, kShift},
    {"kLFT", PadKey::Left, kShift},
    {"kRIT", PadKey::Right, kShift},
    {"kHOM", PadKey::Home, kShift},
    {"kEND", PadKey::End, kShift},
    {"kIC", PadKey::Insert, kShift},
    {"kDC", PadKey::Delete, kShift},
    {"kPRV", PadKey::PageUp, kShift},
    {"kNXT", PadKey::PageDown, kShift},
    {"kcbt", PadKey::Tab, kShift},
    {"kent", PadKey::KeypadEnter, {}},
    // The VT220's Find and Select stood where the PC has Home and End; rxvt
    // sends its Ctrl+End as the clear-to-end-of-line key.
    {"kfnd", PadKey::Home, {}},
    {"kFND", PadKey::Home, kShift},
    {"kslt", PadKey::End, {}},
    {"kel", PadKey::End, kCtrl},
    // The keypad's corners and centre where the terminal tells them apart.
    {"ka1", PadKey::Home, {}},
    {"ka3", PadKey::PageUp, {}},
    {"kb2", PadKey::Center, {}},
    {"kbeg", PadKey::Center, {}},
    {"kc1", PadKey::End, {}},
    {"kc3", PadKey::PageDown, {}},
    {"kf1", PadKey::F1, {}},
    {"kf2", PadKey::F2, {}},
    {"kf3", PadKey::F3, {}},
    {"kf4", PadKey::F4, {}},
    {"kf5", PadKey::F5, {}},
    {"kf6", PadKey::F6, {}},
    {"kf7", PadKey::F7, {}},
    {"kf8", PadKey::F8, {}},
    {"kf9", PadKey::F9, {}},
    {"kf10", PadKey::F10, {}},
    {"kf11", PadKey::F11, {}},
    {"kf12", PadKey::F12, {}},
};

// --- escape sequences ------------------------------------------------------

// The keys of the form Escape [ number ~. Past F12 the VT220's F13-F20 are
// what rxvt and the Linux console send for Shift+F3 to Shift+F10 (their
// Shift+F1 and Shift+F2 cannot be told from F11 and F12).
struct NumberedKey {
    int number;
    PadKey key;
    Modifiers held;
};
constexpr NumberedKey kNumberedKeys[] = {
    {1, PadKey::Home, {}},     {2, PadKey::Insert, {}},  {3, PadKey::Delete, {}},
    {4, PadKey::End, {}},      {5, PadKey::PageUp, {}},  {6, PadKey::PageDown, {}},
    {7, PadKey::Home, {}},     {8, PadKey::End, {}},     {11, PadKey::F1, {}},
    {12, PadKey::F2, {}},      {13, PadKey::F3, {}},     {14, PadKey::F4, {}},
    {15, PadKey::F5, {}},      {17, PadKey::F6, {}},     {18, PadKey::F7, {}},
    {19, PadKey::F8, {}},      {20, PadKey::F9, {}},     {21, PadKey::F10, {}},
    {23, PadKey::F11, {}},     {24, PadKey::F12, {}},    {25, PadKey::F3, kShift},
    {26, PadKey::F4, kShift},  {28, PadKey::F5, kShift}, {29, PadKey::F6, kShift},
    {31, PadKey::F7, kShift},  {32, PadKey::F8, kShift}, {33, PadKey::F9, kShift},
    {34, PadKey::F10, kShift},
};

// The keys of the forms Escape [ letter and Escape O letter.
struct LetterKey {
    char letter;
    PadKey key;
    Modifiers held;
};
constexpr LetterKey kLetterKeys[] = {
    {'A', PadKey::Up, {}},     {'B', PadKey::Down, {}}, {'C', PadKey::Right, {}},
    {'D', PadKey::Left, {}},   {'H', PadKey::Home, {}}, {'F', PadKey::End, {}},
    {'E', PadKey::Center, {}}, {'P', PadKey::F1, {}},   {'Q', PadKey::F2, {}},
    {'R', PadKey::F3, {}},     {'S', PadKey::F4, {}},
};
// rxvt's forms: small letters are Shift after [ and Ctrl after O.
constexpr LetterKey kRxvtArrows[] = {
    {'a', PadKey::Up, {}},
    {'b', PadKey::Down, {}},
    {'c', PadKey::Right, {}},
    {'d', PadKey::Left, {}},
};
// The keypad in its application mode, without Num Lock: the keys of the
// keypad as the cursor pad, and its operators.
constexpr LetterKey kKeypadKeys[] = {
    {'w', PadKey::Home, {}},        {'x', PadKey::Up, {}},          {'y', PadKey::PageUp, {}},
    {'t', PadKey::Left, {}},        {'u', PadKey::Center, {}},      {'v', PadKey::Right, {}},
    {'q', PadKey::End, {}},         {'r', PadKey::Down, {}},        {'s', PadKey::PageDown, {}},
    {'p', PadKey::Insert, {}},      {'n', PadKey::Delete, {}},      {'M', PadKey::KeypadEnter, {}},
    {'k', PadKey::KeypadPlus, {}},  {'m', PadKey::KeypadMinus, {}}, {'j', PadKey::KeypadStar, {}},
    {'o', PadKey::KeypadSlash, {}},
};

template <std::size_t N>
const LetterKey* findLetter(const LetterKey (&keys)[N], char letter) {
    const auto found = std::find_if(std::begin(keys), std::end(keys),
                                    [&](const LetterKey& k) { return k.letter == letter; });
    return found == std::end(keys) ? nullptr : found;
}

// The numbers between the introducer and the final character, separated by
// semicolons; nothing when anything else stands there.
std::optional<std::vector<int>> parameters(std::string_view text) {
    std::vector<int> numbers;
    if (text.empty()) return numbers;
    for (;;) {
        const std::size_t end = std::min(text.find(';'), text.size());
        int number = 0;
        const auto parsed = std::from_chars(text.data(), text.data() + end, number);
        if (end == 0 || parsed.ptr != text.data() + end || parsed.ec != std::errc{})
            return std::nullopt;
        numbers.push_back(number);
        if (end == text.size()) return numbers;
        text.remove_prefix(end + 1);
    }
}

// The modifiers of a letter key: none, "1;m" as xterm sends them, or the
// older form with the modifier alone.
std::optional<Modifiers> letterModifiers(const std::vector<int>& numbers) {
    if (numbers.empty()) return Modifiers{};
    if (numbers.size() == 1) return modifiersFromNumber(numbers[0]);
    if (numbers.size() == 2 && numbers[0] == 1) return modifiersFromNumber(numbers[1]);
    return std::nullopt;
}

std::optional<Key> numberedKey(const std::vector<int>& numbers, char final) {
    if (numbers.empty() || numbers.size() > 2) return std::nullopt;
    const auto found = std::find_if(std::begin(kNumberedKeys), std::end(kNumberedKeys),
                                    [&](const NumberedKey& k) { return k.number == numbers[0]; });
    if (found == std::end(kNumberedKeys)) return std::nullopt;
    Modifiers held = found->held;
    if (numbers.size() == 2) {
        if (final != '~') return std::nullopt;
        const auto extra = modifiersFromNumber(numbers[1]);
        if (!extra) return std::nullopt;
        held = held | *extra;
    }
    // rxvt's endings: $ Shift, ^ Ctrl, @ Ctrl+Shift.
    if (final == '$') held = held | kShift;
    if (final == '^') held = held | kCtrl;
    if (final == '@') held = held | kShift | kCtrl;
    return pcKey(found->key, held);
}

std::optional<Key> csiKey(std::string_view body, char final) {
    // The Linux console's F1-F5: Escape [ [ A to E.
    if (body == "[") {
        if (final < 'A' || final > 'E') return std::nullopt;
        return pcKey(static_cast<PadKey>(static_cast<int>(PadKey::F1) + (final - 'A')));
    }
    const auto numbers = parameters(body);
    if (!numbers) return std::nullopt;
    if (final == '~' || final == '$' || final == '^' || final == '@')
        return numberedKey(*numbers, final);
    if (const LetterKey* arrow = findLetter(kRxvtArrows, final)) {
        if (!numbers->empty()) return std::nullopt;
        return pcKey(arrow->key, kShift);
    }
    const auto held = letterModifiers(*numbers);
    if (!held) return std::nullopt;
    if (final == 'Z') return pcKey(PadKey::Tab, *held | kShift);
    if (final == 'G') return pcKey(PadKey::Center, *held);  // the console's keypad 5
    if (const LetterKey* letter = findLetter(kLetterKeys, final)) return pcKey(letter->key, *held);
    return std::nullopt;
}

std::optional<Key> ss3Key(std::string_view body, char final) {
    const auto numbers = parameters(body);
    if (!numbers || numbers->size() > 1) return std::nullopt;
    const auto held = letterModifiers(*numbers);
    if (!held) return std::nullopt;
    if (const LetterKey* letter = findLetter(kLetterKeys, final)) return pcKey(letter->key, *held);
    if (const LetterKey* arrow = findLetter(kRxvtArrows, final)) {
        if (!numbers->empty()) return std::nullopt;
        return pcKey(arrow->key, kCtrl);
    }
    if (const LetterKey* keypad = findLetter(kKeypadKeys, final)) return pcKey(keypad->key, *held);
    if (numbers->empty() && final == 'X') return Key::byte('=');
    if (numbers->empty() && final == 'l') return Key::byte(',');
    return std::nullopt;
}

bool isParameterCharacter(char32_t c) {
    return c >= 0x30 && c <= 0x3F;
}

bool isFinalCharacter(char32_t c) {
    return (c >= 0x40 && c <= 0x7E) || c == '$';
}

// The part of an escape reading after [ or O: parameters, then one final character.
EscapeReading readSequence(std::u32string_view following, bool inputPaused) {
    const bool csi = following[0] == '[';
    std::size_t i = 1;
    // The Linux console's function keys have a second [ before their letter.
    if (csi && following.size() > 1 && following[1] == '[') i = 2;
    while (i < following.size() && isParameterCharacter(following[i])) ++i;
    if (i == following.size() && !inputPaused) return {};
    if (i < following.size() && isFinalCharacter(following[i])) {
        std::string sequence = "\033";
        for (std::size_t j = 0; j <= i; ++j) sequence += static_cast<char>(following[j]);
        return {true, pcKeyForSequence(sequence).value_or(kNone), i + 1};
    }
    // Alt with [ or O alone, or a sequence cut short: nothing of it may be typed.
    if (i == 1) return {true, altOfCharacter(static_cast<std::uint8_t>(following[0])), 1};
    return {true, kNone, i};
}

}  // namespace

std::optional<Key> pcKeyForCapability(std::string_view name, std::string_view sequence) {
    for (const auto& entry : kNamedKeys)
        if (entry.name == name) return pcKey(entry.key, entry.held);
    if (name == "kbs") return Key::byte(ascii::kBackspace);
    // A mouse report's start: no key was pressed.
    if (name == "kmous") return std::nullopt;
    // Past F12 terminal kinds number their function keys differently, and
    // the modified cursor keys have only extended names: the sequence tells.
    return pcKeyForSequence(sequence).value_or(kNone);
}

Key pcKeyForCharacter(char32_t character) {
    switch (character) {
        case ascii::kCtrlC:
            return Key{Key::Kind::Break, ascii::kCtrlC};
        case ascii::kDelete:
            return Key::byte(ascii::kBackspace);
        default:
            break;
    }
    if (character < 0x20) return Key::byte(static_cast<std::uint8_t>(character));
    if (const auto byte = cp437FromUnicode(character)) return Key::byte(*byte);
    return Key{Key::Kind::Unmappable, 0};
}

std::optional<Key> pcKeyForSequence(std::string_view sequence) {
    if (sequence.size() < 3 || sequence[0] != '\033') return std::nullopt;
    // rxvt sends Alt with a key as an Escape before the key's own sequence.
    if (sequence[1] == '\033') {
        const auto key = pcKeyForSequence(sequence.substr(1));
        if (!key) return std::nullopt;
        return withAlt(*key);
    }
    const std::string_view body = sequence.substr(2, sequence.size() - 3);
    const char final = sequence.back();
    if (sequence[1] == '[') return csiKey(body, final);
    if (sequence[1] == 'O') return ss3Key(body, final);
    return std::nullopt;
}

Key pcKeyForPadKey(PadKey key, bool shift, bool ctrl, bool alt) {
    return pcKey(key, Modifiers{shift, alt, ctrl});
}

Key withAlt(Key key) {
    if (key.kind == Key::Kind::Byte) return altOfCharacter(key.code);
    if (key.kind != Key::Kind::Scan) return kNone;
    for (const PadKeyCodes& codes : kPadKeys)
        for (const Key& form : {codes.plain, codes.shift, codes.ctrl, codes.alt})
            if (form == key) return codes.alt;
    return kNone;
}

EscapeReading readAfterEscape(std::u32string_view following, bool inputPaused) {
    if (following.empty()) {
        if (!inputPaused) return {};
        return {true, Key::byte(ascii::kEscape), 0};
    }
    const char32_t next = following[0];
    if (next == '[' || next == 'O') return readSequence(following, inputPaused);
    if (next == ascii::kEscape) {
        if (following.size() == 1 && !inputPaused) return {};
        if (following.size() > 1 && (following[1] == '[' || following[1] == 'O')) {
            const EscapeReading inner = readSequence(following.substr(1), inputPaused);
            if (!inner.complete) return {};
            return {true, withAlt(inner.key), inner.used + 1};
        }
        return {true, Key::scanCode(scan::kAltEscape), 1};
    }
    // The break key keeps its meaning right after an Escape.
    if (next == ascii::kCtrlC) return {true, Key::byte(ascii::kEscape), 0};
    const Key typed = pcKeyForCharacter(next);
    return {true, withAlt(typed), 1};
}
