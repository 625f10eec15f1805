// Type denoters: one C declaration for the identifiers declared with the
// type, and their symbols with the type's base type, class, base and limit.
#include <algorithm>
#include <string>

#include "translator/driver/text_utils.h"
#include "translator/output/support_names.h"
#include "translator/translator.h"

namespace velt {

// The working state of one denoter; a record field's denoter has its own.
struct Translator::Declaration {
    // Only what is given is set: the texts begin empty without clearing their
    // characters, which a declaration of every variable would pay for.
    Declaration(std::string_view storage, const IdentifierList& list, bool semicolon)
        : storage(storage), list(&list), semicolon(semicolon) {}

    WordText storage;
    const IdentifierList* list = nullptr;
    WordText prefix;
    WordText suffix;
    WordText c_type;  // -C: the C type before the declarator, for a frame's pointer to it
    std::int16_t base = 0;
    bool semicolon = true;
    WordText initializer;
    NameText type_key;  // -C: the key of the type, for its fields under WITH
    std::vector<std::int16_t> bases;  // -C: the lower bound of each dimension  // -C: the initializer of each identifier (a typed file's record size)
    const Symbol* procedural = nullptr;  // -C: the procedural type declared, whose routine the symbols point to
    // -C: a routine's variables of a record or enumeration written out: the
    // type is written at file level, and then the routine's output again.
    platform::OutputFile* routine_output = nullptr;
    WordText file_level_type;
};

// denoter  ->  storage type declarators;
void Translator::pdatatype(std::string_view storage, const IdentifierList& list, bool semicolon) {
    Declaration d(storage, list, semicolon);
    decl_class = c_none;
    decl_limit = 0;
    bool type_of_section = opt.compilable && storage == "typedef " && with_level == 0;
    if (token_is("EXTERNAL")) {
        scan_token();
        d.storage = WordText("extern ") + d.storage;
    }
    // -C: an OBJECT type is translated where it is declared as a type of
    // the file (not in a routine).
    bool object_type = opt.compilable && token_is("OBJECT") && d.storage == "typedef " && type_prefix.empty();
    if (opt.compilable && !object_type && untranslatable_type()) return;
    if (token_is("PACKED")) scan_token();
    while (token_is("ARRAY")) parray(d);
    if (token_is("PACKED")) scan_token();
    if (object_type) pobject(d);
    else if (token_is("STRING")) pstring(d);
    else if (token_is("TEXT")) ptext(d);
    else if (token_is("FILE")) pfile(d);
    else if (token_is("SET")) pset(d);
    else if (token_is("(")) penum(d);
    else if (token_is("RECORD")) precord(d);
    else if (token_class == tc_number) pintrange(d);
    else if (token_class == tc_char) pcharrange(d);
    else if (opt.compilable && (token_is("PROCEDURE") || token_is("FUNCTION"))) pprocedural(d);
    else psimple(d);
    emit(d.semicolon ? "; " : " ");
    if (type_of_section) write_pointers_to(list.front());
    if (token_upper.front() == ';') scan_token();
}

// -C: a record or enumeration written out for a routine's variables: the
// type is declared at file level with the routine's prefix (typedef struct
// ab_r_ { ... } ab_r_;) and the variables with its name, so that the frame
// that the routine's nested routines get can point to them.
void Translator::type_at_file_level(Declaration& d) {
    if (!routine_variable_type(d)) return;
    d.routine_output = output_levels[out_level];
    output_levels[out_level] = c_file.get();
    type_prefix = NameText(open_routines.back().prefix) + "_";
    d.file_level_type = record_tag(d.list->front());
    d.storage = "typedef ";
}

// -C: the type written out is that of a routine's variables.
bool Translator::routine_variable_type(const Declaration& d) const {
    return opt.compilable && !in_interface && with_level == 0 && type_prefix.empty() && d.storage.empty() &&
           !open_routines.empty() && open_routines.back().level == out_level;
}

// -C: the end of a type declared at file level for a routine's variables.
void Translator::end_type_at_file_level(Declaration& d) {
    emit(LineText(d.file_level_type) + ";");
    emit_newline();
    output_levels[out_level] = d.routine_output;
    d.routine_output = nullptr;
    type_prefix.clear();
    d.storage.clear();
    d.c_type = d.file_level_type;
    emit_padded(d.c_type, opt.tab_column);
}

// -C: OBJECT types have no C form here: reported as errors and passed over
// up to their END.
bool Translator::untranslatable_type() {
    if (!token_is("OBJECT")) return false;
    report("Error: OBJECT type not translated (pdatatype)");
    while (!token_is("}") && !token_past_end) scan_token();
    if (token_is("}")) scan_token();
    if (token_is(";")) scan_token();
    return true;
}

// -C: PROCEDURE(a: T; VAR b: U)  ->  void (*x)(T, U *);  FUNCTION: R  ->  R (*x)(void)
// A pointer to a routine, its parameters of the C types a routine's heading
// gives them; an array of them is void (*x[n])(T, U *).
void Translator::pprocedural(Declaration& d) {
    trace("procedural");
    std::uint8_t declared_class = decl_class;  // an array stays an array
    bool function = token_is("FUNCTION");
    scan_token();
    Symbol shape;
    LineText parameters = procedural_parameters(shape);
    d.c_type = "void";
    decl_type = t_void;
    if (function && token_is(":")) {
        scan_token();
        decl_class = c_none;
        TokenText result_type = psimpletype();
        make_heading_type(result_type);
        d.c_type = result_type;
        LineText result = d.c_type;
        upcase_string(result);
        shape.pointer_result = decl_class == c_pointer || result == "POINTER" || result.back() == '*';
    }
    decl_class = declared_class == c_none ? std::uint8_t{c_scalar} : declared_class;
    decl_limit = 0;
    d.prefix = WordText("(*") + d.prefix;
    d.suffix = d.suffix + ")(" + parameters + ")";
    d.procedural = &shape;
    emit_tabbed(d.storage, d.c_type);
    declare_identifiers(d);
}

// T  ->  T, with the declaration attributes taken from T's symbol
//   (-C: T as declared)
TokenText Translator::psimpletype() {
    trace("simpletype");
    const Symbol* s = current_token_symbol();
    decl_type_symbol = s;
    if (s) {
        decl_type = s->symtype;
        if (decl_class == c_none) decl_class = s->symclass;
        decl_limit = s->limit;
        decl_base = s->base;
        copy_bases(decl_bases, s->bases);
    }
    if (!s) decl_bases.clear();
    decl_procedural = s && s->procedural ? s : nullptr;
    // -C: the key of the type, which only -C's references follow (as
    // every type key below is copied only then).
    if (opt.compilable) last_type_key = s ? s->name.view() : token_upper.view().substr(token_upper.front() == '^' ? 1 : 0);
    TokenText spelled = take_token();
    if (opt.compilable && s) spelled = TokenText(spelled.front() == '^' ? "^" : "") + s->cname;
    return spelled;
}

// a, b ABSOLUTE x  ->  *a = &(x), *b = &(x), and their symbols
//   (-C: a pointer of the variable's own type, also for arrays, strings and
//   pointers: T (*a)[n] = (void *)&(x), used as (*a))
void Translator::declare_identifiers(Declaration& d) {
    if (d.routine_output) end_type_at_file_level(d);
    bool absolute = token_is("ABSOLUTE");
    LineText address;
    if (absolute) address = absolute_address(d);
    std::string_view initializer = absolute ? address.view() : d.initializer.view();
    std::int16_t pars = absolute ? -2 : -1;
    bool is_type = opt.compilable && d.storage.view().find("typedef") != std::string_view::npos;  // -C: a cast
    bool plain = d.prefix.empty() && d.suffix.empty() && initializer.empty();
    if (decl_class == c_none) decl_class = c_scalar;
    const IdentifierList& names = *d.list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const TokenText& name = names[i];
        Symbol* s = new_symbol(name, decl_type, decl_class, pars, static_cast<std::uint16_t>(with_level),
                               decl_limit, d.base);
        s->is_type = is_type;
        if (opt.compilable) s->type_key = d.type_key;
        copy_bases(s->bases, d.bases);
        if (opt.compilable && with_level > 0 && !record_keys.empty()) s->owner_key = record_keys.back();  // -C: a field's record
        if (d.procedural) s->take_procedural_shape(*d.procedural);
        // -C: the C name, which may differ from the spelling (a clash).
        std::string_view c_name = opt.compilable ? s->cname.view().substr(field_prefix.size()) : name.view();
        s->absolute = absolute && opt.compilable;
        if (s->absolute) emit_joined(d.prefix, "(*", c_name, ")", d.suffix, initializer);
        else if (plain) emit(c_name);  // most declarators are the name alone
        else emit_joined(d.prefix, c_name, d.suffix, initializer);
        if (opt.compilable) frame_variable(s, d);
        if (i + 1 < names.size()) emit(", ");
    }
}

