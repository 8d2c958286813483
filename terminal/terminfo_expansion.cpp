#include "terminal/terminfo_expansion.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>

// From the terminfo layer; its header's capability macros (bell, lines,
// columns, ...) would clash with ordinary names.
extern "C" {
int tputs(const char* text, int affectedLines, int (*output)(int));
char* tiparm(const char* text, ...);
}

namespace {

// As deep as the library's stack goes: a push beyond it is lost, a pop of
// the empty stack gives 0.
constexpr int kStackDepth = 20;

struct Stack {
    std::array<int, kStackDepth> values{};
    int size = 0;
    void push(int value) {
        if (size < kStackDepth) values[size++] = value;
    }
    int pop() { return size > 0 ? values[--size] : 0; }
};

std::string* g_target = nullptr;
int appendToTarget(int character) {
    *g_target += static_cast<char>(character);
    return character;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether printf flags, a width or a precision begin here.
bool startsFormat(char c) {
    return isDigit(c) || c == ':' || c == '.' || c == '#' || c == ' ';
}

// Reads the printf flags, width and precision between a '%' and its
// conversion the way the library does: a '-' counts as a flag only after a
// ':', and a width or precision above 10,000 drops them all. Returns where
// the conversion's letter stands, `format` holding the printf format (empty
// for a conversion without flags).
const char* readFormat(const char* at, std::string& format) {
    if (!startsFormat(*at)) {  // the usual case, without flags
        format.clear();
        return at;
    }
    format.assign(1, '%');
    bool colon = false;
    bool dot = false;
    bool tooWide = false;
    int value = 0;
    for (; *at != '\0'; ++at) {
        const char c = *at;
        if (c == 'c' || c == 'd' || c == 'o' || c == 'x' || c == 'X' || c == 's') {
            format += c;
            break;
        }
        if (c == '.') {
            if (dot) tooWide = true;
            dot = true;
            value = 0;
        } else if (c == ':') {
            colon = true;
            continue;
        } else if (isDigit(c)) {
            value = value * 10 + (c - '0');
            if (value > 10000) tooWide = true;
        } else if (!(c == '#' || c == ' ' || (c == '-' && colon))) {
            break;
        }
        format += c;
    }
    if (tooWide) {
        format.assign(1, '%');
        if (*at != '\0') format += *at;
    }
    return at;
}

// Where a conversion's letter stands, flags and all passed over.
const char* skipFormat(const char* at) {
    if (!startsFormat(*at)) return at;  // the usual case, without flags
    bool colon = false;
    for (; *at != '\0'; ++at) {
        const char c = *at;
        if (c == ':') {
            colon = true;
        } else if (!(isDigit(c) || c == '.' || c == '#' || c == ' ' || (c == '-' && colon))) {
            break;
        }
    }
    return at;
}

enum class Form { Literal, Positional, Library, Strings };

// How the capability takes its parameters: by position (%p1 ... %p9), or,
// with no %p at all, pushed before it starts as termcap's strings took
// them, a form rare enough to leave to the library, as are the variables
// the library keeps from one expansion to the next (%PA ... %PZ). A
// capability that takes a string is of no use with numbers.
Form formOf(const char* text) {
    bool positional = false;
    bool keepsVariables = false;
    const char* at = std::strchr(text, '%');
    if (at == nullptr) return Form::Literal;
    for (; at != nullptr && *at != '\0'; at = std::strchr(at + 1, '%')) {
        at = skipFormat(at + 1);
        switch (*at) {
            case 'p':
                if (at[1] >= '1' && at[1] <= '9') positional = true;
                if (at[1] != '\0') ++at;
                break;
            case 's':
            case 'l':
                return Form::Strings;
            case 'P':
            case 'g':
                if (at[1] >= 'A' && at[1] <= 'Z') keepsVariables = true;
                if (at[1] != '\0') ++at;
                break;
            case '\'':
                if (at[1] != '\0') ++at;
                if (at[1] != '\0') ++at;
                break;
            case '{':
                while (isDigit(at[1])) ++at;
                if (at[1] != '\0') ++at;  // the closing brace, or what stands there
                break;
            case '\0':
                --at;
                break;
            default:
                break;
        }
    }
    return positional && !keepsVariables ? Form::Positional : Form::Library;
}

// The expansion's bytes gathered on the stack and handed to the string at
// once: most expansions are a handful of bytes in a few pieces.
class Sink {
  public:
    explicit Sink(std::string& out) : out_(out) {}
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;
    ~Sink() { flush(); }
    void put(char c) {
        if (used_ == sizeof buffer_) flush();
        buffer_[used_++] = c;
    }
    void put(const char* text, std::size_t size) {
        if (size > sizeof buffer_ - used_) {
            flush();
            if (size > sizeof buffer_) {
                out_.append(text, size);
                return;
            }
        }
        std::memcpy(buffer_ + used_, text, size);
        used_ += size;
    }

  private:
    void flush() {
        out_.append(buffer_, used_);
        used_ = 0;
    }
    std::string& out_;
    char buffer_[128];
    std::size_t used_ = 0;
};

// A number as %d writes it, its last digit just before `end`: where it begins.
char* decimalBefore(char* end, int number) {
    char* at = end;
    long long magnitude = number < 0 ? -static_cast<long long>(number) : number;
    do {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0) *--at = '-';
    return at;
}

void appendNumber(Sink& out, std::string& format, char conversion, int number) {
    if (format.empty()) format = {'%', conversion};
    if (format.size() == 2 && format[1] == 'd') {
        char digits[12];
        char* const end = digits + sizeof digits;
        const char* const at = decimalBefore(end, number);
        out.put(at, static_cast<std::size_t>(end - at));
        return;
    }
    char text[10040];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int length = std::snprintf(text, sizeof text, format.c_str(), number);
#pragma GCC diagnostic pop
    if (length > 0)
        out.put(text, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text - 1));
}

// A binary operator of the language applied to the two values popped, the
// first pushed on the left. Arithmetic wraps as the library's does on this
// machine; division by 0 gives 0, as there.
int applied(char op, int x, int y) {
    const auto wrapped = [](unsigned value) { return static_cast<int>(value); };
    const unsigned ux = static_cast<unsigned>(x);
    const unsigned uy = static_cast<unsigned>(y);
    switch (op) {
        case '+':
            return wrapped(ux + uy);
        case '-':
            return wrapped(ux - uy);
        case '*':
            return wrapped(ux * uy);
        case '/':
            return y == 0 ? 0 : y == -1 ? wrapped(0u - ux) : x / y;
        case 'm':
            return y == 0 || y == -1 ? 0 : x % y;
        case '&':
            return x & y;
        case '|':
            return x | y;
        case '^':
            return x ^ y;
        case '=':
            return x == y;
        case '<':
            return x < y;
        case '>':
            return x > y;
        case 'A':
            return x != 0 && y != 0;
        default:  // 'O'
            return x != 0 || y != 0;
    }
}

// Past the part of a condition not taken: to its %e (when `atElse`) or its
// %;, conditions nested in it passed over whole. Returns the letter found.
const char* skipBranch(const char* at, bool atElse) {
    int level = 0;
    ++at;
    while (*at != '\0') {
        if (*at == '%') {
            ++at;
            if (*at == '?') {
                ++level;
            } else if (*at == ';') {
                if (level == 0) break;
                --level;
            } else if (*at == 'e' && level == 0 && atElse) {
                break;
            }
        }
        if (*at != '\0') ++at;
    }
    return at;
}

void expandPositional(std::string& into, const char* text, int first, int second) {
    Sink out(into);
    std::array<int, 9> parameters{first, second};
    std::array<int, 26> variables{};
    bool incremented = false;
    Stack stack;
    std::string format;
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at != '%') {
            const char* const literal = at;
            while (at[1] != '\0' && at[1] != '%') ++at;
            out.put(literal, static_cast<std::size_t>(at + 1 - literal));
            continue;
        }
        at = readFormat(at + 1, format);
        switch (*at) {
            case '%':
                out.put('%');
                break;
            case 'd':
            case 'o':
            case 'x':
            case 'X':
                appendNumber(out, format, *at, stack.pop());
                break;
            case 'c': {
                // A character 0 would end the library's text: it sends 0200
                // instead. Any other multiple of 256 does end it.
                const int character = stack.pop();
                out.put(character == 0 ? '\200' : static_cast<char>(character));
                break;
            }
            case 'p':
                ++at;
                if (*at >= '1' && *at <= '9') stack.push(parameters[*at - '1']);
                break;
            case 'P':
                ++at;
                if (*at >= 'a' && *at <= 'z') variables[*at - 'a'] = stack.pop();
                break;
            case 'g':
                ++at;
                if (*at >= 'a' && *at <= 'z') stack.push(variables[*at - 'a']);
                break;
            case '\'':
                ++at;
                stack.push(static_cast<unsigned char>(*at));
                if (*at != '\0') ++at;
                break;
            case '{': {
                unsigned number = 0;
                for (++at; isDigit(*at); ++at)
                    number = number * 10 + static_cast<unsigned>(*at - '0');
                stack.push(static_cast<int>(number));
                break;
            }
            case '+':
            case '-':
            case '*':
            case '/':
            case 'm':
            case '&':
            case '|':
            case '^':
            case '=':
            case '<':
            case '>':
            case 'A':
            case 'O': {
                const int y = stack.pop();
                const int x = stack.pop();
                stack.push(applied(*at, x, y));
                break;
            }
            case '!':
                stack.push(!stack.pop());
                break;
            case '~':
                stack.push(~stack.pop());
                break;
            case 'i':
                if (!incremented) {
                    ++parameters[0];
                    ++parameters[1];
                    incremented = true;
                }
                break;
            case 't':
                if (stack.pop() == 0) at = skipBranch(at, true);
                break;
            case 'e':
                at = skipBranch(at, false);
                break;
            default:
                break;
        }
        if (*at == '\0') break;
    }
}

