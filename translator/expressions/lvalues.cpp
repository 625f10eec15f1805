// L-values: variables with their fields, subscripts and dereferences, and
// calls with their arguments, as C text driven by the symbol table.
#include <charconv>
#include <string>

#include "translator/output/support_names.h"
#include "translator/translator.h"

namespace velt {

LineText int_text(std::int16_t n) { return std::to_string(n); }

// withN->, the pointer to the record of the open WITH at level N, made for
// every field named inside WITH: without a text of the number first, and
// kept for the level asked last (most fields in a row are of one level).
const NameText& Translator::with_record_pointer(int level) {
    if (level == with_pointer_level) return with_pointer_text;
    static_assert(support::with_pointer.size() <= 8);
    char text[32];
    std::size_t n = support::with_pointer.copy(text, support::with_pointer.size());
    n = static_cast<std::size_t>(std::to_chars(text + n, text + 16, level).ptr - text);
    text[n++] = '-';
    text[n++] = '>';
    with_pointer_text = std::string_view(text, n);
    with_pointer_level = level;
    return with_pointer_text;
}

// The full way of a reference: its state set up with its first name
// (the plain variable's, whose C name is written already, or the token's),
// and its selectors.  (Nearly every selector, and every name that is not
// plain, is told here: the small productions it calls, and the texts'
// appends, are compiled into it, since calling them cost more than their
// work.)
[[gnu::flatten]] void Translator::full_reference(LineText& text, Symbol* variable) {
    bool routine_value = procedural_value;
    procedural_value = false;
    last_lvalue_procedural = false;
    if (!variable && token_class != tc_ident) {
        syntax_error("Identifier expected (plvalue)");
        text = support::missing_lvalue;
        return;
    }
    // A field inside WITH is mostly named alone: it is written as the
    // record's pointer and its C name, as reference_name and selectors
    // would write it, without the state of a reference, which is set up
    // only if a selector follows the name.
    Symbol* field = variable ? nullptr : field_in_with();
    if (field) {
        if (field->pars == -2) trace("var.deref");
        trace("with.deref");
        text = with_record_pointer(with_level);
        text += field->cname;
        expr_type = field->symtype;
        scan_token();
        if (!selector_may_follow()) {
            last_lvalue_symbol = field;
            return;
        }
        text = field->cname;
    }
    Reference r(text);
    if (variable || field) {
        r.named = variable ? variable : field;
        r.take(variable ? variable : field, expr_type);
        if (field) r.prefix = with_record_pointer(with_level);
    } else {
        reference_name(r);
    }
    selectors(r, routine_value);
}

// The symbol of the token when it is a field inside WITH that needs no
// more than the record's pointer before its C name (not ABSOLUTE, and not
// under -C, where the record is chosen by type); else none.
Symbol* Translator::field_in_with() const {
    Symbol* s = token_symbol;
    if (!s || opt.compilable || with_level == 0 || !s->is_field() || s->absolute || token_upper.front() == '^')
        return nullptr;
    return s;
}

// A reference's first name, and the token after it, with a cast it may be.
void Translator::reference_name(Reference& r) {
    // (Only the call of a ^Name reads its name again, after the name.)
    if (token_upper.front() == '^') r.name = token_upper;
    r.named = token_symbol;
    // -C: outside WITH a bare name is never a record's field; a unit's
    // field read after a routine of that name does not hide it.
    if (opt.compilable && with_level == 0 && token_symbol && token_symbol->is_field())
        if (Symbol* s = non_field_symbol(token_upper.view().substr(0, 40))) token_symbol = s;
    // -C: NIL, in any spelling, is the support header's nil.
    if (!token_symbol && opt.compilable && token_upper == "NIL") {
        r.body = support::nil;
    } else if (!token_symbol) {
        r.body = token_text;
    } else {
        r.take(token_symbol, expr_type);
        r.body = r.sym->cname;
        if (r.sym->pars == -2) {
            trace("var.deref");
            r.prefix = "*";
        }
        if (r.sym->absolute) {
            r.body = LineText("(*") + r.sym->cname + ")";
            r.prefix.clear();
        }
        if (r.sym->is_field() && with_level > 0) {
            trace("with.deref");
            r.prefix = with_record_pointer(with_level);
        }
        // (with_level also counts the records whose fields are being declared.)
        if (opt.compilable && with_level > 0 && with_types.size() >= static_cast<std::size_t>(with_level))
            resolve_with_field(r);
        if (opt.compilable && r.sym->framed && r.sym->level < out_level) {
            // -C: a variable of an enclosing routine, through its frame.
            r.body = frame_member(link_to_level(r.sym->level), r.sym->frame_segment, r.sym->cname);
            if (r.sym->frame_pointer || r.sym->absolute) r.body = LineText("(*") + r.body + ")";
        }
    }
    if (opt.compilable) object_scope_name(r);
    scan_token();
    if (opt.compilable && r.sym && r.sym->is_type && token_is("(")) {
        // A cast, which selectors may follow: Chars(p^)[i], TRec(x).f.
        r.body = type_cast(r.sym);
        r.prefix.clear();
        r.indexed = true;
    }
}

// The selectors after a reference's first name, up to the first token that
// is none, and the call of a routine named without arguments; the body is
// then the whole reference.
void Translator::selectors(Reference& r, bool routine_value) {
    while (may_select(r) && reference_step(r)) {
        last_lvalue_symbol = r.sym;
        if (error_recovery) return join_prefix(r);
    }
    last_lvalue_symbol = r.sym;
    if (opt.compilable) {  // (only -C reads what the reference is)
        last_lvalue_array = r.sym && r.sym->symclass == c_array && (!r.indexed || is_array_element(r));
        last_lvalue_pointer = r.sym && r.sym->symclass == c_pointer && !r.dereferenced && !r.indexed;
        if (r.sym && !r.called && !last_lvalue_array && procedural_reference(r, routine_value)) return join_prefix(r);
    }
    // A routine named without arguments is called (-C: with its frame;
    // without -C there is none, and no text is set up for it).
    if (r.sym && r.sym->pars >= 0 && !ends_with_paren(r.body)) {
        if (opt.compilable) r.body.append("(", frame_argument(r.sym), ")");
        else r.body += "()";
    }
    if (r.call && !r.call->after_call.empty()) r.body = LineText("(") + r.body + ", " + r.call->after_call + ")";
    join_prefix(r);
}

// -C: a routine named for its address, or a procedural variable, field or
// parameter without arguments: its value where a procedural value is wanted
// or the variable is assigned to (MyProc, p, (*p) for a VAR parameter),
// else a call through it (f()).  False for other references.
bool Translator::procedural_reference(Reference& r, bool routine_value) {
    // A function of a procedural type is called for the value it gives.
    bool routine = r.sym->symclass == c_function && r.sym->pars >= 0 && !ends_with_paren(r.body) &&
                   !r.sym->procedural_result;
    if (!(routine && routine_value) && !r.sym->procedural) return false;
    if (routine && !frame_argument(r.sym).empty())
        report("Error: Nested routine as a procedural value: its frame would be lost (plvalue)");
    parenthesize_dereference(r);
    if (routine_value || token_is(":=")) {
        expr_type = t_void;
        last_lvalue_procedural = true;
        return true;
    }
    r.body += "()";
    if (!r.sym->pointer_result) procedural_call = LineText(r.prefix) + r.body;
    return true;
}

// -C: the reference subscripts an array only as far as its elements, which
// are arrays themselves: Keep[1] of array[1..2] of Screen.
bool Translator::is_array_element(const Reference& r) const {
    const Symbol* element = r.sym->type_key.empty() ? nullptr : lookup_key(r.sym->type_key);
    return element && element->symclass == c_array && r.dimension > 0 &&
           r.dimension + element->bases.size() == r.sym->bases.size();
}

// -C: the key of the record type that a variable, field, type or function
// result leads to, through type names, arrays and pointers.
NameText Translator::record_type_of(const Symbol* s) const {
    if (!s) return {};
    NameText key = s->is_type ? s->name : s->type_key;
    for (int step = 0; step < 16 && !key.empty(); ++step) {
        const Symbol* t = lookup_key(key);
        if (!t || t->symclass == c_structure || t->type_key.empty() || t->type_key == key) return key;
        key = t->type_key;
    }
    return key;
}

// -C: the newest symbol of that name that the test accepts.
template <class Wanted>
Symbol* Translator::newest_symbol(std::string_view key, Wanted wanted) const {
    for (const SymbolList* list : {&local_symbols, &global_symbols})
        for (Symbol* s = list->find(key); s; s = s->shadowed)
            if (wanted(s)) return s;
    return nullptr;
}

// -C: the field of that name declared in the record, or none.
Symbol* Translator::field_of(std::string_view key, const NameText& record) const {
    if (record.empty()) return nullptr;
    return newest_symbol(key, [&](const Symbol* s) { return s->varmask != 0 && s->owner_key == record; });
}

// -C: the newest symbol of that name that is not a record field.
Symbol* Translator::non_field_symbol(std::string_view key) const {
    return newest_symbol(key, [](const Symbol* s) { return !s->is_field(); });
}

// -C: the newest record field of that name (a unit's records keep no
// layout, so their fields belong to no record here).
Symbol* Translator::newest_field(std::string_view key) const {
    return newest_symbol(key, [](const Symbol* s) { return s->is_field(); });
}

// -C: the newest field of that name read from a unit that belongs to no
// record here.
Symbol* Translator::unit_field(std::string_view key) const {
    return newest_symbol(key, [](const Symbol* s) { return s->is_field() && s->library && s->owner_key.empty(); });
}

// -C: a field name inside WITH belongs to the innermost open WITH whose
// record has it; a name that no open record has is the variable it names.
void Translator::resolve_with_field(Reference& r) {
    NameText key = token_upper.view().substr(0, 40);  // (the reference's name: its token is not yet taken)
    for (int level = with_level; level >= 1; --level) {
        Symbol* f = field_of(key, with_types[static_cast<std::size_t>(level - 1)]);
        if (!f) continue;
        r.take(f, expr_type);
        r.body = f->cname;
        r.prefix = with_record_pointer(level);
        return;
    }
    bool known_records = false;
    for (const auto& t : with_types) known_records = known_records || !t.empty();
    Symbol* v = r.sym->is_field() && known_records ? non_field_symbol(key) : nullptr;
    if (!v) return;  // records of unknown layout (from a unit): the innermost one
    r.take(v, expr_type);
    r.body = v->cname;
    r.prefix = v->pars == -2 ? "*" : "";
}

// -C: T(x)  ->  ((T)(x)); a structured type reinterprets its argument:
// (*(T *)&(x)), and so does p^ of an untyped pointer.
LineText Translator::type_cast(const Symbol* type) {
    scan_token();
    LineText value = pexpr();
    if (token_is(")")) scan_token();
    std::uint8_t type_code = type->symtype;
    expr_type = type_code;
    if (type->symclass == c_structure || type->symclass == c_array || type_code == t_strptr)
        return LineText("(*(") + type->cname + " *)&(" + value + "))";
    if (value.front() == '*') return LineText("(*(") + type->cname + " *)(" + value.view().substr(1) + "))";
    return LineText("((") + type->cname + ")(" + value + "))";
}

// -C: the frame that a call of a nested routine passes first; empty for
// other routines.
LineText Translator::frame_argument(const Symbol* routine) const {
    if (!opt.compilable || !routine || routine->symclass != c_function || routine->library || routine->level < 2)
        return {};
    return segment_pointer(link_to_level(static_cast<std::int16_t>(routine->level - 1)), routine->frame_segment);
}

// One selector of a reference; false at the first token that is none.
bool Translator::reference_step(Reference& r) {
    if (r.method && token_upper.front() != '(') {
        // -C: a method named without arguments is called before any selector.
        r.body.append("(", r.call->self, ")", r.call->closing);
        r.method = nullptr;
        r.call->closing.clear();
    }
    if (opt.compilable && r.member_pending && token_class == tc_ident && object_member_step(r)) return true;
    // -C: the field of the record that the reference has reached, written
    // with the field's C name even where a variable of that name hides it.
    if (opt.compilable && r.member_pending && token_class == tc_ident && r.sym) {
        std::string_view key = token_upper.view().substr(0, 40);
        Symbol* f = field_of(key, record_type_of(r.sym));
        if (!f) f = newest_field(key);
        if (f) token_symbol = f;
    }
    if (r.member_pending && token_class == tc_ident) {
        take_member(r);
        return true;
    }
    if (token_class == tc_ident && token_symbol) {
        r.take(token_symbol, expr_type);
        token_text = token_symbol->cname;
    }
    // The selector is told by its first character: most tokens after a
    // name are none.
    switch (token_upper.front()) {
    case '^':
        if (token_is("^")) {
            trace("deref");
            r.dereferenced = true;
            r.prefix = NameText("*") + r.prefix;
            scan_token();
        } else if (token_is("^[")) {
            trace("ptr.subs");
            r.dereferenced = true;
            parenthesize_dereference(r);
            pointer_subscripts(r);
            r.indexed = true;
        } else if (token_is("^.")) {
            trace("ptr.deref");
            r.dereferenced = true;
            parenthesize_dereference(r);
            r.body += "->";
            r.member_pending = true;
            scan_token();
            member_at_once(r);
        } else {
            return false;
        }
        return true;
    case '.':
        if (!token_is(".")) return false;
        trace("member");
        if (r.prefix == "*") {
            r.prefix.clear();
            r.body += "->";
        } else {
            r.body += ".";
        }
        r.member_pending = true;
        scan_token();
        member_at_once(r);
        return true;
    case '[':
        trace("subs");
        subscripts(r);
        r.indexed = true;
        return true;
    case '(':
        trace("func");
        if (opt.compilable && r.sym && r.sym->procedural) parenthesize_dereference(r);
        argument_list(r);
        r.indexed = true;
        r.called = true;
        return true;
    default: return false;
    }
}

// A field: its C name is appended as it is (the token is left at once).
void Translator::take_member(Reference& r) {
    trace("ident");
    if (token_symbol) {
        r.take(token_symbol, expr_type);
        r.body += token_symbol->cname;
    } else {
        r.body += token_text;
    }
    r.indexed = false;
    scan_token();
    r.member_pending = false;
}

// The name after a dot is taken as the member in the same step, where the
// next step would take it as it is: without -C (where objects and records
// are told first) and outside an error (where the reference ends at the
// dot).  Nearly every dot is followed by a field's name.
void Translator::member_at_once(Reference& r) {
    if (!opt.compilable && !error_recovery && token_class == tc_ident) take_member(r);
}

// -C: a VAR parameter of a pointer type is dereferenced before its
// target is: (*p)->next, (*p)[i].
void Translator::parenthesize_dereference(Reference& r) {
    if (!opt.compilable || r.prefix != "*") return;
    r.body = LineText("(*") + r.body + ")";
    r.prefix.clear();
}

// a[i, j]  ->  a[i][j-base]   (-C: a[i-base][j-base]; s[0] is the length byte)
void Translator::subscripts(Reference& r) {
    std::uint8_t saved_type = expr_type;
    std::uint8_t saved_class = r.cur_class;
    std::int16_t saved_base = r.cur_base;
    if (r.prefix.front() == '*') r.prefix.clear();
    std::size_t array_size = r.body.size();  // (only appended to until the subscripts end)
    r.body += "[";
    scan_token();
    LineText x;
    do {
        x = pexpr();
        if (token_upper.front() == ',') {
            if (opt.compilable) x = subtract_offset(x, dimension_base(r, saved_base));
            r.body.append(x, "][");
            scan_token();
            saved_class = c_scalar;
        }
    } while (token_upper.front() != ']' && !error_recovery);
    x = subtract_offset(x, opt.compilable ? dimension_base(r, saved_base) : saved_base);
    r.body.append(x, "]");
    if (saved_type == t_strptr && saved_class != c_array) {
        // A character of a string, not an element of an array of strings.
        saved_type = t_char;
        token_text = r.body;
        if (x == "-1" && opt.compilable) {
            r.body = LineText(support::length_byte) + "(" + r.body.view().substr(0, array_size) + ")";
            r.prefix.clear();
        } else if (x == "-1") {
            warning("Dynamic length reference");
        }
    }
    expr_type = saved_type;
    r.cur_class = c_scalar;
    r.cur_base = 0;
    scan_token();
}

// -C: the lower bound of the next dimension subscripted: the array's own,
// 1 for a character of a string, else the reference's base.
std::int16_t Translator::dimension_base(Reference& r, std::int16_t base) const {
    std::size_t k = r.dimension++;
    if (!r.sym) return base;
    if (k < r.sym->bases.size()) return r.sym->bases[k];
    return r.sym->symtype == t_strptr ? 1 : base;
}

// p^[i]  ->  p[i]   (-C: (*p)[i-base], p pointing to the array)
void Translator::pointer_subscripts(Reference& r) {
    std::uint8_t element_type = expr_type;
    if (opt.compilable) r.body = LineText("(*") + r.body + ")";
    r.body += "[";
    scan_token();
    while (!token_is("]") && !error_recovery) {
        r.body += (opt.compilable ? subtract_offset(pexpr(), r.cur_base) : pexpr());
        if (token_is(",")) {
            r.body += "][";
            scan_token();
        }
    }
    r.body += "]";
    scan_token();
    // -C: the element's type, not the last subscript's; a character of the
    // string the pointer points to (not an element of an array of strings).
    if (opt.compilable) expr_type = element_type == t_strptr && r.sym && r.sym->bases.empty() ? std::uint8_t{t_char} : element_type;
}

// f(a, b)  ->  f(a,&b) when the second parameter is VAR
void Translator::argument_list(Reference& r) {
    std::uint16_t mask = 0;
    std::uint16_t strings = 0;
    std::uint16_t routines = 0;
    // -C: a call of a method, or through a procedural variable, field or element.
    const Symbol* f = r.method                                   ? r.method
                      : opt.compilable && r.sym && r.sym->procedural ? r.sym
                      : r.name.view().starts_with('^')               ? lookup_symbol(r.name)
                                                                     : r.named;
    if (f) {
        mask = f->procedural ? f->call_mask : f->varmask;
        strings = f->string_mask;
        routines = f->procedural_mask;
        // assigned(p) tests p itself.
        if (opt.compilable && f->library && f->name == "ASSIGNED") routines = 1;
        expr_type = f->symtype;
    }
    bool method = r.method != nullptr;
    r.method = nullptr;
    bool dispose = opt.compilable && f && f->library && f->name == "DISPOSE";
    std::uint8_t call_type = expr_type;
    r.body += "(";
    scan_token();
    // -C: the frame a nested routine is passed first, or a method's object
    // (no text is set up for it without -C, where there is none).
    if (opt.compilable && f) {
        LineText frame = method ? r.call->self : frame_argument(f);
        if (!frame.empty()) r.body.append(frame, token_upper.front() == ')' ? "" : ",");
    }
    for (std::size_t k = 0; token_upper.front() != ')' && !error_recovery; ++k) {
        if (f && k >= 16) {  // -C: a parameter beyond the masks
            std::uint8_t kinds = k - 16 < f->more_parameters.size() ? f->more_parameters[k - 16] : 0;
            mask = (kinds & Symbol::var_parameter) != 0;
            strings = (kinds & Symbol::string_parameter) != 0;
            routines = (kinds & Symbol::procedural_parameter) != 0;
        }
        procedural_value = opt.compilable && (routines & 1);
        if (opt.compilable) last_lvalue_symbol = nullptr;
        LineText x = pexpr();
        procedural_value = false;
        // -C: an object, or a pointer to one, may be passed for its ancestor.
        bool object = opt.compilable && f && !f->library &&
                      ((mask & 1) ? is_object(last_lvalue_symbol) : is_object_pointer(last_lvalue_symbol, x));
        if (dispose && token_upper.front() == ',') {
            // -C: DISPOSE(p, Done)  ->  T_Done(p), dispose(&p)
            scan_token();
            r.body = member_call(x) + ", " + r.body;
        }
        if (mask & 1) {
            // -C: @p for a VAR parameter of an untyped pointer is p's own
            // storage, seen as one: GetIntVec(9, @OldInt09).
            bool storage = opt.compilable && !procedural_address.empty() && x == procedural_address;
            address_of(x);
            if (storage) x = LineText("(void **)") + x;
        }
        if (object) x = LineText("(void *)") + x;
        // -C: a character passed for a string parameter becomes a string.
        if (opt.compilable && (strings & 1) && type_letter() == 'c')
            x = x.front() == '\'' ? LineText("\"") + literal_chars(x) + "\"" : LineText(support::ctos) + "(" + x + ")";
        r.body += x;
        mask = static_cast<std::uint16_t>(mask >> 1);
        strings = static_cast<std::uint16_t>(strings >> 1);
        routines = static_cast<std::uint16_t>(routines >> 1);
        if (token_upper.front() == ',' || token_is(":")) {
            r.body += ",";
            scan_token();
        }
    }
    // -C: a method call's closing (only this reference's own call holds it).
    if (r.call) {
        r.body.append(")", r.call->closing);
        r.call->closing.clear();
    } else {
        r.body += ")";
    }
    scan_token();
    expr_type = call_type;
}

namespace {

// The text is one parenthesis: the one it opens with closes at its end.
bool one_parenthesis(std::string_view t) {
    int depth = 0;
    char quote = '\0';
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (quote) {
            if (c == '\\') ++i;
            else if (c == quote) quote = '\0';
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i == t.size() - 1;
        }
    }
    return false;
}

}  // namespace

// v  ->  &v;  *p  ->  p;  f()  ->  f;  strings and arrays stay as they are
//   (-C: (*link_->v)  ->  link_->v, (*((struct F_frame2 *)link_)->v)  ->
//   ((struct F_frame2 *)link_)->v)
void Translator::address_of(LineText& t) {
    char first = t.front();
    if (first == '*') {
        t = t.view().substr(1);
        return;
    }
    if (opt.compilable && t.view().substr(0, 2) == "(*" && one_parenthesis(t)) {
        t = t.view().substr(2, t.size() - 3);
        return;
    }
    bool name_start = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_';
    if (!name_start) return;
    Symbol* s = lookup_symbol(t);
    bool pointer = opt.compilable && s && s->symclass == c_pointer;  // a pointer to a string too
    if (s && ((s->symtype == t_strptr && !pointer) || s->symclass == c_array)) return;
    if (t.size() >= 2 && t[t.size() - 2] == '(') {
        t.truncate(t.size() - 2);
        return;
    }
    t = LineText("&") + t;
}

}  // namespace velt
