// The output writer: all C text goes to the output of the current level.
#include "translator/translator.h"

namespace velt {

void Translator::emit_line(std::string_view text) {
    emit(text);
    emit_newline();
}

void Translator::emit_newline_indent() {
    emit_newline();
    output_levels[out_level]->write(source_indent);
}

void Translator::emit_token() {
    platform::OutputFile& out = *output_levels[out_level];
    out.write(token_text);
    out.put(' ');
    at_line_start = false;
}

}  // namespace velt
