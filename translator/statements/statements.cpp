// Statements: the dispatch of pstmt, compound statements, assignments,
// calls, labels and GOTO.
#include <array>
#include <cstdint>

#include "translator/output/support_names.h"
#include "translator/translator.h"

namespace velt {

namespace {

// The words that dispatch_statement_word tells, by their length and first
// letter.  Most statements begin with a word that is none (the target of
// an assignment, a routine called): this mask tells nearly all of them at
// once, without comparing the word with each statement word.
constexpr std::string_view statement_words[] = {"ASM",  "CASE", "EXIT",  "FOR",    "GOTO",   "HALT",  "IF",
                                                "INLINE", "MEM", "MEMW", "NEW",  "PORT",   "PORTW",  "READ",
                                                "READLN", "REPEAT", "STR", "WHILE", "WITH", "WRITE", "WRITELN"};
constexpr std::size_t longest_statement_word = 7;
constexpr std::array<std::uint32_t, longest_statement_word + 1> statement_word_letters = [] {
    std::array<std::uint32_t, longest_statement_word + 1> letters{};
    for (std::string_view w : statement_words) letters[w.size()] |= 1u << (w[0] - 'A');
    return letters;
}();

// (Of the word's length and first letter: a token's first character is
// read without asking where its characters are.)
bool may_be_statement_word(std::size_t size, char first) {
    std::uint32_t letters = size <= longest_statement_word ? statement_word_letters[size] : 0;
    return letters != 0 && (letters >> ((first - 'A') & 31) & 1) != 0;
}

}  // namespace

// statement  ->  its C translation, written at once
void Translator::pstmt() {
    if (error_recovery) {
        while (token_upper.front() != ';' && !token_past_end) scan_token();
        if (!token_past_end) scan_token();
        error_recovery = false;
        return;
    }
    trace("stmt");
    // Nearly every statement begins with a word: a statement word, or the
    // target or routine of an assignment or call, which is told from the
    // statement words at once nearly always.
    if (token_class == tc_ident) {
        if (!may_be_statement_word(token_upper.size(), token_upper.front()) || !dispatch_statement_word()) passign();
        return;
    }
    if (token_class == tc_number) {
        pnumlabel();
        return;
    }
    switch (token_upper.front()) {
    case '.':
        if (token_past_end) end_of_input_error("pstmt");
        return;
    case ';':
        emit("; ");
        scan_token();
        return;
    case '{': pblock(); return;
    default: break;
    }
    if (!dispatch_statement_word()) passign();
}

// The statement words (each of them in statement_words too); EXIT, MEM,
// MEMW, PORT, PORTW and STR only while they are the predefined built-ins.
// The words of the control statements come first, the commonest first.
bool Translator::dispatch_statement_word() {
    std::string_view w = token_upper;
    if (w == "IF") pif();
    else if (w == "FOR") pfor();
    else if (w == "WITH") pwith();
    else if (w == "CASE") pcase();
    else if (w == "WHILE") pwhile();
    else if (w == "REPEAT") prepeat();
    else if (w == "GOTO") pgoto();
    else if (w == "HALT") phalt();
    else if (w == "INLINE") pinline();
    else if (w == "NEW") pnew();
    else if (w == "READ" || w == "READLN") pread();
    else if (w == "WRITE") pwrite(0);
    else if (w == "WRITELN") pwrite(1);
    else if (w == "ASM" && opt.compilable) pasm();
    else if (token_class != tc_ident || !token_symbol || token_symbol->symclass != c_builtin) return false;
    else if (w == "EXIT") pexit();
    else if (w == "MEM") pport(support::pokeb);
    else if (w == "MEMW") pport(support::poke);
    else if (w == "PORT") pport(support::outportb);
    else if (w == "PORTW") pport(support::outport);
    else if (w == "STR") pwrite(2);
    else return false;
    return true;
}

// -C: ASM ... END has no C form: reported and passed over.
void Translator::pasm() {
    report("Error: ASM block not translated (pasm)");
    while (!token_is("}") && !token_past_end) scan_token();
    if (token_is("}")) scan_token();
    if (token_is(";")) scan_token();
}

// stmt; stmt; ...  up to the closing word, each ";" written.  A "." ends
// the list too (the program's final one, or the end of the input): pstmt
// returns on it without consuming anything.  (The closing word is told by
// its first character first: most statements begin with another.)
void Translator::statement_list(std::string_view closing) {
    while ((token_upper.front() != closing.front() || !token_is(closing)) && !error_recovery &&
           token_upper.front() != '.') {
        pstmt();
        if (token_upper.front() == ';') {
            emit_semicolon();
            scan_token();
        }
    }
}

// BEGIN stmt; ... END  ->  { stmt; ... }
void Translator::pblock() {
    trace("block");
    emit("{ ");
    scan_token();
    statement_list("}");
    if (!at_line_start) emit_newline_indent();
    close_block("pblock");
}

// END;  ->  "} ", with the END and a ";" after it consumed; the input, or
// the program at its final ".", may have ended first.
void Translator::close_block(std::string_view production) {
    if (token_upper.front() == '.') {
        end_of_input_error(production);
        emit("} ");
        return;
    }
    emit_token();
    scan_token();
    if (token_upper.front() == ';') scan_token();
}

// target := value  ->  target = value, strcpy, sbld, first() or return
// name: stmt  ->  name: stmt
// proc(args)  ->  proc(args);
void Translator::passign() {
    trace("ident");
    layout_suspended = true;
    const Symbol* head = token_symbol;
    // -C: @p := ptr  ->  *(void **)&(p) = ptr: p takes the address that an
    // untyped pointer holds.
    bool address_target = opt.compilable && token_is("@");
    if (address_target) {
        scan_token();
        procedural_value = true;
    }
    LineText target = plvalue();
    if (address_target) target = LineText("*(void **)&(") + target + ")";
    std::uint8_t target_type = expr_type;
    bool target_is_array = last_lvalue_array;
    bool target_is_pointer = last_lvalue_pointer;
    if (token_is(":=")) {
        trace("assign");
        // -C: the name of the function, or of an enclosing one, as a target
        // is its result variable (a method's name is no symbol of its own:
        // the l-value's).
        const OpenRoutine* f = opt.compilable ? assigned_function(head, target) : nullptr;
        if (opt.compilable && !f) f = assigned_function(last_lvalue_symbol, target);
        if (f) target = result_variable_of(*f);
        // -C: a procedural variable, or the result of a function of a
        // procedural type, is given a routine, not its result.
        procedural_value = last_lvalue_procedural || (f && head && head->procedural_result);
        scan_token();
        const Symbol* target_symbol = last_lvalue_symbol;
        last_lvalue_symbol = nullptr;
        LineText value = pexpr();
        procedural_value = false;
        std::uint8_t value_type = expr_type;
        // -C: a pointer to an object may point to a descendant.
        if (opt.compilable && is_object_pointer(target_symbol, target) && is_object_pointer(last_lvalue_symbol, value) &&
            record_type_of(target_symbol) != record_type_of(last_lvalue_symbol))
            value = LineText("(void *)") + value;
        if (opt.compilable && target_is_array)
            emit_statement(support::copy_array, "(", target, ",", value, ")");
        else if (opt.compilable && target_is_pointer)
            emit_statement(target, " = ", value);  // a pointer to a string is no string
        else if (AssignmentForm form = assignment_form(target, target_type, value, value_type);
                 form == AssignmentForm::plain)
            emit_statement(target, " = ", value);  // two of three assignments: written here, without a call
        else if (form == AssignmentForm::result)
            emit_statement("return ", value);  // and most of the others
        else
            emit_assignment(form, target, value, type_letter());
    } else if (token_upper.front() == ':') {
        trace("label");
        emit_newline();
        emit_joined(target, ": ");
        scan_token();
        if (token_upper.front() == ';') scan_token();
        return;
    } else {
        trace("call");
        emit_statement(target, ends_with_paren(target) ? "" : "()");
    }
    layout_suspended = false;
    take_semicolon();
}

// -C: the open function whose name the target is (its body or that of a
// routine nested in it is translated), or none.
const Translator::OpenRoutine* Translator::assigned_function(const Symbol* head, const LineText& target) const {
    if (!head || head->symclass != c_function || !ends_with_paren(target)) return nullptr;
    for (const OpenRoutine& r : open_routines)
        if (r.symbol == head && r.result != "void") return &r;
    return nullptr;
}

// The assignment statement in its form, written: target = value, return
// value, or the library call that assigns a string or its length.
void Translator::emit_assignment(AssignmentForm form, const LineText& target, const LineText& value,
                                 char value_letter) {
    std::string_view v = value;
    std::string_view length_byte = support::length_byte;
    switch (form) {
    case AssignmentForm::plain: emit_statement(target, " = ", value); return;
    case AssignmentForm::result: emit_statement("return ", value); return;
    case AssignmentForm::set_length:
        emit_statement(support::set_length, "(",
                       target.view().substr(length_byte.size() + 1, target.size() - length_byte.size() - 2),
                       ",(unsigned char)(", value, "))");
        return;
    case AssignmentForm::joined: emit_statement(support::sbld, "(", target, ",", v.substr(5)); return;
    case AssignmentForm::copy: emit_statement(support::strcpy, "(", target, ",", value, ")"); return;
    case AssignmentForm::format:
        emit_statement(support::sbld, "(", target, ",\"%", std::string_view(&value_letter, 1), "\",", value, ")");
        return;
    case AssignmentForm::first: emit_statement(target, " = ", support::first, "(", value, ")"); return;
    }
}

// 10: stmt  ->  label_10: stmt
void Translator::pnumlabel() {
    trace("numlabel");
    emit_newline();
    emit_joined(support::label_prefix, token_upper, ": ");
    scan_token();
    scan_token();
}

// GOTO 10  ->  goto label_10;
void Translator::pgoto() {
    scan_token();
    if (token_class == tc_number) token_text = TokenText(support::label_prefix) + token_text;
    emit(LineText("goto ") + token_text + ";");
    scan_token();
    if (token_upper.front() == ';') scan_token();
}

}  // namespace velt
