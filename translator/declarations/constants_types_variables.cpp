// CONST, TYPE and VAR sections.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "translator/driver/text_utils.h"
#include "translator/output/support_names.h"
#include "translator/translator.h"

namespace velt {

namespace {

// "..." and nothing else: every quote inside is escaped.
bool is_one_string_literal(std::string_view v) {
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') return false;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        if (v[i] == '\\') ++i;
        else if (v[i] == '"') return false;
    }
    return true;
}

// A number, a name or one literal.
bool is_one_word(std::string_view v) {
    if (is_one_string_literal(v) || literal_value(v) >= 0) return true;
    return std::all_of(v.begin(), v.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; });
}

}  // namespace

// CONST n = v; t: T = (a, b);  ->  #define n v   T t = {a, b};
//   (-C: a routine's constants go to the file level with the routine's
//   prefix, as its types do, so that its nested routines see them and
//   nothing else does: enum { AB_n = v }; or a static const; a typed
//   constant there is static and keeps its value between calls)
void Translator::pconst() {
    trace("const");
    scan_token();
    routine_declarations_at_file_level(&Translator::constant_declarations);
}

// -C: a routine's constants and types are written at the file level, before
// the routine and its nested routines, their names with the routine's
// prefix; elsewhere, and without -C, where they stand.
void Translator::routine_declarations_at_file_level(void (Translator::*declarations)()) {
    platform::OutputFile* routine_output = output_levels[out_level];
    if (opt.compilable && out_level > 0 && !in_interface) {
        output_levels[out_level] = c_file.get();
        // The routine's own prefix, also after its nested routines have taken theirs.
        type_prefix = NameText(open_routines.empty() ? nest_counter : open_routines.back().prefix) + "_";
    }
    (this->*declarations)();
    output_levels[out_level] = routine_output;
    type_prefix.clear();
}

void Translator::constant_declarations() {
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
    if (opt.compilable) value = constant_literal(value);
    decl_type = expr_type;
    decl_limit = is_numeric_text(value) ? integer_value(value) : 0;
    // -C: a real or a string is known by its value (the scanner types
    // numbers as int, and a sum as its last term).
    if (opt.compilable && is_real_value(value)) decl_type = t_double;
    if (opt.compilable && value.view().substr(0, 5) == "scat(") decl_type = t_strptr;
    Symbol* constant = new_symbol(name, decl_type, c_constant, -1, 0, decl_limit, 0);
    if (opt.compilable) {
        compilable_constant(constant->cname, value);
        scan_token();
        return;
    }
    if (out_level > 0 && constant_visible) {
        // A routine's own constant of a visible name needs a name of its own.
        name = TokenText(nest_counter) + "_" + name;
        constant->cname = name;
    }
    emit_tabbed("#define ", name);
    emit(value);
    emit("  ");
    scan_token();
}

// -C: a routine's constant is a C constant (below) where its value allows;
// a #define is on a line of its own, its value in parentheses unless it is
// one word, so that it means the same inside any expression.
void Translator::compilable_constant(const NameText& c_name, const LineText& value) {
    if (decl_type == t_double) real_constants.insert(c_name.str());
    bool ordinal = decl_type == t_int || decl_type == t_long || decl_type == t_char || decl_type == t_boolean;
    if (ordinal && is_integer_constant_text(value)) integer_constants.insert(c_name.str());
    LineText declaration = type_prefix.empty() ? LineText() : scoped_constant(c_name, value);
    if (!declaration.empty()) {
        // An initializer cannot name a string: it takes the literal.
        if (value.front() == '"') string_constants[c_name.str()] = value.str();
        emit(declaration);
        return;
    }
    emit_newline_indent();
    emit_tabbed("#define ", c_name);
    emit(is_one_word(value) ? value : LineText("(") + value + ")");
    emit("  ");
    emit_newline();
}

