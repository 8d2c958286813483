/*
 * Turns the command line into a usage path and a bulletin name, each kept in capitals and as
 * typed. A single argument goes through takeCommandText and splitCommandText, which cuts it at the
 * first blank; two arguments are used as given. Unusable input is reported through the returned
 * shape, and a blank here is the space character alone.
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
    // The view's explicit length of 2 keeps the NUL in the search set. When neither byte occurs,
    // find_first_of gives npos and substr keeps the whole tail.
    tail = tail.substr(0, tail.find_first_of(std::string_view("\r\0", 2)));
    return CommandText{upperCase(tail), std::string(tail)};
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
    // For "A  B" the first blank is at 1 and the name starts at 3. When only blanks follow,
    // nameStart equals the text's size and substr gives an empty name.
    const std::size_t nameStart = firstNonBlank(command.text, blank + 1);
    split.bulletinName = command.text.substr(nameStart);
    split.typedBulletinName = command.typed.substr(nameStart);
    split.shape =
        split.bulletinName.empty() ? CommandShape::MissingBulletinName : CommandShape::Complete;
    return split;
}

CommandSplit splitArguments(int argc, const char* const argv[]) {
    if (argc <= 1) return {};
    if (argc == 2) return splitCommandText(takeCommandText(argv[1]));
    CommandSplit split;
    if (argc > 3) {
        split.shape = CommandShape::TooManyArguments;
        return split;
    }
    const std::string_view path = argv[1];
    const std::string_view name = argv[2];
    // A text of blanks names nothing, as in the one-text form.
    const auto blank = [](std::string_view text) { return firstNonBlank(text, 0) == text.size(); };
    // An empty argument counts as blank too, so back() below always has a character to look at.
    if (blank(path)) {
        split.shape = CommandShape::OnlyPath;
        return split;
    }
    split.typedPath = path;
    if (split.typedPath.back() != '\\') split.typedPath += '\\';
    split.path = upperCase(split.typedPath);
    if (blank(name)) {
        split.shape = CommandShape::MissingBulletinName;
        return split;
    }
    split.typedBulletinName = name;
    split.bulletinName = upperCase(name);
    split.shape = CommandShape::Complete;
    return split;
}
