// -C: OBJECT types.  An object type is a struct that holds its ancestor's
// struct first; each method is a C function T_M whose first parameter is
// self, a pointer to the object; a type with virtual methods has a table of
// pointers to them, which its constructors make the object point to.
#include <string>

#include "translator/driver/text_utils.h"
#include "translator/translator.h"

namespace velt {

// "inherited_." once for each ancestor between a type and the one whose
// part of the struct is wanted.
LineText inherited_path(int depth) {
    LineText path;
    for (int i = 0; i < depth; ++i) path += "inherited_.";
    return path;
}

// PROCEDURE M(a: T); VIRTUAL;  ->  nothing yet: the method is declared
// after its type
void Translator::method_declaration(std::size_t object) {
    trace("method");
    layout_suspended = true;
    ObjectMethod m;
    m.constructor = token_is("CONSTRUCTOR");
    scan_token();
    TokenText spelled = token_text;
    m.key = token_upper.view().substr(0, 40);
    scan_token();
    if (token_is("(")) m.mask = parameter_list(m.heading);
    m.result = "void";
    decl_type = t_void;
    NameText result_key;
    if (token_is(":")) {
        scan_token();
        decl_class = c_none;
        m.result = psimpletype();
        make_heading_type(m.result);
        result_key = last_type_key;
    }
    std::uint8_t result_type = decl_type;
    if (token_is(";")) scan_token();
    // VIRTUAL, with a dynamic method's index; FAR and NEAR mean nothing in C.
    while ((token_is("VIRTUAL") || token_is("FAR") || token_is("NEAR")) && !token_past_end) {
        m.is_virtual = m.is_virtual || token_is("VIRTUAL");
        scan_token();
        if (!token_is(";") && token_class != tc_keyword && !token_is("}")) scan_token();
        if (token_is(";")) scan_token();
    }
    ObjectType& t = object_types[object];
    m.slot = compilable_name(spelled);
    m.parameters = method_parameters(m.heading, m.mask);
    m.symbol.name = m.key;
    m.symbol.cname = t.cname + "_" + spelled;
    m.symbol.symtype = result_type;
    m.symbol.symclass = c_function;
    m.symbol.pars = static_cast<std::int16_t>(m.heading.size());
    m.symbol.varmask = m.mask;
    note_parameter_masks(m.symbol, m.heading);
    m.symbol.type_key = result_key;
    t.has_table = t.has_table || m.is_virtual;
    t.methods.push_back(m);
    layout_suspended = false;
}

// The C parameters of a method after self: ", integer a, real *b".
std::string Translator::method_parameters(const std::vector<Parameter>& parameters, std::uint16_t mask) const {
    std::string text;
    for (std::size_t k = 0; k < parameters.size(); ++k)
        text += ", " + parameters[k].type_text.str() + (mask & (1u << k) ? " *" : "") + " " +
                compilable_name(parameters[k].name).str();
    return text;
}

// After an object type:
//   struct t_vmt_ { struct a_vmt_ inherited_; R (*M)(T *self, ...); };
//   R T_M(T *self, ...);
//   static const struct t_vmt_ T_vmt_ = {{A_N}, T_M};
void Translator::declare_methods(const ObjectType& t) {
    const ObjectType* ancestor = ancestor_of(t);
    if (t.has_table) {
        // (std::string: a type may have many methods, a method many parameters.)
        std::string slots = ancestor && ancestor->has_table ? "struct " + ancestor->tag.str() + "vmt_ inherited_; " : "";
        for (const ObjectMethod& m : t.methods)
            if (m.is_virtual && introducing_type(t, m.key) == &t) slots += slot_type(t, m, m.slot) + "; ";
        emit_newline_indent();
        emit("struct " + t.tag.str() + "vmt_ { " + slots + "};");
    }
    for (const ObjectMethod& m : t.methods) {
        emit_newline_indent();
        emit(m.result.str() + " " + m.symbol.cname.str() + "(" + t.cname.str() + " *self" + m.parameters + ");");
    }
    if (!t.has_table) return;
    emit_newline_indent();
    emit("static const struct " + t.tag.str() + "vmt_ " + t.cname.str() + "_vmt_ = " + table_initializer(t, t) + ";");
}

// The type of a table's slot for the virtual method M introduced by the
// type: R (*M)(T *self, ...), or without the name for a cast.
std::string Translator::slot_type(const ObjectType& intro, const ObjectMethod& m, std::string_view declarator) const {
    return m.result.str() + " (*" + std::string(declarator) + ")(" + intro.cname.str() + " *self" + m.parameters + ")";
}

// The initializer of the part of t's table that the type level (t or an
// ancestor) introduced: the ancestor's part first, then for each slot the
// method t has for it, cast to the slot's type when a descendant overrides it.
std::string Translator::table_initializer(const ObjectType& t, const ObjectType& level) const {
    std::string init = "{";
    const ObjectType* ancestor = ancestor_of(level);
    if (ancestor && ancestor->has_table) init += table_initializer(t, *ancestor);
    for (const ObjectMethod& slot : level.methods) {
        if (!slot.is_virtual || introducing_type(level, slot.key) != &level) continue;
        Member implementation = find_member(t, slot.key);
        if (init.size() > 1) init += ", ";
        if (implementation.owner != &level) init.append("(").append(slot_type(level, slot, "")).append(")");
        init += implementation.method->symbol.cname.str();
    }
    return init + "}";
}

// The object type of that key, or none.
const Translator::ObjectType* Translator::find_object(std::string_view key) const {
    for (auto t = object_types.rbegin(); t != object_types.rend(); ++t)
        if (t->key == key) return &*t;
    return nullptr;
}

const Translator::ObjectType* Translator::ancestor_of(const ObjectType& t) const {
    return t.ancestor.empty() ? nullptr : find_object(t.ancestor);
}

// The first type of t's line of ancestors that has a table: its struct
// holds the pointer to the table.
const Translator::ObjectType* Translator::table_root(const ObjectType& t) const {
    const ObjectType* root = &t;
    while (const ObjectType* a = ancestor_of(*root)) {
        if (!a->has_table) break;
        root = a;
    }
    return root;
}

// The type that first declared M as a virtual method, going up from t.
const Translator::ObjectType* Translator::introducing_type(const ObjectType& t, std::string_view key) const {
    const ObjectType* intro = nullptr;
    for (const ObjectType* o = &t; o; o = ancestor_of(*o))
        for (const ObjectMethod& m : o->methods)
            if (m.key == key && m.is_virtual) intro = o;
    return intro;
}

// How many ancestors up from t the ancestor is; -1 when it is none of them.
int Translator::ancestor_depth(const ObjectType& t, const ObjectType& ancestor) const {
    int depth = 0;
    for (const ObjectType* o = &t; o; o = ancestor_of(*o), ++depth)
        if (o == &ancestor) return depth;
    return -1;
}

// The field or method of that name of t, or of its nearest ancestor that has it.
Translator::Member Translator::find_member(const ObjectType& t, std::string_view key) const {
    int depth = 0;
    for (const ObjectType* o = &t; o; o = ancestor_of(*o), ++depth) {
        Symbol* f = field_of(key, o->key);
        // A unit's fields may belong to no record here: the unit's field of that name.
        if (!f && o->imported) f = unit_field(key);
        if (f) return {o, nullptr, f, depth};
        for (const ObjectMethod& m : o->methods)
            if (m.key == key) return {o, &m, nullptr, depth};
    }
    return {};
}

// T.M in a routine heading, the method M of the object type T: read up to
// M; none when the heading is no method's.
const Translator::ObjectMethod* Translator::implemented_method(const Symbol* declared, const ObjectType*& object) {
    object = declared && declared->is_type ? find_object(declared->name) : nullptr;
    if (!object) return nullptr;
    scan_token();
    if (!token_is(".")) {
        syntax_error("\".\" expected (punitheader)");
        return nullptr;
    }
    scan_token();
    for (const ObjectMethod& m : object->methods)
        if (m.key == token_upper.view().substr(0, 40)) return &m;
    report("Error: Method not declared in its OBJECT type (punitheader)");
    return nullptr;
}

// After a unit's symbols, the object types of its interface, so that the
// programs that use it know their methods: "T." with the type's C name and
//   3 5 table 0 -1 0 ~tag ancestor
// then for each method "T.M" with its C function and
//   2 type flags string-mask pars VAR-mask ~slot|result-key|result|parameters
// (flags: 1 virtual, 2 constructor).
void Translator::write_object_entries(platform::OutputFile& file) {
    auto entry = [&](std::string_view key, std::string_view c_name, const std::string& numbers) {
        file.write(key);
        file.write("\r\n");
        file.write(c_name);
        file.write("\r\n");
        file.write(numbers);
        file.write("\r\n");
        object_lines += 3;
    };
    for (const ObjectType& t : object_types) {
        if (!t.exported) continue;
        std::string type = "3 5 " + std::to_string(t.has_table) + " 0 -1 0 ~" + t.tag.str();
        entry(t.key + ".", t.cname, t.ancestor.empty() ? type : type + " " + t.ancestor.str());
        for (const ObjectMethod& m : t.methods) {
            const Symbol& s = m.symbol;
            std::string numbers = "2 " + std::to_string(s.symtype) + " " +
                                  std::to_string(m.is_virtual + 2 * m.constructor) + " " +
                                  std::to_string(s.string_mask) + " " + std::to_string(s.pars) + " " +
                                  std::to_string(s.varmask) + " ~" + m.slot.str() + "|" + s.type_key.str() + "|" +
                                  m.result.str() + "|" + m.parameters;
            entry(t.key + "." + m.key, s.cname, numbers);
        }
    }
}

// An entry of those read back from a unit's symbol file; false for any
// other entry.
bool Translator::read_object_entry(const std::string (&lines)[3], const long* numbers) {
    std::size_t dot = lines[0].find('.');
    std::size_t extra = lines[2].find('~');
    if (dot == std::string::npos || extra == std::string::npos) return false;
    std::string_view info = std::string_view(lines[2]).substr(extra + 1);
    std::string_view key = std::string_view(lines[0]).substr(0, dot);
    if (dot + 1 == lines[0].size()) {
        ObjectType t;
        t.key = key;
        t.cname = lines[1];
        t.has_table = numbers[2] != 0;
        t.imported = true;
        std::size_t blank = info.find(' ');
        t.tag = info.substr(0, blank);
        if (blank != std::string_view::npos) t.ancestor = info.substr(blank + 1);
        object_types.push_back(t);
        return true;
    }
    auto t = object_types.rbegin();
    while (t != object_types.rend() && t->key != key) ++t;
    if (t == object_types.rend()) return true;
    std::string_view parts[4];
    for (std::string_view& part : parts) {
        std::size_t bar = info.find('|');
        part = info.substr(0, bar);
        info = bar == std::string_view::npos ? std::string_view() : info.substr(bar + 1);
    }
    ObjectMethod m;
    m.key = std::string_view(lines[0]).substr(dot + 1);
    m.slot = parts[0];
    m.result = parts[2];
    m.parameters = parts[3];
    m.is_virtual = numbers[2] & 1;
    m.constructor = (numbers[2] & 2) != 0;
    m.mask = static_cast<std::uint16_t>(numbers[5]);
    m.symbol.name = m.key;
    m.symbol.cname = lines[1];
    m.symbol.symtype = static_cast<std::uint8_t>(numbers[1]);
    m.symbol.symclass = c_function;
    m.symbol.string_mask = static_cast<std::uint16_t>(numbers[3]);
    m.symbol.pars = static_cast<std::int16_t>(numbers[4]);
    m.symbol.varmask = m.mask;
    m.symbol.type_key = parts[1];
    t->methods.push_back(m);
    return true;
}

// A method's first parameter: self, a pointer to its object.
void Translator::self_parameter(std::vector<Parameter>& parameters, std::uint16_t& mask,
                                const ObjectType& object) const {
    Parameter self("self");
    self.type_text = object.cname;
    self.type = t_struct;
    self.type_key = object.key;
    parameters.insert(parameters.begin(), std::move(self));
    mask = static_cast<std::uint16_t>(mask << 1 | 1);
}

}  // namespace velt