// -C: a routine's constant as a C constant of file scope, so that it names
// nothing beyond its prefixed name: an ordinal one as an enumeration
// constant (still a constant expression: array bounds, case labels), a real
// as a static const, a string literal as a static string of the library's
// size (not const: a string is passed as char *), a set of literals as its
// bitmap; empty for any other value, which stays a #define.
LineText Translator::scoped_constant(const NameText& c_name, const LineText& value) const {
    switch (decl_type) {
    case t_int: case t_long: case t_char: case t_boolean:
        // A call or a pointer (nil) is no enumerator's value.
        if (!is_integer_constant_text(value)) return {};
        return LineText("enum { ") + c_name + " = " + value + " }; ";
    case t_double:
        return LineText("static const double ") + c_name + " = " + value + "; ";
    default:
        break;
    }
    if (is_one_string_literal(value))
        return LineText("static char ") + c_name + "[" + support::strsiz + "] = " + value + "; ";
    if (value.view().substr(0, 6) == "setof(") {
        LineText bitmap = set_initializer(value);
        if (bitmap.front() == '{') return LineText("static const setrec ") + c_name + " = " + bitmap + "; ";
    }
    return {};
}

// -C: whether an ordinal constant's C text is an integer constant expression,
// conservatively: numbers, character literals, operators and parentheses,
// sizeof, and names of constants known to be such (the program's ordinal
// constants and enumeration values, a unit's ordinal constants).  A string,
// a subscript, a field or any other name, a call's among them, is not.
bool Translator::is_integer_constant_text(std::string_view value) const {
    for (std::size_t i = 0; i < value.size();) {
        char c = value[i];
        std::size_t end = i + 1;
        if (c == '\'') {
            while (end < value.size() && value[end] != c) end += value[end] == '\\' ? 2 : 1;
            i = end + 1;
            continue;
        }
        if (c == '"' || c == '.' || c == '[' || c == '{') return false;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            i = end;
            continue;
        }
        while (end < value.size() && (std::isalnum(static_cast<unsigned char>(value[end])) || value[end] == '_')) ++end;
        std::string_view word = value.substr(i, end - i);
        if (!std::isdigit(static_cast<unsigned char>(c)) && !names_integer_constant(word)) return false;
        i = end;
    }
    return true;
}

// -C: sizeof, a C integer type of a cast, or a constant whose C name is an
// integer constant expression.
bool Translator::names_integer_constant(std::string_view word) const {
    if (word == "sizeof" || word == "int" || word == "long" || word == "unsigned" || word == "char") return true;
    if (integer_constants.count(std::string(word))) return true;
    NameText key = word.substr(0, NameText::capacity());
    upcase_string(key);
    const Symbol* s = lookup_key(key);
    return s && s->library && s->symclass == c_constant && s->cname == word &&
           (s->symtype == t_int || s->symtype == t_long || s->symtype == t_char || s->symtype == t_boolean);
}

// -C: a value with a real number, a real division or a real constant in it.
bool Translator::is_real_value(std::string_view value) const {
    for (std::size_t i = 0; i < value.size();) {
        char c = value[i];
        std::size_t end = i + 1;
        if (c == '"' || c == '\'') {
            while (end < value.size() && value[end] != c) end += value[end] == '\\' ? 2 : 1;
            i = end + 1;
            continue;
        }
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            i = end;
            continue;
        }
        while (end < value.size() && (std::isalnum(static_cast<unsigned char>(value[end])) || value[end] == '_' ||
                                      (std::isdigit(static_cast<unsigned char>(c)) && value[end] == '.')))
            ++end;
        std::string_view word = value.substr(i, end - i);
        bool hex = word.size() > 1 && (word[1] == 'x' || word[1] == 'X');
        if (std::isdigit(static_cast<unsigned char>(c)) && !hex && word.find_first_of(".eE") != std::string_view::npos)
            return true;
        if (word == "double" || real_constants.count(std::string(word))) return true;
        i = end;
    }
    return false;
}

// -C: a constant string built of literals alone, scat("ab"), is the literal
// "ab" itself.
LineText Translator::constant_literal(const LineText& value) const {
    std::string_view v = value;
    std::string_view scat_open = "scat(\"";
    if (v.substr(0, scat_open.size()) != scat_open || v.substr(v.size() - 2) != "\")") return value;
    std::string_view chars = v.substr(scat_open.size(), v.size() - scat_open.size() - 2);
    LineText literal = "\"";
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == '"' && (i == 0 || chars[i - 1] != '\\')) return value;  // more than one argument
        literal += chars[i];
        if (chars[i] == '%') ++i;  // the format's %% is one %
    }
    return literal + "\"";
}