// Resolves the padding of the text appended from `start` on, as tputs does
// for this terminal and line speed; text without padding is sent as it is.
void resolvePadding(std::string& out, std::size_t start) {
    const std::size_t dollar = out.find("$<", start);
    if (dollar == std::string::npos) return;
    const std::string text = out.substr(start);
    out.resize(start);
    g_target = &out;
    tputs(text.c_str(), 1, appendToTarget);
    g_target = nullptr;
}

}  // namespace

std::string terminfoText(std::string_view capability) {
    std::string out(capability);
    // The library's text ends at its first 0 byte.
    if (const std::size_t end = out.find('\0'); end != std::string::npos) out.resize(end);
    resolvePadding(out, 0);
    return out;
}

void appendTerminfoExpanded(std::string& out, const std::string& capability, int first,
                            int second) {
    const std::size_t start = out.size();
    switch (formOf(capability.c_str())) {
        case Form::Literal:
            out += capability.c_str();
            break;
        case Form::Positional:
            expandPositional(out, capability.c_str(), first, second);
            break;
        case Form::Library:
            if (const char* expanded =
                    tiparm(capability.c_str(), first, second, 0, 0, 0, 0, 0, 0, 0))
                out += expanded;
            break;
        case Form::Strings:
            return;
    }
    // The library's text ends at its first 0 byte (a %c of 256).
    if (const std::size_t end = out.find('\0', start); end != std::string::npos) out.resize(end);
    resolvePadding(out, start);
}

