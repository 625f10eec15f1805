// Terms: the factors of an expression, returned as C text.
#include "translator/driver/text_utils.h"
#include "translator/output/support_names.h"
#include "translator/translator.h"

namespace velt {

namespace {

bool is_port_or_memory_array(std::string_view upper) {
    return upper == "PORT" || upper == "PORTW" || upper == "MEM" || upper == "MEMW";
}

}  // namespace

// A factor that is no name of a variable or routine and no literal (pterm
// tells those in place).  Only the choice is made here, each form in a
// function of its own.
LineText Translator::other_term() {
    // A word begins with a letter, "_" or "^": it is a name, a built-in
    // or NEW, never one of the operators or brackets below, so
    // that a name is told without them.
    if (token_class == tc_ident || token_class == tc_keyword) {
        if (token_class == tc_ident && token_symbol && token_symbol->symclass == c_builtin) {
            if (token_is("POS")) return pterm_pos();
            if (token_is("CHR")) return pterm_chr();
            if (token_is("NOT")) return pterm_not();
            if (is_port_or_memory_array(token_upper)) return pterm_port();
        }
        // -C: NEW as a function and TYPEOF, unless the program names something so.
        if (opt.compilable && !token_symbol && token_is("NEW")) return pterm_new();
        if (opt.compilable && !token_symbol && token_is("TYPEOF")) return pterm_typeof();
        return plvalue();
    }
    char first = token_upper.front();
    if (first == '?' || first == '~' || first == '\\') {
        trace("bitnot");
        return pterm_negation('!');
    }
    if (token_is("-")) {
        trace("unary");
        return pterm_negation('-');
    }
    if (first == '@') return pterm_address();
    if (first == '(') return pterm_subexpression();
    if (first == '[') return pterm_set();
    return plvalue();
}

// NOT x  ->  !x
LineText Translator::pterm_not() {
    trace("not");
    LineText t = pterm_negation('!');
    expr_type = t_boolean;
    return t;
}

// -x  ->  -x;  ?x, ~x, \x  ->  !x   (the operator given)
LineText Translator::pterm_negation(char op) {
    scan_token();
    LineText t;
    t.push_back(op);
    t += pterm();
    return t;
}

// @v  ->  &v   (-C: @MyProc, @p  ->  MyProc, p: the routine's address, or the one p holds)
LineText Translator::pterm_address() {
    trace("ref");
    scan_token();
    procedural_value = opt.compilable;
    LineText t = plvalue();
    if (!last_lvalue_procedural) address_of(t);
    else procedural_address = t;
    // -C: @ gives an untyped pointer, so the address of an object may
    // be that of its ancestor.
    if (opt.compilable && is_object(last_lvalue_symbol)) t = LineText("(void *)") + t;
    return t;
}

// (e)  ->  (e)
LineText Translator::pterm_subexpression() {
    trace("subexp");
    scan_token();
    LineText t = "(";
    t += pexpr();
    t += ")";
    scan_token();
    return t;
}

// a set literal, whose type is a set
LineText Translator::pterm_set() {
    trace("setlit");
    scan_token();
    LineText t = set_literal();
    scan_token();
    expr_type = t_struct;
    return t;
}

// 10, "text", 'c'  ->  copied; numbers are int
LineText Translator::pterm_literal() {
    switch (token_class) {
    case tc_number: trace("number"); expr_type = t_int; break;
    case tc_string: trace("string"); expr_type = t_strptr; break;
    default: trace("char"); expr_type = t_char; break;  // (pterm takes no other token here)
    }
    LineText t = token_upper;  // the result, returned in place
    scan_token();
    return t;
}

// Skips a built-in's name and its "(", reporting a missing "(".
void Translator::open_builtin_arguments(std::string_view production) {
    scan_token();
    if (token_upper.front() != '(') syntax_error(LineText("\"(\" expected (") + production + ")");
    scan_token();
}

// POS(pattern, text)  ->  cpos(c,text) or spos(p,text)
LineText Translator::pterm_pos() {
    trace("pos");
    open_builtin_arguments("pterm.pos");
    LineText pattern = pexpr();
    LineText t = LineText(type_letter() == 'c' ? support::cpos : support::spos) + "(" + pattern;
    scan_token();
    t.append(",", pexpr());
    scan_token();
    expr_type = t_int;
    return t + ")";
}

// CHR(65)  ->  'A';  CHR(x)  ->  chr(x)
LineText Translator::pterm_chr() {
    trace("chr");
    open_builtin_arguments("pterm.chr");
    LineText code = pexpr();
    scan_token();
    expr_type = t_char;
    if (is_numeric_text(code)) return char_literal(integer_value(code));
    return LineText(support::chr) + "(" + code + ")";
}

// PORT[p], PORTW[p], MEM[s:o], MEMW[s:o]  ->  inportb(p), inport(p), peekb(s,o), peek(s,o)
LineText Translator::pterm_port() {
    trace("port");
    std::string_view call = token_is("PORT")    ? support::inportb
                            : token_is("PORTW") ? support::inport
                            : token_is("MEM")   ? support::peekb
                                                : support::peek;
    LineText t = LineText(call) + "(";
    scan_token();
    scan_token();
    do {
        t += pexpr();
        if (token_upper.front() == ':') {
            scan_token();
            t += ",";
        }
    } while (token_upper.front() != ']' && !error_recovery);
    scan_token();
    expr_type = t_int;
    return t + ")";
}

// [a, b..c]  ->  setof(a,b,__,c,_E)
LineText Translator::set_literal() {
    LineText t = LineText(support::setof) + "(";
    if (token_upper.front() != ']') t += pterm();
    while ((token_is("..") || token_upper.front() == ',') && !token_past_end) {
        t += (token_is("..") ? LineText(",") + support::set_range + "," : LineText(","));
        scan_token();
        t += pterm();
    }
    if (t.back() != '(') t += ",";
    return t + support::set_end + ")";
}

}  // namespace velt
