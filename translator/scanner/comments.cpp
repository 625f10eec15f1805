// Between tokens: line ends and indentation copied to the output, comments
// passed as C comments, directives turned into preprocessor lines or switch
// comments, include directives expanded in place under -I.
#include <algorithm>
#include <bit>
#include <cstring>

#include "translator/driver/text_utils.h"
#include "translator/scanner/char_classes.h"
#include "translator/translator.h"

namespace velt {

// The pending indentation is kept only once a line end has been crossed:
// blanks before that are never written, so they are passed over.
void Translator::skip_layout() {
    WordText pending;
    for (;;) {
        char c = cur_char;
        if (c == '\n' || c == '\r') {
            // A carriage return and the line feed after it are taken together.
            if (c == '\r' && line_feed_buffered()) {
                take_line_feed();
                c = '\n';
            }
            if (c == '\n' && !layout_suspended) emit_newline();
            token_on_line = false;
            pending.clear();
            at_line_start = true;
            next_char();
        } else if (has_class(c, cc_blank)) {
            if (at_line_start) {
                take_run(pending, cc_blank);
            } else {
                buffered_run(cc_blank);
                next_char();
            }
        } else if (c == '#' && at_line_start && opt.hash_lines && !past_end) {
            emit(pending);
            pending.clear();
            next_char();  // copy_hash_line writes the "#" itself
            copy_hash_line();
        } else {
            break;
        }
    }
    if (at_line_start) {
        source_indent.set(pending);
        if (!layout_suspended) emit(pending);
        at_line_start = true;
    }
}

// Nearly every line end is a carriage return and its line feed, then the
// next line's indentation of blanks and a token's first character, all in
// the read buffer; blank lines (CR LF, blanks before it or not) may come
// between.  Taken at once, as the way through skip_layout's loop would take
// them, line end by line end.  Anything else is left to skip_layout, with
// cur_char the carriage return of the line end not taken (the blanks before
// it, that a line end clears, passed over).
void Translator::take_line_ends() {
    if (!line_feed_buffered()) return skip_layout();
    std::size_t n = indentation_end();
    unsigned char next = static_cast<unsigned char>(reading->file.buffered().data()[n]);
    if (next <= ' ' || next == '#') [[unlikely]] {
        if (next == '\r') return take_blank_lines(n);
        return skip_layout();
    }
    take_indented_line(n);
}

// A line end followed by a blank line, and maybe more: out of the usual
// line end's way.
void Translator::take_blank_lines(std::size_t n) {
    unsigned char next;
    do {
        take_line_end(n);
        if (!layout_suspended) emit_newline();
        at_line_start = true;
        if (!line_feed_buffered()) return skip_layout();
        n = indentation_end();
        next = static_cast<unsigned char>(reading->file.buffered().data()[n]);
    } while (next == '\r');
    if (next <= ' ' || next == '#') return skip_layout();
    take_indented_line(n);
}

// Comment text is copied as it stands: cur_char and the run of characters
// of run_classes after it.
void Translator::copy_comment_text(std::uint8_t run_classes) {
    if (opt.pass_comments) emit(std::string_view(&cur_char, 1));
    std::string_view run = buffered_run(run_classes);
    if (opt.pass_comments && !run.empty()) emit(run);
    next_char();
}

// { text }  ->  /* text */
void Translator::scan_brace_comment() {
    token_class = tc_comment;
    next_char();
    WordText include_name;
    if (cur_char == '$') include_name = scan_directive();
    if (cur_char == '}') {
        next_char();
        open_include(include_name);
        skip_unchosen_branch();
        return;
    }
    // -C: inside the comment of a heading a comment keeps its braces: C
    // comments do not nest.
    if (opt.pass_comments) emit(in_c_comment ? "  { " : "  /* ");
    while (cur_char != '}' && !past_end) copy_comment_text(cc_brace_comment);
    if (opt.pass_comments) {
        emit(in_c_comment ? " } " : " */ ");
        if (layout_suspended) emit_newline_indent();
    }
    if (past_end) {
        end_of_input_error("scan_brace_comment");
        return;
    }
    next_char();
    open_include(include_name);
}

// (* text *)  ->  /* text */
void Translator::scan_paren_comment() {
    token_class = tc_comment;
    next_char();
    WordText include_name;
    if (cur_char == '$') include_name = scan_directive();
    if (opt.pass_comments) emit(in_c_comment ? "(*" : "/*");
    while (!past_end) {
        if (cur_char != '*') {
            copy_comment_text(cc_paren_comment);
            continue;
        }
        copy_comment_text(0);  // the star alone: a ")" may follow
        if (cur_char == ')') {
            next_char();
            if (opt.pass_comments) {
                emit(in_c_comment ? ") " : "/ ");
                if (layout_suspended) emit_newline();
            }
            open_include(include_name);
            skip_unchosen_branch();
            return;
        }
    }
    if (opt.pass_comments) emit("*/ ");
    end_of_input_error("scan_paren_comment");
}

WordText Translator::directive_word() {
    WordText word;
    while (cur_char != ' ' && cur_char != '*' && cur_char != '}' && cur_char != ',' && !past_end)
        word += upcase_char(take_char());
    return word;
}

namespace {

// The C line for one directive; an include directive sets include_name.
LineText directive_line(const WordText& first, WordText second, bool expand_includes, WordText& include_name) {
    char first_char = first.at_or_blank(0);
    char second_char = first.at_or_blank(1);
    char third_char = first.at_or_blank(2);
    if (second_char == '+') second = "ON";
    if (second_char == '-') second = "OFF";
    LineText line = "/* ";
    line += first_char;
    line += "(";
    line += second;
    line += ") */";
    if (first_char == 'D' && second_char == 'E') return LineText("#define ") + second;
    if (first_char == 'E' && second_char == 'N') return "#endif";
    if (first_char == 'E' && second_char == 'L') return "#else";
    if (first_char == 'U' && second_char == 'N') return LineText("#undef ") + second;
    if (first_char == 'I' && second_char == 'F')
        return LineText(third_char == 'N' ? "#ifndef " : "#ifdef ") + second;
    if (first_char == 'I' && second_char == ' ') {
        if (second.view().find('.') == std::string_view::npos) second += ".PAS";
        if (expand_includes) {
            include_name = second;
            return "";
        }
        return LineText("#include \"") + second + "\"   ";
    }
    return line;
}

}  // namespace

// -C: {$I-} and {$I+} also set the library's I/O check switch, on lines of
// their own after the switch comment.
void Translator::io_check_switch(const WordText& word) {
    if (word.size() != 2 || word.at_or_blank(0) != 'I' || (word[1] != '-' && word[1] != '+')) return;
    emit_newline();
    emit_line("#undef VELT_IOCHECK");
    emit(LineText("#define VELT_IOCHECK ") + (word[1] == '+' ? "1" : "0"));
    emit_newline_indent();
}

// {$R+,S-}  ->  /* R(ON) */   /* S(OFF) */
WordText Translator::scan_directive() {
    WordText include_name;
    do {
        if (cur_char == ',') emit_newline_indent();
        next_char();
        WordText first = directive_word();
        WordText second;
        if (cur_char == ' ') {
            next_char();
            second = directive_word();
        }
        if (!opt.compilable || !follow_condition(first, second)) {
            // -C: an included Pascal file is translated in place, as under
            // -I: a C compiler cannot include it.
            emit(directive_line(first, second, opt.include_contents || opt.compilable, include_name));
            emit("   ");
            if (opt.compilable) io_check_switch(first);
        }
        while (cur_char == ' ') next_char();
    } while (cur_char == ',');
    return include_name;
}

// -C: follows DEFINE, UNDEF, the switches and the IF, ELSE and ENDIF
// directives where the branches read so far hold.  An IF directive inside a
// routine heading or after a token of its line is decided here, as C cannot
// take a preprocessor line in the middle of a declaration or statement: it
// writes nothing, and the branch not chosen is passed over; its ELSE and
// ENDIF go with it.  Returns true for such a directive.
bool Translator::follow_condition(const WordText& first, const WordText& second) {
    bool live = std::all_of(conditions.begin(), conditions.end(), [](const Condition& c) { return c.holds; });
    char a = first.at_or_blank(0);
    char b = first.at_or_blank(1);
    if (a == 'I' && b == 'F') {
        bool decided = in_heading || token_on_line;
        conditions.push_back({condition_holds(first, second), decided});
        skip_branch = decided && !conditions.back().holds;
        return decided;
    }
    if (a == 'E' && (b == 'L' || b == 'N')) {
        if (conditions.empty()) return false;
        bool decided = conditions.back().decided;
        if (b == 'N') conditions.pop_back();
        else if (decided) skip_branch = true;  // the chosen branch ends here
        else conditions.back().holds = !conditions.back().holds;
        return decided;
    }
    if (!live) return false;
    if (a == 'D' && b == 'E') condition_symbols.insert(second.str());
    if (a == 'U' && b == 'N') condition_symbols.erase(second.str());
    if (first.size() == 2 && a >= 'A' && a <= 'Z' && (b == '+' || b == '-')) switches[a - 'A'] = b;
    return false;
}

// -C: IFDEF X, IFNDEF X, IFOPT N+.
bool Translator::condition_holds(const WordText& first, const WordText& second) const {
    if (first.at_or_blank(2) == 'N') return !condition_symbols.count(second.str());
    if (first.at_or_blank(2) != 'O') return condition_symbols.count(second.str()) > 0;
    char letter = second.at_or_blank(0);
    return letter >= 'A' && letter <= 'Z' && switches[letter - 'A'] == second.at_or_blank(1);
}

// -C: passes over a branch not chosen in a heading, up to the ELSE that
// chooses the other branch or the ENDIF that closes it; comments, strings
// and the conditions nested in it are passed over whole.
void Translator::skip_unchosen_branch() {
    if (!skip_branch) return;
    skip_branch = false;
    int depth = 0;
    while (!past_end) {
        char c = take_char();
        if (c == '\'') {
            while (!past_end && cur_char != '\'') next_char();
            next_char();
            continue;
        }
        if (c != '{' && !(c == '(' && cur_char == '*')) continue;
        if (c == '(') next_char();
        WordText word;
        if (cur_char == '$') {
            next_char();
            word = directive_word();
        }
        skip_comment_rest(c);
        char a = word.at_or_blank(0);
        char b = word.at_or_blank(1);
        if (a == 'I' && b == 'F') ++depth;
        if (a != 'E' || (b != 'L' && b != 'N')) continue;
        if (depth == 0) {
            if (b == 'N') conditions.pop_back();
            else conditions.back().holds = true;
            return;
        }
        if (b == 'N') --depth;
    }
}

// The rest of a comment passed over, its closing delimiter too.
void Translator::skip_comment_rest(char opening) {
    while (!past_end) {
        char c = take_char();
        if (opening == '{' ? c == '}' : c == '*' && cur_char == ')') break;
    }
    if (opening == '(') next_char();
}

}  // namespace velt
