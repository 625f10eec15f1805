// Warnings, errors and fatal errors, each written to the console and as a
// comment line into the output; and the parse trace.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "translator/translator.h"

namespace velt {

void Translator::warning(std::string_view message) {
    if (opt.quiet) return;
    write_report("Warning: ", message);  // a run may warn thousands of times
}

void Translator::syntax_error(std::string_view message) {
    if (!(error_recovery && opt.quiet)) report(LineText("Error: ") + message);
    // An error met at the end of the input already tells that the input
    // was cut off.
    if (token_past_end) end_reported = true;
    scan_token();
    error_recovery = true;
}

void Translator::fatal_error(std::string_view message) {
    report(LineText("Fatal: ") + message);
    throw FatalStop{};
}

void Translator::end_of_input_error(std::string_view production) {
    if (end_reported) return;
    end_reported = true;
    report(LineText("Error: Unexpected end of input (") + production + ")");
}

void Translator::report(std::string_view text) {
    if (text.substr(0, 6) == "Error:") errors_reported = true;
    write_report("", text);
}

namespace {

// Pieces copied one after another into a line, cut where the line ends.
class LineBuilder {
public:
    LineBuilder(char* line, std::size_t capacity) : end_(line), limit_(line + capacity) {}
    void put(std::string_view text) {
        std::size_t n = std::min(text.size(), static_cast<std::size_t>(limit_ - end_));
        platform::move_chars(end_, text.data(), n);
        end_ += n;
    }
    // A literal, copied at the length known when compiling where it fits.
    template <std::size_t Size>
    void put(const char (&literal)[Size]) {
        constexpr std::size_t n = Size - 1;
        if (n > static_cast<std::size_t>(limit_ - end_)) {
            put(std::string_view(literal, n));
            return;
        }
        std::memcpy(end_, literal, n);
        end_ += n;
    }
    // (A number always has room where a report writes it, after a name of
    // at most 64 characters.)
    void put_number(std::int32_t n) {
        auto written = std::to_chars(end_, limit_, n);
        if (written.ec == std::errc()) end_ = written.ptr;
    }
    char* end() const { return end_; }

private:
    char* end_;
    char* limit_;
};

}  // namespace

// The message is head and message, joined where it is written.  Written
// without allocating, and from whatever state the run is in: a fatal error
// for memory that ran out may come before the main file or the C file exists.
void Translator::write_report(std::string_view head, std::string_view message) {
    const SourceFile* source = include_stack[include_level].get();
    // The comment (at most 512 characters) is built once, in place, in a line
    // that has room around it for what the console and the output write with
    // it: the console gets it between a break and a line feed, the output on
    // a line of its own followed by the current source line's indentation.
    constexpr std::size_t comment_capacity = 512;
    char line[1 + comment_capacity + 2 + WordText::capacity()];
    char* comment = line + 1;
    LineBuilder text(comment, comment_capacity);
    text.put("/* VELT: ");
    if (source) {
        text.put(source->include_name);
        text.put("(");
        text.put_number(include_line(*source));
        text.put("): ");
    }
    // The message as a line of text keeps it.
    std::size_t kept = texts_widen ? message.size() : LineText::capacity() - head.size();
    text.put(head);
    text.put(message.substr(0, kept));
    text.put(", tok=");
    text.put(token_text);
    text.put(" */");
    char* end = text.end();
    comment[-1] = opt.scan_trace ? '\n' : '\r';
    end[0] = '\n';
    console.write(std::string_view(comment - 1, static_cast<std::size_t>(end + 1 - (comment - 1))));

    platform::OutputFile* out = output_levels[out_level];
    if (!out) return;
    // The comment gets a line of its own; the interrupted text goes on at
    // the indentation of the current source line.
    emit_newline();
    end[0] = '\r';
    end[1] = '\n';
    std::string_view indent = source_indent;
    platform::move_chars(end + 2, indent.data(), indent.size());
    out->write(std::string_view(comment, static_cast<std::size_t>(end + 2 + indent.size() - comment)));
    ++object_lines;
}

void Translator::write_trace(std::string_view production) {
    console.write(" <");
    console.write(production);
    console.write(">");
}

}  // namespace velt