// ABSOLUTE x  ->  the initializer of a pointer to x:  = &(x)
LineText Translator::absolute_address(Declaration& d) {
    trace("abs");
    scan_token();
    LineText a = pexpr();
    LineText initializer;
    if (token_upper.front() == ':') {
        scan_token();
        LineText b = pexpr();
        initializer = LineText(" = ") + support::mk_fp + "(" + a + "," + b + ")";
    } else if (a.front() == '*') {
        initializer = LineText(" = ") + a.view().substr(1);
    } else {
        initializer = LineText(" = &(") + a + ")";
    }
    if (opt.compilable) initializer = LineText(" = (void *)") + initializer.view().substr(3);
    else if (d.prefix.empty()) d.prefix = "*";
    return initializer;
}

// -C: a routine's variable is reached from its nested routines through the
// routine's frame: the member points to it, or is the pointer that an
// ABSOLUTE variable is.
void Translator::frame_variable(Symbol* s, const Declaration& d) {
    if (open_routines.empty() || open_routines.back().level != out_level) return;
    if (!type_prefix.empty()) return;  // a routine's typed constant lives at file level
    if (with_level > 0 || d.storage.view().find("typedef") != std::string_view::npos || d.c_type.empty()) return;
    add_frame_member(s, d.c_type + " " + d.prefix + "(*", LineText(")") + d.suffix, !s->absolute);
}