std::size_t terminfoShortestExpansion(const std::string& capability) {
    const char* text = capability.c_str();
    const Form form = formOf(text);
    if (form == Form::Literal)
        return capability.find("$<") == std::string::npos ? capability.size() : 0;
    if (form != Form::Positional || capability.find("$<") != std::string::npos) return 0;
    std::size_t shortest = 0;
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at != '%') {
            ++shortest;
            continue;
        }
        const char* letter = at + 1;
        if (*letter == '\0') return 0;
        if (*letter == 'd' || *letter == '%') {
            ++shortest;  // a plain number has a digit at least
            at = letter;
        } else if (*letter == 'p' || *letter == 'P' || *letter == 'g') {
            if (letter[1] == '\0') return 0;
            at = letter + 1;
        } else if (*letter == 'i' || std::strchr("+-*/m&|^=<>AO!~", *letter) != nullptr) {
            at = letter;
        } else {
            return 0;  // flags, characters, constants, conditions: not worth telling
        }
    }
    return shortest;
}

char* PlainTerminfo::write(char* out, int first, int second) const {
    const char* text = text_.data();
    for (int part = 0; part < count_; ++part) {
        std::memcpy(out, text, parts_[part].textSize);
        out += parts_[part].textSize;
        text += parts_[part].textSize;
        // Rows, columns and distances, most of what is written, take two
        // digits at the most.
        if (const int value = number(parts_[part], first, second); value >= 0 && value < 100) {
            if (value >= 10) *out++ = static_cast<char>('0' + value / 10);
            *out++ = static_cast<char>('0' + value % 10);
            continue;
        }
        char digits[12];
        char* const end = digits + sizeof digits;
        const char* const at = decimalBefore(end, number(parts_[part], first, second));
        std::memcpy(out, at, static_cast<std::size_t>(end - at));
        out += end - at;
    }
    const auto rest = static_cast<std::size_t>(text_.data() + text_.size() - text);
    std::memcpy(out, text, rest);
    return out + rest;
}

// Walks the capability as expandPositional does, taking only its plainest
// pieces: text, %%, %i, %p1, %p2 and %d.
std::optional<PlainTerminfo> plainTerminfo(const std::string& capability) {
    const char* text = capability.c_str();
    // Padding is the library's to resolve.
    if (std::strchr(text, '$') != nullptr) return std::nullopt;
    const Form form = formOf(text);
    if (form != Form::Literal && form != Form::Positional) return std::nullopt;
    PlainTerminfo plain;
    std::array<PlainTerminfo::Part, 2> stack{};
    int pushed = 0;
    bool incremented = false;
    std::size_t textSize = 0;  // of the text since the last number
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at != '%' || at[1] == '%') {
            plain.text_ += *at;
            ++textSize;
            if (*at == '%') ++at;
            continue;
        }
        ++at;
        if (*at == 'i') {
            incremented = true;
        } else if (*at == 'p' && (at[1] == '1' || at[1] == '2') &&
                   pushed < static_cast<int>(stack.size())) {
            ++at;
            PlainTerminfo::Part& part = stack[pushed++];
            part.parameter = static_cast<std::uint8_t>(*at - '0');
            part.increment = incremented ? 1 : 0;
        } else if (*at == 'd' && pushed > 0 &&
                   plain.count_ < static_cast<int>(plain.parts_.size()) && textSize <= UINT8_MAX) {
            PlainTerminfo::Part& part = plain.parts_[plain.count_++];
            part = stack[--pushed];
            part.textSize = static_cast<std::uint8_t>(textSize);
            textSize = 0;
        } else {
            return std::nullopt;
        }
    }
    return plain;
}

std::string terminfoExpanded(const std::string& capability, int first, int second) {
    std::string out;
    appendTerminfoExpanded(out, capability, first, second);
    return out;
}
