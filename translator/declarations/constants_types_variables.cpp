// CONST, TYPE and VAR sections.
#include "translator/driver/text_utils.h"
#include "translator/translator.h"

namespace velt {

// CONST n = v; t: T = (a, b);  ->  #define n v   T t = {a, b};
void Translator::pconst() {
    trace("const");
    scan_token();
    while (token_class != tc_keyword && !error_recovery && !token_past_end) {
        layout_suspended = false;
        TokenText name = token_text;
        bool constant_visible = token_symbol && token_symbol->symclass == c_constant;
        scan_token();
        if (token_upper.front() == '=') {
            untyped_constant(name, constant_visible);
        } else if (!typed_constant(name)) {
            return;
        }
    }
}

// n = v  ->  #define n v
void Translator::untyped_constant(TokenText name, bool constant_visible) {
    trace("untyped.const");
    scan_token();
    LineText value = pexpr();
    decl_type = expr_type;
    decl_limit = is_numeric_text(value) ? integer_value(value) : 0;
    Symbol* constant = new_symbol(name, decl_type, c_constant, -1, 0, decl_limit, 0);
    if (opt.compilable) name = constant->cname;
    if (out_level > 0 && constant_visible) {
        // A routine's own constant of a visible name needs a name of its own.
        name = TokenText(nest_counter) + "_" + name;
        constant->cname = name;
    }
    emit(pad_right(LineText("#define ") + name, opt.tab_column));
    emit(value);
    emit("  ");
    scan_token();
}

// t: T = value  ->  T t = value;  false after a syntax error
bool Translator::typed_constant(const TokenText& name) {
    trace("typed.const");
    scan_token();
    IdentifierList list;
    list.names.push_back(name);
    pdatatype("", list, "", "", false);
    if (token_upper.front() != '=') {
        syntax_error("\"=\" expected");
        return false;
    }
    scan_token();
    emit(" = ");
    int depth = 0;
    do {
        char c = token_upper.front();
        if (c == '[') {
            scan_token();
            LineText set = set_literal();
            scan_token();
            emit(set);
        } else if (c == '(') {
            ++depth;
            emit("{");
            scan_token();
        } else if (c == ')') {
            --depth;
            emit("}");
            scan_token();
        } else if (c == ',') {
            emit_token();
            scan_token();
        } else if (c == ';') {
            if (depth > 0) emit(",");
            if (depth > 0) scan_token();
        } else {
            LineText t = pexpr();
            if (token_upper.front() == ':') scan_token();  // a record field's name
            else emit(t);
        }
    } while (!(depth <= 0 && token_upper.front() == ';') && !error_recovery && !token_past_end);
    if (token_past_end) {
        end_of_input_error("pconst");
        return false;
    }
    emit_token();
    scan_token();
    return true;
}

// TYPE t = denoter;  ->  typedef denoter t;
//   (-C: a routine's types go to the file level, before the routine and its
//   nested routines, with the routine's prefix: AB_t)
void Translator::ptype() {
    trace("type");
    scan_token();
    platform::OutputFile* routine_output = output_levels[out_level];
    if (opt.compilable && out_level > 0 && !in_interface) {
        output_levels[out_level] = c_file.get();
        type_prefix = NameText(nest_counter) + "_";
    }
    local_types();
    output_levels[out_level] = routine_output;
    type_prefix.clear();
}

void Translator::local_types() {
    while (token_class != tc_keyword && !token_past_end) {
        IdentifierList list;
        list.names.push_back(take_token());
        if (!token_is("=")) {
            syntax_error("\"=\" expected");
            return;
        }
        scan_token();
        layout_suspended = false;
        pdatatype("typedef ", list, "", "", true);
    }
}

// VAR a, b: T;  ->  T a, b;  (extern in an interface)
void Translator::pvar() {
    trace("var");
    WordText storage = in_interface && with_level == 0 ? "extern " : "";
    scan_token();
    while (token_class != tc_keyword && !token_past_end) {
        if (token_upper.front() == '}' || token_upper.front() == ')') return;
        layout_suspended = true;
        IdentifierList list;
        do {
            if (token_is(",")) scan_token();
            if (list.names.size() == IdentifierList::capacity) fatal_error("Too many identifiers (pvar)");
            list.names.push_back(token_text);
            scan_token();
        } while (token_is(","));
        if (!token_is(":")) {
            syntax_error("\":\" expected");
            return;
        }
        scan_token();
        layout_suspended = false;
        pdatatype(storage, list, "", "", true);
    }
}

}  // namespace velt