// ARRAY [lo..hi, T] OF  ->  [hi-lo+1][size of T]
void Translator::parray(Declaration& d) {
    trace("array");
    scan_token();
    do {
        scan_token();
        if (opt.compilable && token_is("(")) {
            // -C: an enumeration of its own as the index type: its values
            // are the numbers they stand for.
            std::int16_t count = index_enumeration();
            d.base = 0;
            d.suffix = d.suffix + "[" + std::to_string(count) + "]";
            d.bases.push_back(0);
            continue;
        }
        LineText lo = pexpr();
        d.base = is_numeric_text(lo) ? integer_value(lo) : decl_base;
        // -C: a character or a negative number is a lower bound too.
        if (opt.compilable && lo.front() == '-' && is_numeric_text(lo.view().substr(1)))
            d.base = static_cast<std::int16_t>(-integer_value(lo.view().substr(1)));
        if (opt.compilable && lo.front() == '\'' && literal_value(lo) >= 0)
            d.base = static_cast<std::int16_t>(literal_value(lo));
        LineText dim;
        if (token_is("..")) {
            scan_token();
            // -C: the bounds are computed in 32 bits (0..40000 has 40001 elements).
            dim = subtract_offset(pexpr(), static_cast<std::int16_t>(d.base - 1), opt.compilable);
        } else {
            dim = lo;
            if (const Symbol* range = lookup_symbol(lo)) {
                d.base = range->base;
                if (range->limit != 0 && range->symclass != c_constant)
                    dim = LineText(" /* ") + lo + " */ " +
                          std::to_string(static_cast<std::int16_t>(range->limit - d.base + 1));
            }
        }
        d.suffix = d.suffix + "[" + dim + "]";
        d.bases.push_back(d.base);
    } while (token_is(",") && !token_past_end);
    scan_token();
    scan_token();
    decl_class = c_array;
}

// -C: (a, b, c) as an array's index type  ->  a, b and c the constants 0,
// 1 and 2; the number of values.
std::int16_t Translator::index_enumeration() {
    std::int16_t count = 0;
    scan_token();
    while (token_class == tc_ident && !token_past_end) {
        new_symbol(token_text, t_int, c_constant, -1, 0, count, 0)->cname = std::to_string(count);
        ++count;
        scan_token();
        if (token_is(",")) scan_token();
    }
    if (token_is(")")) scan_token();
    return count;
}

