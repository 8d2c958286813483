#pragma once
// Lines of the door menu file as tests write and expect them, built from
// their columns; the tests of every program use these.

#include <string>
#include <vector>

inline std::string pad(const std::string& text, std::size_t width) {
    std::string out = text;
    out.resize(width, ' ');
    return out;
}

// A line of the current generation from its six columns, as the editor writes one.
inline std::string currentLine(const std::string& description, const std::string& ppePath = "",
                               char category = '1', char flag = ' ', char code = ' ',
                               const std::string& shortcut = "") {
    return pad(description, 41) + "," + pad(ppePath, 23) + "," + category + "," + flag + "," +
           code + "," + pad(shortcut, 8);
}

// A line of the older generation, without a PPE path.
inline std::string olderLine(const std::string& description, char category = '1', char flag = ' ',
                             char code = ' ', const std::string& shortcut = "") {
    return pad(description, 41) + "," + category + "," + flag + "," + code + "," + pad(shortcut, 8);
}

// The bytes of a file holding these lines, each ended by CR LF.
inline std::string linesOf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\r\n";
    return out;
}
