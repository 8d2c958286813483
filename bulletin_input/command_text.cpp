/*
 * Turns the program's arguments into one command text, then cuts it at the first blank into path
 * and bulletin name. Positions are found in the capitals and applied to the typed letters too, so
 * both must stay equally long.
 */
#include "bulletin_input/command_text.h"

#include "dos/text_case.h"

namespace {

std::size_t firstNonBlank(std::string_view text, std::size_t from) {
    while (from < text.size() && text[from] == ' ') ++from;
    return from;
}

}  // namespace

CommandText takeCommandText(std::string_view tail) {
    tail.remove_prefix(firstNonBlank(tail, 0));
    // The length 2 keeps the NUL in the search set, where a plain literal would end at it.
    tail = tail.substr(0, tail.find_first_of(std::string_view("\r\0", 2)));
    return CommandText{upperCase(tail), std::string(tail)};
}

CommandText commandTextFromArguments(int argc, const char* const argv[]) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    return takeCommandText(tail);
}

CommandSplit splitCommandText(const CommandText& command) {
    CommandSplit split;
    if (command.text.empty()) return split;
    const std::size_t blank = command.text.find(' ');
    if (blank == std::string::npos) {
        split.shape = CommandShape::OnlyPath;
        return split;
    }
    // The command text starts with a non-blank, so the path is never empty.
    split.path = command.text.substr(0, blank);
    split.typedPath = command.typed.substr(0, blank);
    if (split.path.back() != '\\') {
        split.path += '\\';
        split.typedPath += '\\';
    }
    // For "C:\USE  MY FILE" the blank is at 6 and the name starts at 8; with only blanks left,
    // substr at the text's end gives an empty name.
    const std::size_t nameStart = firstNonBlank(command.text, blank + 1);
    split.bulletinName = command.text.substr(nameStart);
    split.typedBulletinName = command.typed.substr(nameStart);
    split.shape =
        split.bulletinName.empty() ? CommandShape::MissingBulletinName : CommandShape::Complete;
    return split;
}