// Translates a bound whose value only matters as text.
LineText Translator::bound_expression() {
    std::uint8_t saved_class = decl_class;
    LineText bound = pexpr();
    decl_class = saved_class;
    return bound;
}

// STRING[n]  ->  char x[n+1];  STRING  ->  char x[STRSIZ]
void Translator::pstring(Declaration& d) {
    trace("string");
    scan_token();
    if (token_upper.front() == '[') {
        scan_token();
        d.suffix = d.suffix + "[" + subtract_offset(bound_expression(), -1) + "]";
        scan_token();
    } else {
        d.suffix = d.suffix + "[" + support::strsiz + "]";
    }
    d.c_type = "char";
    emit_tabbed(d.storage, d.c_type);
    decl_type = t_strptr;
    d.base = 1;
    declare_identifiers(d);
}

// TEXT[n]  ->  text x
void Translator::ptext(Declaration& d) {
    trace("text");
    scan_token();
    if (token_upper.front() == '[') {
        scan_token();
        bound_expression();
        scan_token();
    }
    d.c_type = support::text;
    emit_tabbed(d.storage, d.c_type);
    decl_type = t_file;
    declare_identifiers(d);
}

// FILE OF R  ->  int /* file of R */ x   (-C: file /* file of R */ x, the library's file)
void Translator::pfile(Declaration& d) {
    trace("file");
    scan_token();
    WordText comment = "/* untyped file */ ";
    if (token_is("OF")) {
        scan_token();
        comment = WordText("/* file of ") + token_upper + " */ ";
        // -C: a typed file variable knows its record's size.
        bool variable = d.suffix.empty() && with_level == 0 && d.storage.empty();
        if (opt.compilable && variable) {
            const Symbol* record = lookup_symbol(token_text);
            d.initializer = WordText(" = ") + support::file_of + "(" + (record ? record->cname : NameText(token_text)) + ")";
        }
        scan_token();
    }
    d.c_type = opt.compilable ? support::file : "int";
    emit_tabbed(d.storage, d.c_type, comment);
    decl_type = t_file;
    declare_identifiers(d);
}

// SET OF T  ->  setrec /* T */ x
void Translator::pset(Declaration& d) {
    trace("set");
    scan_token();
    scan_token();
    LineText comment = "/* ";
    if (token_class == tc_ident) {
        comment = comment + take_token();
    } else if (token_is("(")) {
        // -C: the values of an enumeration written only here are declared
        // (for a routine's variables at file level, with its prefix).
        bool at_file_level = routine_variable_type(d);
        if (at_file_level) type_prefix = NameText(open_routines.back().prefix) + "_";
        LineText values;
        int count = 0;
        do {
            if (opt.compilable && token_class == tc_ident && with_level == 0) {
                values = values + (count ? "," : "") + new_symbol(token_text, t_int, c_constant, -1, 0, count, 0)->cname;
                ++count;
            }
            comment = comment + take_token();
        } while (token_upper.front() != ')' && !error_recovery && !token_past_end);
        comment = comment + take_token();
        if (at_file_level) type_prefix.clear();
        if (!values.empty() && at_file_level) {
            c_file->write((LineText("enum { ") + values + " };\r\n").view());
            ++object_lines;
        } else if (!values.empty()) {
            emit(LineText("enum { ") + values + " }; ");
        }
    } else {
        comment = comment + set_literal();
    }
    d.c_type = support::setrec;
    emit_tabbed(d.storage, d.c_type, comment, " */ ");
    decl_type = t_struct;
    declare_identifiers(d);
}

// (a, b, c)  ->  enum {  a,b,c } x   (-C: the values are constants of their own C names)
void Translator::penum(Declaration& d) {
    trace("enum");
    type_at_file_level(d);
    emit(LineText(d.storage) + "enum {  ");
    scan_token();
    int count = 0;
    do {
        if (opt.compilable && token_class == tc_ident) {
            const NameText& value = new_symbol(token_text, t_int, c_constant, -1, 0, count, 0)->cname;
            integer_constants.insert(value.str());
            emit(value);
        }
        else
            emit(token_text);
        if (token_class == tc_ident) ++count;
        scan_token();
    } while (token_upper.front() != ')' && !error_recovery && !token_past_end);
    emit(" } ");
    scan_token();
    decl_type = t_int;
    decl_limit = count - 1;
    d.base = 0;
    declare_identifiers(d);
}

