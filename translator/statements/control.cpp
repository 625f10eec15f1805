// Control statements: FOR, WHILE, REPEAT, IF, CASE, WITH, EXIT and HALT.
#include <string>

#include "translator/driver/text_utils.h"
#include "translator/output/support_names.h"
#include "translator/translator.h"

namespace velt {

namespace {

// The value of a case label; unlike integer_value it reads 0x hexadecimal
// and a leading minus.
int case_label_value(std::string_view label) {
    if (!label.empty() && label.front() == '-') return -c_numeric_value(label.substr(1));
    return c_numeric_value(label);
}

// A FOR's texts are kept as long as a token: cut there, unless texts widen.
// (In place, which costs less than the copy into a token's text.)
void keep_as_token(LineText& text) {
    if (!texts_widen) text.truncate(TokenText::capacity());
}

}  // namespace

// FOR v := a TO b DO s  ->  for (v = a; v <= b; v++) s
void Translator::pfor() {
    trace("for");
    layout_suspended = true;
    emit("for (");
    scan_token();
    LineText v = plvalue();
    keep_as_token(v);
    scan_token();
    LineText a = pexpr();
    keep_as_token(a);
    // Without TO or DOWNTO the loop counts up.
    bool down = token_is("DOWNTO");
    scan_token();
    LineText b = pexpr();
    keep_as_token(b);
    emit_joined(v, " = ", a, "; ", v, down ? " >= " : " <= ", b, "; ", v, down ? "--) " : "++) ");
    layout_suspended = false;
    scan_token();
    pstmt();
}

// WHILE c DO s  ->  while (c) s
void Translator::pwhile() {
    trace("while");
    scan_token();
    layout_suspended = true;
    emit_joined("while (", pexpr(), ") ");
    layout_suspended = false;
    scan_token();
    pstmt();
}

// REPEAT s; ... UNTIL c  ->  do { s; ... }  while (!(c));
void Translator::prepeat() {
    trace("repeat");
    emit("do { ");
    scan_token();
    statement_list("UNTIL");
    if (token_upper.front() == '.') {
        end_of_input_error("prepeat");
        emit("} ");
        return;
    }
    scan_token();
    layout_suspended = true;
    emit_statement("}  while (!(", pexpr(), "))");
    layout_suspended = false;
    take_semicolon();
}

// IF c THEN s ELSE s  ->  if (c) s else s
void Translator::pif() {
    trace("if");
    scan_token();
    std::size_t indent = source_indent.size();
    layout_suspended = true;
    emit_joined("if (", pexpr(), ") ");
    layout_suspended = false;
    scan_token();
    if (token_upper.front() != '}' && !token_is("ELSE")) pstmt();
    else if (opt.compilable) emit("; ");  // -C: an empty THEN part is the empty statement
    if (!token_is("ELSE")) return;
    source_indent.truncate(indent);
    if (!at_line_start) emit_newline_indent();
    emit("else ");
    scan_token();
    if (token_upper.front() != '}') pstmt();
    else if (opt.compilable) emit("; ");  // -C: else ;
}

// CASE e OF l1, l2: s; lo..hi: s ELSE s END  ->  switch (e) { case l1: ... default: ... }
void Translator::pcase() {
    trace("case");
    scan_token();
    // The selector's text is the low end of a range that opens the first arm.
    TokenText label = pexpr();
    emit_joined("switch (", label, ") {");
    scan_token();
    while (token_upper.front() != '}' && !token_is("ELSE") && !error_recovery && token_upper.front() != '.') {
        pcase_labels(label);
        scan_token();
        if (token_upper.front() != '}' && !token_is("ELSE")) pstmt();
        emit("break; ");
        emit_newline_indent();
        if (token_upper.front() == ';') scan_token();
    }
    if (token_is("ELSE")) pcase_default();
    close_block("pcase");
}

// l1, lo..hi:  ->  one case label a value
void Translator::pcase_labels(TokenText& label) {
    do {
        if (token_upper.front() == ',') scan_token();
        if (token_is("..")) {
            scan_token();
            pcase_range(label);
        } else {
            label = pexpr();
            emit_newline_indent();
            emit_joined("case ", label, ":   ");
        }
    } while (token_upper.front() != ':' && !error_recovery && !token_past_end);
}

// The labels after the low end of a range, up to its high end.
void Translator::pcase_range(const TokenText& low) {
    TokenText high = pexpr();
    if (high.front() == '\'' || high.front() == '"') {
        for (int c = static_cast<unsigned char>(low.at_or_blank(1)) + 1;
             c <= static_cast<unsigned char>(high.at_or_blank(1)); ++c) {
            emit_newline_indent();
            // -C: the character constant of a quote or backslash is its escape.
            if (opt.compilable) emit(LineText("case ") + char_literal(c) + ":   ");
            else emit(LineText("case '") + static_cast<char>(c) + "':   ");
        }
        return;
    }
    int from = case_label_value(low);
    int to = case_label_value(high);
    if (to - from > 128) {
        token_text = low + ".." + high;
        warning("Gigantic case range");
        return;
    }
    for (int i = from + 1; i <= to; ++i) {
        emit_newline_indent();
        emit(LineText("case ") + std::to_string(i) + ":   ");
    }
}

// ELSE s; ...  ->  default: s; ...
void Translator::pcase_default() {
    emit_newline_indent();
    emit("default: ");
    scan_token();
    while (token_upper.front() != '}' && !error_recovery && token_upper.front() != '.') {
        if (token_is("ELSE")) {
            warning("Second ELSE ignored (pcase)");
            scan_token();
            continue;
        }
        pstmt();
        if (token_upper.front() == ';') scan_token();
    }
}

// WITH r1, r2 DO s  ->  { void *with1 = &r1; void *with2 = &r2; s   }
//   (-C: __typeof__(r1) *with1 = &(r1);)
void Translator::pwith() {
    trace("with");
    scan_token();
    int opened = 0;
    emit("{ ");
    layout_suspended = true;
    do {
        if (token_upper.front() == ',') {
            scan_token();
            emit_newline_indent();
            emit("  ");
        }
        LineText record = plvalue();
        ++opened;
        ++with_level;
        LineText level = int_text(with_level);
        if (opt.compilable) {
            with_types.resize(static_cast<std::size_t>(with_level));  // (read under -C only)
            with_types.back() = record_type_of(last_lvalue_symbol);
            emit_joined("__typeof__(", record, ") *", support::with_pointer, level, " = &(", record, "); ");
        } else {
            address_of(record);
            emit_joined("void *", support::with_pointer, level, " = ", record, "; ");
        }
    } while (token_upper.front() == ',');
    layout_suspended = false;
    scan_token();
    pwith_body();
    emit("   } ");
    emit_newline_indent();
    if (token_upper.front() == ';') scan_token();
    with_level = static_cast<std::int16_t>(with_level - opened);
    if (opt.compilable) with_types.resize(static_cast<std::size_t>(with_level));
}

// The body's BEGIN and END are dropped: the WITH block's braces enclose it.
void Translator::pwith_body() {
    if (token_upper.front() != '{') {
        pstmt();
        return;
    }
    scan_token();
    statement_list("}");
    if (token_upper.front() == '.') end_of_input_error("pwith");
    else scan_token();
}

// EXIT  ->  return;   (-C: return F_result; in a function, return 0; in the main body)
void Translator::pexit() {
    trace("exit");
    if (!opt.compilable || (!open_routines.empty() && open_routines.back().result == "void")) emit("return;");
    else if (open_routines.empty()) emit("return 0;");
    else emit(result_return());
    scan_token();
    if (token_upper.front() == ';') scan_token();
}

// HALT(code)  ->  exit(code);
void Translator::phalt() {
    trace("halt");
    scan_token();
    WordText code = "0";
    if (token_upper.front() == '(') {
        scan_token();
        code = pexpr();
        scan_token();
    }
    emit(LineText(support::exit) + "(" + code + ");");
    if (token_upper.front() == ';') scan_token();
}

}  // namespace velt