// -C: a SET constant of literal elements as the bitmap that initialises a
// setrec: {{[6] = 0xFF, [7] = 0x03}} for ['0'..'9']; other sets stay calls.
LineText Translator::set_initializer(const LineText& set) const {
    std::array<unsigned char, 32> bits{};
    std::string_view items = set.view().substr(6, set.size() - 7);  // inside setof( )
    int low = -1;
    bool range = false;
    while (!items.empty()) {
        std::size_t comma = items.find(',', items.front() == '\'' ? 3 : 0);
        if (items.substr(0, 3) == "','") comma = 3;
        std::string_view item = items.substr(0, comma);
        items = comma == std::string_view::npos ? std::string_view() : items.substr(comma + 1);
        if (item == support::set_end) break;
        if (item == support::set_range) {
            range = true;
            continue;
        }
        int value = literal_value(item);
        if (value < 0 || value > 255) return set;
        for (int e = range ? low : value; e <= value; ++e) bits[e / 8] |= static_cast<unsigned char>(1 << (e % 8));
        low = value;
        range = false;
    }
    LineText init = "{{";
    static constexpr char hex[] = "0123456789ABCDEF";
    for (int i = 0; i < 32; ++i) {
        if (!bits[i]) continue;
        if (init.size() > 2) init += ", ";
        init = init + "[" + std::to_string(i) + "] = 0x" + hex[bits[i] >> 4] + hex[bits[i] & 15];
    }
    return init + "}}";
}

// t: T = value  ->  T t = value;  false after a syntax error
bool Translator::typed_constant(const TokenText& name) {
    trace("typed.const");
    scan_token();
    IdentifierList list;
    list.push_back(name);
    // -C: a routine's typed constant, at file level, is the file's own.
    pdatatype(opt.compilable && !type_prefix.empty() ? "static " : "", list, false);
    if (token_upper.front() != '=') {
        syntax_error("\"=\" expected");
        return false;
    }
    scan_token();
    emit(" = ");
    // -C: a procedural constant, or a record's procedural field, is given a
    // routine, not its result.
    const Symbol* declared = lookup_symbol(name);
    bool procedural_field = false;
    int depth = 0;
    do {
        char c = token_upper.front();
        if (c == '[') {
            scan_token();
            LineText set = set_literal();
            scan_token();
            emit(opt.compilable ? set_initializer(set) : set);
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
            std::uint8_t element_type = decl_type;
            procedural_value = opt.compilable && ((declared && declared->procedural) || procedural_field);
            LineText t = pexpr();
            procedural_value = false;
            procedural_field = token_upper.front() == ':' && last_lvalue_symbol && last_lvalue_symbol->procedural;
            decl_type = element_type;
            // -C: a one-character string is a string, not a character.
            if (opt.compilable && decl_type == t_strptr && t.front() == '\'') t = LineText("\"") + literal_chars(t) + "\"";
            if (opt.compilable && string_constants.count(t.str())) t = string_constants[t.str()];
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
    routine_declarations_at_file_level(&Translator::local_types);
}

void Translator::local_types() {
    while (token_class != tc_keyword && !token_past_end) {
        IdentifierList list;
        list.push_back(take_token());
        if (!token_is("=")) {
            syntax_error("\"=\" expected");
            break;
        }
        scan_token();
        layout_suspended = false;
        pdatatype("typedef ", list, true);
    }
    write_forward_pointers("");  // -C: targets not declared here
}

// VAR a, b: T;  ->  T a, b;  (extern in an interface)
void Translator::pvar() {
    trace("var");
    WordText storage = in_interface && with_level == 0 ? "extern " : "";
    scan_token();
    while (token_class != tc_keyword && !token_past_end) {
        if (token_upper.front() == '}' || token_upper.front() == ')') return;
        if (!variable_declaration(storage)) return;
    }
}

// a, b: T;  ->  T a, b;   false after a syntax error
bool Translator::variable_declaration(std::string_view storage) {
    layout_suspended = true;
    IdentifierList list;
    do {
        if (token_is(",")) scan_token();
        if (list.size() == IdentifierList::capacity && !opt.compilable)
            fatal_error("Too many identifiers (pvar)");
        list.push_back(token_text);
        scan_token();
    } while (token_is(","));
    if (!token_is(":")) {
        syntax_error("\":\" expected");
        return false;
    }
    scan_token();
    layout_suspended = false;
    pdatatype(storage, list, true);
    return true;
}

}  // namespace velt