// RECORD fields END  ->  struct x { fields } x
void Translator::precord(Declaration& d) {
    trace("record");
    type_at_file_level(d);
    if (opt.compilable) write_forward_pointers(d.list->front());
    emit_joined(d.storage, "struct ", record_tag(d.list->front()), " { ");
    NameText key;  // -C: the record's key, for its fields
    if (opt.compilable) {
        key = d.list->front();
        upcase_string(key);
    }
    record_keys.push_back(key);
    ++with_level;
    NameText routine_type_prefix = type_prefix;
    type_prefix.clear();
    pvar();
    if (token_is("CASE")) pvariant();
    type_prefix = routine_type_prefix;
    --with_level;
    record_keys.pop_back();
    d.type_key = key;
    close_struct(d, "precord");
    if (pending_typedef.empty()) return;
    emit(";");
    emit_newline_indent();
    emit(pending_undef);
    emit_newline_indent();
    emit(pending_typedef);
    pending_typedef.clear();
}

// END  ->  "} " and the declarators of a record's or object's struct
void Translator::close_struct(Declaration& d, std::string_view production) {
    if (token_past_end) {
        end_of_input_error(production);
        emit("} ");
    } else {
        emit_token();
        scan_token();
    }
    decl_type = t_struct;
    decl_class = c_structure;
    declare_identifiers(d);
}

// CASE tag: T OF 1: (a: t); 2: (b: u)  ->  T tag; union { struct { t a; } s1; struct { u b; } s2; } v;
void Translator::pvariant() {
    trace("variant");
    scan_token();
    WordText selector = token_text;
    scan_token();
    if (token_upper.front() == ':') {
        scan_token();
        const Symbol* type = opt.compilable ? lookup_symbol(token_text) : nullptr;
        emit(LineText(type ? type->cname : NameText(token_text)) + " " + selector + ";  /* Selector */");
        scan_token();
    } else {
        emit(LineText(" /* Selector is ") + selector + " */");
    }
    scan_token();
    emit("union { ");
    emit_newline_indent();
    // -C: a variant part may hold a variant part of its own, which ends at
    // the ")" of the variant around it.
    NameText outer = field_prefix;
    bool nested = !outer.empty();
    while (!token_is("}") && !(nested && token_is(")")) && !error_recovery && !token_past_end) {
        LineText label = pexpr();
        while (token_upper.front() == ',') {
            scan_token();
            label = pexpr();
        }
        scan_token();
        emit(" struct {  ");
        NameText name = NameText("s") + label;
        field_prefix = outer + "v." + name + ".";
        pvar();
        if (opt.compilable && token_is("CASE")) pvariant();
        field_prefix = outer;
        scan_token();
        emit(LineText(" } ") + name + ";");
        new_symbol(name, t_void, c_structure, -1, 0, 0, 0)->cname = name;
        if (token_upper.front() == ';') scan_token();
    }
    emit(" } v;");
    emit_newline_indent();
}

// OBJECT(A) fields; methods END  ->  struct t_ { A inherited_; fields } T;
//   and after it the methods' prototypes (and, for virtual methods, the
//   table's struct and the table)
void Translator::pobject(Declaration& d) {
    trace("object");
    const TokenText& name = d.list->front();
    ObjectType t;
    t.key = name.view().substr(0, 40);
    upcase_string(t.key);
    t.cname = compilable_name(name);
    t.tag = record_tag(name);
    t.exported = in_interface;
    write_forward_pointers(name);
    emit(LineText(d.storage) + "struct " + t.tag + " { ");
    scan_token();
    if (token_is("(")) {
        scan_token();
        if (const ObjectType* a = find_object(token_upper.view().substr(0, 40))) {
            t.ancestor = a->key;
            t.has_table = a->has_table;
            emit(LineText(a->cname) + " inherited_; ");
        } else {
            report("Error: Ancestor is not an OBJECT type of this file (pobject)");
        }
        scan_token();
        if (token_is(")")) scan_token();
    }
    bool members = !t.ancestor.empty();
    object_types.push_back(t);
    std::size_t object = object_types.size() - 1;
    record_keys.push_back(t.key);
    ++with_level;
    bool after_method = false;
    while (!token_is("}") && !token_past_end && !error_recovery) {
        if (token_is("PROCEDURE") || token_is("FUNCTION") || token_is("CONSTRUCTOR") || token_is("DESTRUCTOR")) {
            method_declaration(object);
            after_method = true;
        } else if (token_is("PRIVATE") || token_is("PUBLIC")) {
            scan_token();
        } else {
            if (after_method) emit_newline_indent();
            if (!variable_declaration("")) break;
            members = true;
            after_method = false;
        }
    }
    --with_level;
    record_keys.pop_back();
    const ObjectType& declared = object_types[object];
    const ObjectType* ancestor = ancestor_of(declared);
    if (declared.has_table && !(ancestor && ancestor->has_table))
        emit(LineText("const struct ") + declared.tag + "vmt_ *vmt_; ");
    else if (!members)
        emit("char unused_; ");  // C has no empty struct
    if (after_method) emit_newline_indent();
    d.type_key = declared.key;
    close_struct(d, "pobject");
    emit(";");
    d.semicolon = false;
    declare_methods(declared);
}

