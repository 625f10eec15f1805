// Warnings, errors and fatal errors, each written to the console and as a
// comment line into the output; and the parse trace.
#include <charconv>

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

// The message is head and message, joined where it is written.  Written
// without allocating, and from whatever state the run is in: a fatal error
// for memory that ran out may come before the main file or the C file exists.
void Translator::write_report(std::string_view head, std::string_view message) {
    const SourceFile* source = include_stack[include_level].get();
    // The comment (at most 512 characters) is built once, in a line that has
    // room around it for what the console and the output write with it: the
    // console gets it between a break and a line feed, the output on a line
    // of its own followed by the current source line's indentation.
    constexpr std::size_t comment_capacity = 512;
    BoundedText<1 + comment_capacity + 2 + WordText::capacity()> line;
    line.append(opt.scan_trace ? '\n' : '\r', "/* VELT: ");
    if (source) {
        char digits[32];
        char* end = std::to_chars(digits, digits + sizeof digits, include_line(*source)).ptr;
        line.append(source->include_name, "(", std::string_view(digits, end), "): ");
    }
    // The message as a line of text keeps it.
    std::size_t kept = texts_widen ? message.size() : LineText::capacity() - head.size();
    line.append(head, message.substr(0, kept), ", tok=", token_text, " */");
    line.truncate(1 + comment_capacity);
    std::size_t comment_end = line.size();
    line.push_back('\n');
    console.write(line);

    platform::OutputFile* out = output_levels[out_level];
    if (!out) return;
    // The comment gets a line of its own; the interrupted text goes on at
    // the indentation of the current source line.
    emit_newline();
    line.truncate(comment_end);
    line.append("\r\n", source_indent);
    out->write(line.view().substr(1));
    ++object_lines;
}

void Translator::write_trace(std::string_view production) {
    console.write(" <");
    console.write(production);
    console.write(">");
}

}  // namespace velt
