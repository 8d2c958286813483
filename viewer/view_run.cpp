/*
 * Turns one bulletin into the chosen output and reports failures on standard error. runView
 * settles the input, the format and the destination, then hands over to convert, which builds one
 * sink for the format and pushes the input through a DisplayCodeDecoder into it, block by block.
 * The ANSI, HTML and text sinks write to the ByteOutput that runView supplies, while the terminal
 * sink draws through a StreamPresenter on descriptor 1. For an output file, convert runs inside
 * the callback of dos::replaceFileWith, so its status has to be carried out separately from the
 * DOS error code.
 */
#include "viewer/view_run.h"

#include <clocale>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/file_replacement.h"
#include "dos/stream_input.h"
#include "terminal/cp437.h"
#include "terminal/key_wait.h"
#include "terminal/stream_presenter.h"
#include "terminal/stream_terminal.h"
#include "viewer/ansi_output.h"
#include "viewer/byte_output.h"
#include "viewer/display_codes.h"
#include "viewer/html_output.h"
#include "viewer/sauce_record.h"
#include "viewer/terminal_output.h"
#include "viewer/text_output.h"

namespace {

// Upper bound of one read, and also how often the loop in convert notices a stop, a write error or
// a strict problem.
constexpr std::size_t kReadBlock = 64 * 1024;

void report(const std::string& subject, const std::string& what) {
    std::fprintf(stderr, "vantaview: %s: %s\n", subject.c_str(), what.c_str());
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // "art/news.ans" gives "news.ans"; a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The bulletin's name, as a title in UTF-8 and in code page 437.
struct Title {
    std::string utf8;
    std::string cp437;
};

// An explicit title wins over the file name. Standard input without a title gives an empty name,
// for which the HTML output puts in "Bulletin".
Title titleFor(const ViewOptions& options, bool standardInput) {
    std::string name = !options.title.empty() ? options.title
                       : standardInput        ? std::string()
                                              : baseName(options.input);
    if (std::optional<std::string> converted = cp437FromUtf8(name)) return {name, *converted};
    // A name in no UTF-8 is taken as the DOS name it likely is.
    return {utf8FromCp437(name), name};
}

std::string inputRefusalText(dos::InputRefusal refusal, std::int16_t error) {
    switch (refusal) {
        case dos::InputRefusal::Directory:
            return "is a directory, not a bulletin";
        case dos::InputRefusal::NotPlain:
            return "is not a plain file (a pipe, a device or a socket); give it on standard input";
        default:
            return dos::errorName(error);
    }
}

// The terminal output's presenter style, from what the terminal can show.
StreamStyle terminalStyle(const StreamTerminal& terminal, bool brightBackgrounds) {
    // Descriptor 1 is standard output; its default style is the base, and the fields below
    // override it.
    StreamStyle style = streamStyleFor(1);
    style.terminal = true;
    style.colors = terminal.colors;
    style.brightBackgrounds = brightBackgrounds;
    style.lineDrawingOn = terminal.lineDrawingOn;
    style.lineDrawingOff = terminal.lineDrawingOff;
    style.rows = terminal.rows;
    return style;
}

}  // namespace

namespace {

// The bulletin read and converted into the bytes; the exit status.
int convert(const ViewOptions& options, OutputFormat format, dos::StreamInput& input,
            ByteOutput& bytes, const std::string& outputName) {
    const bool standardInput = options.input.empty() || options.input == "-";
    const std::string inputName = standardInput ? "standard input" : options.input;
    const Title title = titleFor(options, standardInput);
    // Declared before the sink, which is built on *presenter: locals are destroyed in reverse
    // order, so the presenter outlives it.
    std::unique_ptr<StreamPresenter> presenter;
    std::unique_ptr<ScreenSink> sink;
    // Non-owning pointer to the sink when it is the terminal one, kept to ask stopped(); null for
    // the other formats.
    TerminalOutput* terminal = nullptr;
    StreamTerminal capabilities;
    switch (format) {
        case OutputFormat::Automatic:
        case OutputFormat::Terminal: {
            capabilities = streamTerminalFor(1);
            // Checked before the presenter exists, so a refusal leaves nothing to finish.
            if (capabilities.width < kBulletinColumns) {
                report("the terminal", std::to_string(capabilities.width) +
                                           " columns wide; a bulletin needs 80 (try --text)");
                return kViewFailed;
            }
            presenter = std::make_unique<StreamPresenter>(
                1, terminalStyle(capabilities, options.brightBackgrounds));
            auto output = std::make_unique<TerminalOutput>(
                *presenter, options.page ? capabilities.rows : 0, waitForKey);
            terminal = output.get();
            sink = std::move(output);
            break;
        }
        case OutputFormat::Ansi:
            sink = std::make_unique<AnsiOutput>(
                bytes, AnsiOptions{.sauce = options.sauce,
                                   .brightBackgrounds = options.brightBackgrounds,
                                   .title = title.cp437,
                                   .author = cp437FromUtf8(options.author).value_or(options.author),
                                   .date = sauceDateToday()});
            break;
        case OutputFormat::Html:
        case OutputFormat::HtmlFragment:
            sink = std::make_unique<HtmlOutput>(
                bytes, HtmlOptions{.wholePage = format == OutputFormat::Html,
                                   .brightBackgrounds = options.brightBackgrounds,
                                   .title = title.utf8.empty() ? "Bulletin" : title.utf8});
            break;
        case OutputFormat::Text:
            sink = std::make_unique<TextOutput>(bytes);
            break;
    }

    DisplayCodeDecoder decoder(*sink);
    // True only under strict once the decoder has recorded a problem. The presenter is finished
    // before the message is printed, so the report follows the drawn output.
    auto refusedAsBad = [&]() {
        if (!options.strict || !decoder.problem()) return false;
        const CodeProblem& problem = *decoder.problem();
        if (presenter) presenter->finish();
        report(inputName, "line " + std::to_string(problem.line) + ", column " +
                              std::to_string(problem.column) + ": " + problem.what);
        return true;
    };
    std::string block(kReadBlock, '\0');
    for (;;) {
        // Zero means either the end or a read error; input.error() tells them apart after the
        // loop.
        const std::size_t got = input.read(block.data(), block.size());
        if (got == 0) break;
        decoder.feed(std::string_view(block.data(), got));
        if (refusedAsBad()) return kViewBadInput;
        if (terminal != nullptr && terminal->stopped()) break;
        if (bytes.error()) break;
        // After the end mark only the strict check still reads on.
        if (decoder.ended() && !options.strict) break;
    }
    if (input.error()) {
        if (presenter) presenter->finish();
        report(inputName, dos::errorName(input.error()));
        return kViewFailed;
    }
    // Comes before the last two checks, so that a problem or a write error arising while the
    // decoder finishes still counts. With strict, bad input takes precedence over a write error.
    decoder.finish();
    if (refusedAsBad()) return kViewBadInput;
    if (bytes.error()) {
        report(outputName, dos::errorName(bytes.error()));
        return kViewFailed;
    }
    return kViewDone;
}

}  // namespace

int runView(const ViewOptions& options) {
    const bool standardInput = options.input.empty() || options.input == "-";
    dos::StreamInput input;
    // Only a missing name is refused here; an explicit "-" reads from the terminal all the same.
    if (options.input.empty() && isTerminal(0)) {
        // Nothing named and nothing piped in: waiting for a bulletin to be typed helps no one.
        std::fprintf(
            stderr, "vantaview: no bulletin given\nTry 'vantaview --help' for more information.\n");
        return kViewFailed;
    }
    if (standardInput) {
        input.useStandardInput();
    } else if (const dos::InputRefusal refusal = input.open(dos::findPath(options.input).path);
               refusal != dos::InputRefusal::None) {
        report(options.input, inputRefusalText(refusal, input.error()));
        return kViewFailed;
    }

    OutputFormat format = options.format;
    if (format == OutputFormat::Automatic) {
        // The terminal format needs both no output file and a terminal on descriptor 1; output
        // piped to another program becomes text.
        format =
            options.output.empty() && isTerminal(1) ? OutputFormat::Terminal : OutputFormat::Text;
    }
    if (options.output.empty()) {
        ByteOutput bytes([](std::string_view block) { return dos::writeStandardOutput(block); });
        return convert(options, format, input, bytes, "standard output");
    }
    // The output file is replaced only once the whole bulletin was converted;
    // a failure on the way leaves it as it was.
    int status = kViewDone;
    const std::int16_t error =
        dos::replaceFileWith(options.output, [&](dos::NativeFile file) -> std::int16_t {
            ByteOutput bytes([file](std::string_view block) { return dos::writeAll(file, block); });
            status = convert(options, format, input, bytes, options.output);
            // Any failure becomes a nonzero code, which tells replaceFileWith not to go through
            // with the replacement; the real reason stays in status.
            return status == kViewDone ? 0 : dos::kWriteFault;
        });
    // Tested before error because convert has already reported its failure. Strict bad input, for
    // example, returns 2 here without a second message about a write fault.
    if (status != kViewDone) return status;
    // Reached when the conversion succeeded or never began, since status starts as kViewDone; the
    // error then comes from the replacement itself.
    if (error) {
        report(options.output, dos::errorName(error));
        return kViewFailed;
    }
    return kViewDone;
}