// The tag of a record's struct: its name, or under -C its name in small
// letters and an underscore, so that a pointer declared before the record
// names the same tag whatever the spelling.
WordText Translator::record_tag(std::string_view name) const {
    if (!opt.compilable) return name;
    WordText tag = WordText(type_prefix) + name;
    downcase_string(tag);
    return tag + "_";
}

// -C: the pointer types waiting for their target, written as pointers to
// the target's struct (C takes a pointer to a struct declared further on):
// right before a record's struct (its fields may use any of them), where
// one is used before its target is known, and at the end of the section.
// The pointers to the record (record) wait for its attributes.
void Translator::write_forward_pointers(std::string_view record) {
    if (forward_pointers.empty()) return;  // (the usual case: every section ends with this)
    WordText key = record;
    upcase_string(key);
    std::erase_if(forward_pointers, [&](ForwardPointer& p) {
        if (!p.written) write_struct_pointer(p.target, p.cname);
        p.written = true;
        if (Symbol* pointer = lookup_symbol(p.key)) {  // for the fields that use it
            pointer->symtype = t_struct;
            pointer->limit = 0;
            pointer->base = 0;
            pointer->bases.clear();
        }
        WordText target = p.target;
        upcase_string(target);
        return target != key;
    });
}

void Translator::write_struct_pointer(std::string_view target, std::string_view cname) {
    emit_tabbed("typedef struct ", record_tag(target), "*", cname, "; ");
}

// -C: name is a pointer type waiting for its target.
bool Translator::waiting_pointer(std::string_view name) const {
    NameText key = name;
    upcase_string(key);
    return std::any_of(forward_pointers.begin(), forward_pointers.end(),
                       [&](const ForwardPointer& p) { return p.key == key; });
}

// -C: after the target is declared, its pointers take its type, base and
// bounds, as a pointer declared after its target does; one to a target
// that is not a record is written now:  typedef T *P;
void Translator::write_pointers_to(std::string_view name) {
    WordText key = name;
    upcase_string(key);
    const Symbol* target = lookup_symbol(name);
    std::erase_if(forward_pointers, [&](const ForwardPointer& p) {
        WordText pointed = p.target;
        upcase_string(pointed);
        if (pointed != key) return false;
        Symbol* pointer = lookup_symbol(p.key);
        if (!target || !pointer) {
            if (!p.written) write_struct_pointer(p.target, p.cname);
            return true;
        }
        pointer->symtype = target->symtype;
        pointer->limit = target->limit;
        pointer->base = target->base;
        pointer->bases = target->bases;
        if (!p.written) emit(LineText("typedef ") + target->cname + " *" + p.cname + "; ");
        return true;
    });
}

// The upper bound of a subrange; a named constant stands for its value.
LineText Translator::upper_bound() {
    LineText hi = pexpr();
    if (const Symbol* s = lookup_symbol(hi); s && s->limit != 0) hi = std::to_string(s->limit);
    return hi;
}

// The ".." of a subrange; a subrange without it declares nothing.
bool Translator::subrange_dots() {
    if (!token_is("..")) {
        syntax_error("\"..\" expected");
        return false;
    }
    scan_token();
    return true;
}

