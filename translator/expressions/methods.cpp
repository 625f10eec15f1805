// -C: references to the fields and methods of objects: o.X, p^.M(a), the
// names of self's fields and methods inside a method, INHERITED M, A.M,
// and the fields and methods of an object opened by WITH.
#include <cctype>

#include "translator/output/support_names.h"
#include "translator/translator.h"

namespace velt {

namespace {

// The part of the object that an ancestor that many levels up has, ready
// for a member's name: p->inherited_.  or  o.inherited_.
LineText member_path(const Translator::ObjectRef& base, int depth) {
    return base.text + (base.pointer ? "->" : ".") + inherited_path(depth);
}

// The text calls a routine: a name followed by "(".
bool calls_routine(std::string_view text) {
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == '(' && (std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_')) return true;
    return false;
}

// The part itself (p->inherited_), or base when it is the whole object.
Translator::ObjectRef ancestor_part(const Translator::ObjectRef& base, int depth, const NameText& ancestor) {
    if (depth == 0) return base;
    LineText path = member_path(base, depth);
    path.truncate(path.size() - 1);
    return {path, false, ancestor};
}

// A pointer to that part: p, &p->inherited_, &o, &o.inherited_.inherited_
LineText part_pointer(const Translator::ObjectRef& base, int depth) {
    Translator::ObjectRef part = ancestor_part(base, depth, base.type_key);
    return part.pointer ? part.text : LineText("&") + part.text;
}

}  // namespace

// The field or method named by the token, of base's type or an ancestor;
// the token is left for the caller to pass.
//   X  ->  p->inherited_.X
//   M  ->  A_M(&p->inherited_, ...)   (static, or a call that names its type)
//   V  ->  ((const struct i_vmt_ *)p->vmt_)->V(p, ...)   (virtual)
bool Translator::object_member(Reference& r, const ObjectRef& base, bool static_call) {
    const ObjectType* t = find_object(base.type_key);
    if (!t || token_class != tc_ident) return false;
    Member m = find_member(*t, token_upper.view().substr(0, 40));
    if (!m.owner) return false;
    r.prefix.clear();
    r.indexed = false;
    if (m.field) {
        r.take(m.field, expr_type);
        r.body = member_path(base, m.depth) + m.field->cname;
        return true;
    }
    r.take(&m.method->symbol, expr_type);
    r.method = &m.method->symbol;
    const ObjectType* intro = m.method->is_virtual && !static_call ? introducing_type(*t, m.method->key) : nullptr;
    if (!intro) {
        r.body = m.method->symbol.cname;
        r.method_call().self = part_pointer(base, m.depth);
    } else {
        // An object reached through a call is reached once: held in a block
        // that ends after the call's arguments.
        ObjectRef object = base;
        LineText held;
        if (calls_routine(base.text)) {
            LineText pointer = part_pointer(base, 0);
            held = LineText("({ __typeof__(") + pointer + ") object_ = " + pointer + "; ";
            object = {"object_", true, base.type_key};
            r.method_call().closing = "; })";
        }
        const ObjectType* root = table_root(*t);
        LineText table = member_path(object, ancestor_depth(*t, *root)) + "vmt_";
        if (intro != root) table = LineText("((const struct ") + intro->tag + "vmt_ *)" + table + ")";
        const ObjectMethod* slot = find_member(*intro, m.method->key).method;
        r.body = held + table + "->" + slot->slot;
        r.method_call().self = part_pointer(object, ancestor_depth(*t, *intro));
    }
    // An ancestor's constructor makes the object point to that ancestor's
    // table: the table of the object's type is set again after it, and
    // after an ancestor's constructor called from a constructor, its type's.
    const OpenRoutine* caller = open_method();
    const ObjectType* own = caller && caller->constructor ? find_object(caller->object_key) : nullptr;
    if (static_call && m.method->constructor && own && own->has_table)
        r.method_call().after_call = table_installation(*own, {"self", true, own->key});
    else if (!static_call && m.method->constructor && m.owner != t && t->has_table)
        r.method_call().after_call = table_installation(*t, base);
    return true;
}

// A constructor's first statement, and what follows an ancestor's
// constructor: the object points to its type's table
// (self->inherited_.vmt_ = &T_vmt_.inherited_ where an ancestor holds it).
LineText Translator::table_installation(const ObjectType& t, const ObjectRef& object) const {
    int depth = ancestor_depth(t, *table_root(t));
    LineText table = LineText("&") + t.cname + "_vmt_";
    for (int i = 0; i < depth; ++i) table += ".inherited_";
    return member_path(object, depth) + "vmt_ = " + table;
}

// A name at the start of a reference: a member of the object of the
// innermost open WITH that has it, INHERITED M inside a method, or a member
// of self that no local name hides.
void Translator::object_scope_name(Reference& r) {
    std::string_view key = token_upper.view().substr(0, 40);
    if (with_types.size() >= static_cast<std::size_t>(with_level))
        for (int level = with_level; level >= 1; --level) {
            const NameText& type = with_types[static_cast<std::size_t>(level - 1)];
            ObjectRef with{LineText(support::with_pointer) + int_text(static_cast<std::int16_t>(level)), true, type};
            if (!find_object(type) && field_of(key, type)) return;  // a record's field, as resolved
            if (find_object(type) && object_member(r, with, false)) return;
        }
    const OpenRoutine* method = open_method();
    const ObjectType* t = method ? find_object(method->object_key) : nullptr;
    if (!t || token_class != tc_ident) return;
    ObjectRef self{self_pointer(), true, t->key};
    if (token_is("INHERITED")) {
        scan_token();
        if (const ObjectType* a = ancestor_of(*t)) object_member(r, ancestor_part(self, 1, a->key), true);
        return;
    }
    if (!local_symbols.find(key)) object_member(r, self, false);
}

// A selector's name after a reference to an object (o.M, p^.X), or after
// an ancestor's type name inside a method (A.M, a call of A's method).
bool Translator::object_member_step(Reference& r) {
    if (!r.sym) return false;
    const ObjectType* t = find_object(record_type_of(r.sym));
    if (!t) return false;
    ObjectRef base{LineText(r.prefix) + r.body, false, t->key};
    bool static_call = r.sym->is_type;
    if (static_call) {
        const OpenRoutine* method = open_method();
        const ObjectType* own = method ? find_object(method->object_key) : nullptr;
        int depth = own ? ancestor_depth(*own, *t) : -1;
        if (depth < 0) return false;
        base = ancestor_part({self_pointer(), true, own->key}, depth, t->key);
    } else {
        base.pointer = base.text.size() > 2 && base.text.view().substr(base.text.size() - 2) == "->";
        base.text.truncate(base.text.size() - (base.pointer ? 2 : 1));
    }
    if (!object_member(r, base, static_call)) return false;
    r.member_pending = false;  // the member is taken: a name after it is the next token's own
    scan_token();
    return true;
}

// A variable, field or function of an object type, or of a pointer to one.
bool Translator::is_object(const Symbol* s) const { return s && find_object(record_type_of(s)); }

// A pointer to an object, when the text is the symbol's value (a pointer,
// an element of an array of pointers), not its target.
bool Translator::is_object_pointer(const Symbol* s, const LineText& text) const {
    if (!is_object(s) || text.front() == '*') return false;
    const Symbol* type = lookup_key(s->type_key);
    return s->symclass == c_pointer || (type && type->symclass == c_pointer);
}

// NEW(P, Init(a)) as a function, P a pointer type  ->
//   ({ P new_ = velt_new(sizeof(*new_)); T_Init(new_,a); new_; })
LineText Translator::pterm_new() {
    trace("new");
    open_builtin_arguments("pterm.new");
    Symbol* type = token_symbol;
    LineText allocated = LineText("({ ") + (type ? type->cname : NameText(token_text)) + " new_ = " +
                         support::velt_new + "(" + support::sizeof_ + "(*new_));";
    scan_token();
    if (token_is(",")) {
        scan_token();
        last_lvalue_symbol = type;  // the constructor is the method of P's object type
        allocated = allocated + " " + member_call("new_") + ";";
    }
    if (token_is(")")) scan_token();
    last_lvalue_symbol = type;
    expr_type = type ? type->symtype : static_cast<std::uint8_t>(t_void);
    return allocated + " new_; })";
}

// TYPEOF(T), TYPEOF(o)  ->  the address of the type's table of virtual
// methods, ((const void *)&T_vmt_), ((const void *)(o).vmt_)
LineText Translator::pterm_typeof() {
    trace("typeof");
    open_builtin_arguments("pterm.typeof");
    const ObjectType* t = nullptr;
    LineText table;
    if (token_symbol && token_symbol->is_type) {
        t = find_object(record_type_of(token_symbol));
        if (t) table = LineText("&") + t->cname + "_vmt_";
        scan_token();
    } else {
        LineText object = plvalue();
        t = find_object(record_type_of(last_lvalue_symbol));
        if (t) table = member_path({LineText("(") + object + ")", false, t->key}, ancestor_depth(*t, *table_root(*t))) + "vmt_";
    }
    if (token_is(")")) scan_token();
    expr_type = t_void;
    if (t && t->has_table) return LineText("((const void *)") + table + ")";
    report("Error: TYPEOF of a type without virtual methods (pterm)");
    return "0";
}

// The innermost open routine that is a method, or none.
const Translator::OpenRoutine* Translator::open_method() const {
    for (auto r = open_routines.rbegin(); r != open_routines.rend(); ++r)
        if (!r->object_key.empty()) return &*r;
    return nullptr;
}

// Self in the body being translated: the method's parameter, or from a
// routine nested in it, its frame's member.
LineText Translator::self_pointer() const {
    const Symbol* s = local_symbols.find("SELF");
    if (!s) return "self";
    if (s->framed && s->level < out_level) return frame_member(link_to_level(s->level), s->frame_segment, s->cname);
    return s->cname;
}

// The call of the method named by the token on the object that the pointer
// points to, with its arguments (NEW's constructor, DISPOSE's destructor).
LineText Translator::member_call(const LineText& pointer) {
    LineText text;
    Reference r(text);
    if (!object_member(r, {pointer, true, record_type_of(last_lvalue_symbol)}, false) || !r.method) {
        syntax_error("Method of the object expected");
        text.clear();
        return text;
    }
    scan_token();
    selectors(r, false);
    return text;
}

}  // namespace velt
