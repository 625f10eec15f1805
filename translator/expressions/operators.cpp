// Whole expressions: one loop over two-operand operators, left to right,
// with string, character, set and boolean forms chosen by type.
#include "translator/driver/text_utils.h"
#include "translator/output/support_names.h"
#include "translator/translator.h"

namespace velt {

namespace {

// NIL in any spelling.
bool is_nil(std::string_view text) {
    return text.size() == 3 && (text[0] | 0x20) == 'n' && (text[1] | 0x20) == 'i' && (text[2] | 0x20) == 'l';
}

bool is_literal(std::string_view text) { return !text.empty() && (text.front() == '\'' || text.front() == '"'); }

// The position of the double quote that closes the format of scat("...",...).
std::size_t format_end(std::string_view call) {
    for (std::size_t i = 6; i < call.size(); ++i) {
        bool escaped = call[i - 1] == '\\' && call[i - 2] != '\\';
        if (call[i] == '"' && !escaped) return i;
    }
    return call.size();
}

// The position of the comma between the two arguments of the call f(a,b).
std::size_t top_level_comma(std::string_view call) {
    int depth = 0;
    char quote = 0;
    for (std::size_t i = 0; i < call.size(); ++i) {
        char c = call[i];
        if (quote) {
            if (c == '\\') ++i;
            else if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 1) {
            return i;
        }
    }
    return call.size() - 1;
}

}  // namespace

// The operators after the first term and their terms, left to right,
// appended to the text (without relational operators under operand_sequence's
// rule).  The operator is told by its first character before any whole
// comparison, since most tokens after a term are none.
void Translator::operators(LineText& text, bool relational) {
    Expression e(text, type_letter());
    for (;;) {
        switch (token_upper.front()) {  // (may_be_operator tells the same characters)
        case '<':
            if (!relational) return;
            relop(e, token_is("<>") ? " != " : token_is("<=") ? " <= " : " < ");
            break;
        case '>':
            if (!relational) return;
            relop(e, token_is(">=") ? " >= " : " > ");
            break;
        case '=':
            if (!relational) return;
            relop(e, " == ");
            break;
        // (These characters are tokens of their own.)
        case '+': addop(e); break;
        case '-': mulop(e, " - "); break;
        case '*': mulop(e, " * "); break;
        case '/': mulop(e, " / "); break;
        case '&': mulop(e, " & "); break;
        case '!': case '|': mulop(e, " | "); break;
        case 'A':
        case 'O':
            if (!token_is("AND") && !token_is("OR")) return;
            andop(e, token_upper.front() == 'A' ? '&' : '|');
            break;
        case 'I':
            if (!token_is("IN") || !relational) return;
            set_membership(e);
            break;
        case 'D':
        case 'M':
        case 'S':
        case 'X':
            // (Each word is of three letters: DO and DOWNTO end many
            // expressions.)
            if (token_upper.size() != 3 || !word_operator(e)) return;
            break;
        default: return;
        }
    }
}

// DIV, MOD, SHR, SHL and XOR; false for other tokens.
bool Translator::word_operator(Expression& e) {
    static constexpr struct {
        std::string_view word, op;
        bool integer_division;
    } words[] = {{"DIV", " / ", true}, {"MOD", " % ", false}, {"SHR", " >> ", false}, {"SHL", " << ", false},
                 {"XOR", " ^ ", false}};
    for (const auto& w : words) {
        if (!token_is(w.word)) continue;
        mulop(e, w.op, w.integer_division);
        return true;
    }
    return false;
}

// -C: the text of a set value: a set literal, a set routine's result, or a
// variable or field whose symbol is a set (not a record).
bool Translator::is_set_text(std::string_view text) const {
    for (std::string_view start : {"setof(", "velt_setunion(", "velt_setdiff(", "velt_setinter("})
        if (text.substr(0, start.size()) == start) return true;
    std::size_t last = text.find_last_of(".>");
    const Symbol* s = lookup_symbol(last == std::string_view::npos ? text : text.substr(last + 1));
    return s && s->symtype == t_struct && s->symclass == c_scalar;
}

// -C: a set operator as the library's set routine; false for other operands.
// (Called only under -C; op as relop and mulop take it, " + ".)
bool Translator::set_operation(Expression& e, std::string_view op, const LineText& right, char right_letter) {
    if (e.left_letter != '?' || right_letter != '?') return false;
    if (!is_set_text(e.left) || !is_set_text(right)) return false;
    static constexpr struct {
        std::string_view op, call;
        bool swapped, negated, boolean;
    } operations[] = {{" + ", "velt_setunion", false, false, false}, {" - ", "velt_setdiff", false, false, false},
                      {" * ", "velt_setinter", false, false, false}, {" == ", "velt_seteq", false, false, true},
                      {" != ", "velt_seteq", false, true, true},     {" <= ", "velt_setle", false, false, true},
                      {" >= ", "velt_setle", true, false, true}};
    if (op == " * " && (e.left.view().substr(0, 14) == "velt_setunion(" || e.left.view().substr(0, 13) == "velt_setdiff(")) {
        // * binds tighter than + and -: it takes the sum's right operand.
        std::size_t comma = top_level_comma(e.left);
        LineText inner = e.left.view().substr(comma + 1, e.left.size() - comma - 2);
        e.left = LineText(e.left.view().substr(0, comma + 1)) + "velt_setinter(" + inner + "," + right + "))";
        return true;
    }
    for (const auto& o : operations) {
        if (o.op != op) continue;
        const LineText& a = o.swapped ? right : e.left;
        const LineText& b = o.swapped ? e.left : right;
        e.left = LineText(o.negated ? "!" : "") + o.call + "(" + a + "," + b + ")";
        expr_type = o.boolean ? t_boolean : t_struct;
        return true;
    }
    return false;
}

// a < b  ->  a < b, or strcmp(a,b) < 0 for strings   (-C: sets through the library)
// (op is the C operator between its blanks, " < ", a constant, not a view
// of the token.)
void Translator::relop(Expression& e, std::string_view op) {
    trace("relop");
    scan_token();
    // -C: the right side of a set or string comparison is a whole simple
    // expression, as it is in Pascal: the library's routines do not group
    // like C's operators (s = a + b compares s with the joined string).
    if (opt.compilable && is_joined_string(e.left)) e.left_letter = 's';
    bool whole_right = opt.compilable && (is_set_text(e.left) || is_string_letter(e.left_letter));
    LineText right = whole_right ? operand_sequence(false) : pterm();
    char right_letter = opt.compilable && is_joined_string(right) ? 's' : type_letter();
    // -C: f = nil compares the procedural variable, it does not call it.
    if (opt.compilable && !procedural_call.empty() && is_nil(right) && e.left == procedural_call)
        e.left.truncate(e.left.size() - 2);
    if (opt.compilable && set_operation(e, op, right, right_letter)) return;
    if (e.left_letter == 's' || (e.left_letter == 'c' && right_letter == 's'))
        e.left = string_comparison(e, op, right, right_letter);
    else
        e.left.append(op, right);
    expr_type = t_boolean;
}

// a = b of strings, or of a character and a string  ->  strcmp(a,b) == 0
LineText Translator::string_comparison(const Expression& e, std::string_view op, const LineText& right,
                                       char right_letter) const {
    LineText t = support::strcmp;
    if (e.left_letter == 'c')
        t.append("(", support::ctos, "(", e.left, "),", right);
    else if (right_letter == 's')
        t.append("(", e.left, ",", right);
    else if (right.front() == '\'')
        t.append("(", e.left, ",\"", literal_chars(right), "\"");
    else
        t.append("(", e.left, ",", support::ctos, "(", right, ")");
    t.append(")", op, "0");
    return t;
}

// a + b  ->  a + b, or a scat call when either side is a string or character
void Translator::addop(Expression& e) {
    trace("addop");
    scan_token();
    LineText right = pterm();
    char right_letter = type_letter();
    if (opt.compilable && set_operation(e, " + ", right, right_letter)) return;
    std::string_view left = e.left;
    if (is_joined_string(left)) {
        scat_append(e, right, right_letter);
    } else if (is_string_letter(e.left_letter) || is_string_letter(right_letter)) {
        if (is_literal(left))
            e.left = LineText(support::scat) + "(\"" + literal_chars(left, true) + "\")";
        else
            e.left = LineText(support::scat) + "(\"%" + e.left_letter + "\"," + e.left + ")";
        scat_append(e, right, right_letter);
    } else {
        e.left.append(" + ", right);
    }
}

// scat("fmt",args) + x  ->  scat("fmt%x",args,x); a literal joins the format
void Translator::scat_append(Expression& e, const LineText& right, char right_letter) {
    std::string_view left = e.left;
    std::size_t q = format_end(left);
    LineText joined = left.substr(0, q);
    if (is_literal(right)) {
        joined.append(literal_chars(right, true), left.substr(q));
    } else {
        std::string_view rest = left.substr(q);
        if (!rest.empty()) rest.remove_suffix(1);
        joined.append("%", right_letter, rest, ",", right, ")");
    }
    e.left = joined;
}

// a * b  ->  a * b   (-C: a / b  ->  a / (double)(b), DIV staying a / b)
// (op is the C operator between its blanks, " * ", a constant, not a view
// of the token.)
void Translator::mulop(Expression& e, std::string_view op, bool integer_division) {
    trace("mulop");
    scan_token();
    LineText right = pterm();
    if (opt.compilable && set_operation(e, op, right, type_letter())) return;
    // -C: / divides reals also when both operands are integers.
    if (opt.compilable && op == " / " && !integer_division) right = LineText("(double)(") + right + ")";
    e.left.append(op, right);
}

// a AND b  ->  a && b for booleans, a & b otherwise
void Translator::andop(Expression& e, char op) {
    trace("andop");
    scan_token();
    LineText right = pterm();
    char right_letter = type_letter();
    bool logical = e.left_letter == 'b' || right_letter == 'b';
    if (logical) e.left.append(" ", op, op, " ", right);
    else e.left.append(" ", op, " ", right);
    if (logical) expr_type = t_boolean;
}

// x IN set  ->  inset(x,set)
void Translator::set_membership(Expression& e) {
    scan_token();
    LineText set = pterm();
    e.left = LineText(support::inset) + "(" + e.left + "," + set + ")";
    if (opt.compilable) expr_type = t_boolean;
}

}  // namespace velt