// lo..hi  ->  type /* lo..hi */ x
void Translator::declare_subrange(Declaration& d, std::string_view c_type, const LineText& lower,
                                  const LineText& hi) {
    d.c_type = c_type;
    emit_tabbed(d.storage, c_type, "/* ", lower, "..", hi, " */ ");
    declare_identifiers(d);
}

// 1..10  ->  int /* 1..10 */ x
void Translator::pintrange(Declaration& d) {
    trace("int.range");
    LineText lower = pexpr();
    d.base = integer_value(lower);
    if (!subrange_dots()) return;
    LineText hi = upper_bound();
    decl_type = t_int;
    decl_limit = integer_value(hi);
    declare_subrange(d, "int", lower, hi);
}

// 'a'..'z'  ->  char /* 'a'..'z' */ x
void Translator::pcharrange(Declaration& d) {
    trace("char.range");
    LineText lower = pexpr();
    d.base = static_cast<unsigned char>(lower.at_or_blank(1));
    if (!subrange_dots()) return;
    LineText hi = upper_bound();
    decl_type = t_char;
    decl_limit = static_cast<unsigned char>(hi.at_or_blank(1));
    declare_subrange(d, "char", lower, hi);
}

// T  ->  T x;  ^T  ->  T *x;  lo..hi  ->  int /* lo..hi */ x   (lo a name)
void Translator::psimple(Declaration& d) {
    TokenText lower = psimpletype();  // taken as it is, not copied
    d.procedural = decl_procedural;
    if (opt.compilable) d.type_key = last_type_key;
    d.bases.insert(d.bases.end(), decl_bases.begin(), decl_bases.end());
    // -C: a variable of a named array type indexes from that type's base too.
    if (decl_class != c_array || (opt.compilable && d.suffix.empty())) d.base = decl_base;
    if (token_is("..")) {
        trace("range");
        scan_token();
        LineText hi = upper_bound();
        decl_type = t_int;
        decl_limit = decl_base;
        declare_subrange(d, "int", lower, hi);
        return;
    }
    // The symbol of the type's text: the one psimpletype found, when it
    // looked up the same text.
    bool spelled = !opt.compilable || !decl_type_symbol;
    if (std::size_t caret = lower.view().find('^'); caret != std::string_view::npos) {
        spelled = false;
        trace("pointer");
        lower = TokenText(lower.view().substr(0, caret)) + lower.view().substr(caret + 1);
        // -C: calls through a pointer to a procedural variable have no C form here.
        if (opt.compilable && d.procedural) report("Error: Pointer to a procedural type not translated (pdatatype)");
        d.procedural = nullptr;
        d.prefix = "*";
        decl_class = c_pointer;
    }
    const Symbol* target = spelled ? decl_type_symbol : lookup_symbol(lower);
    if (target && !forward_pointers.empty() && waiting_pointer(lower)) write_forward_pointers("");
    if (d.storage == "typedef " && d.list->size() == 1 && d.prefix == "*" && !target) {
        // A pointer to a type declared further on: a macro until that
        // record is complete, then the typedef (-C: the typedef once the
        // target is known, for a record or any other type).
        trace("forward");
        const TokenText& p = d.list->front();
        Symbol* pointer = new_symbol(p, decl_type, decl_class, -1, 0, decl_limit, 0);
        pointer->type_key = last_type_key;
        if (opt.compilable) {
            NameText key = p;
            upcase_string(key);
            forward_pointers.push_back({key, pointer->cname, lower});
            d.semicolon = false;
            return;
        }
        emit_tabbed("#define ", p, "struct ", lower, " *");
        pending_undef = WordText("#undef ") + p;
        pending_typedef = WordText("typedef struct ") + lower + " *" + p;
        d.semicolon = false;
        return;
    }
    if (opt.compilable && d.prefix == "*" && d.suffix.empty() && target && target->library && target->name == "STRING") {
        // -C: ^STRING  ->  char (*x)[STRSIZ], a pointer to the characters.
        lower = "char";
        d.prefix = "(*";
        d.suffix = LineText(")[") + support::strsiz + "]";
    }
    trace("simple");
    if (opt.compilable) d.c_type = lower;  // for a frame's pointer to it
    emit_tabbed(d.storage, lower);
    declare_identifiers(d);
}

}  // namespace velt
