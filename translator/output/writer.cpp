// The output writer: all C text goes to the output of the current level.
#include "translator/driver/text_utils.h"
#include "translator/translator.h"

namespace velt {

void Translator::emit_line(std::string_view text) {
    emit(text);
    emit_newline();
}

void Translator::emit_newline_indent() {
    if (source_indent.blanks_only()) return emit_newline_blanks(source_indent.size());  // one piece
    emit_newline();
    output_levels[out_level]->write(source_indent);
}

void Translator::emit_padded(std::string_view text, int width) {
    // The text as a LineText keeps it: cut at its capacity, where the one
    // blank after it is cut too, unless texts widen.
    bool cut = text.size() >= LineText::capacity() && !texts_widen;
    std::string_view kept = cut ? text.substr(0, LineText::capacity()) : text;
    emit(kept);
    if (!cut) output_levels[out_level]->write(padding(kept.size(), width));
}

// A joined text that a line of text cannot hold, without widening: cut as
// the line would be.
void Translator::emit_cut(std::initializer_list<std::string_view> pieces) {
    LineText text;
    for (std::string_view piece : pieces) text += piece;
    emit(text);
}

// Nearly always the token and its blank fit the buffer's room: the token is
// copied as emit_joined copies a piece.
void Translator::emit_token() {
    platform::OutputFile& out = *output_levels[out_level];
    if (char* to = out.take_room(token_text.size() + 1, 16)) {
        *put_piece(to, token_text) = ' ';
    } else {
        out.write(token_text);
        out.put(' ');
    }
    at_line_start = false;
}

}  // namespace velt
