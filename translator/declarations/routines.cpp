// Procedures and functions.  C has no nested functions, so every routine
// body is written to a work file of its own level and copied onto the end
// of the C file when the body is complete: nested routines come out before
// the routines that enclose them.
#include <array>
#include <string>
#include <string_view>

#include "platform/memory.h"
#include "translator/driver/text_utils.h"
#include "translator/output/support_names.h"
#include "translator/translator.h"

namespace velt {

namespace {

// A work file's buffer: most routine bodies fit, and then never touch the
// disk.
constexpr std::size_t work_file_buffer = 64 * 1024;
// A level's work file buffer and a reserve.
constexpr std::size_t work_file_memory_reserve = work_file_buffer + 300;

// -C: the struct tag of a segment of a routine's frame: R_frame, R_frame2, ...
LineText segment_tag(const NameText& routine, std::int16_t segment) {
    return LineText(routine) + "_frame" + (segment > 0 ? std::to_string(segment + 1) : std::string());
}

}  // namespace

// -C: a heading whose body comes later (FORWARD, or in a unit's interface),
// for a body that leaves out its parameters and result.
struct Translator::EarlierHeading {
    NameText key;
    std::vector<Parameter> parameters;
    std::uint16_t mask = 0;
    TokenText result;
    NameText result_key;
    std::uint8_t result_type = t_void;
};

// PROCEDURE heading; body  ->  the C function, lifted out to the C file
void Translator::punit() {
    trace("unit");
    layout_suspended = true;
    Symbol* local_mark = local_symbols.head();
    if (token_is("OVERLAY")) scan_token();
    if (token_is("EXTERNAL")) {
        scan_token();
        if (token_is("[")) {
            scan_token();
            emit(LineText("/* overlay ") + token_text + " */ ");
            scan_token();
            scan_token();
        }
        punitheader(true);
        if (token_is(";")) scan_token();
    } else if (in_interface) {
        layout_suspended = false;
        punitheader(false);
        emit(";");
        if (token_is(";")) scan_token();
        if (token_is("INLINE")) {
            pinline();
            warning("Inline procedure");
        }
    } else {
        push_output_level();
        punitheader(false);
        if (!pbody()) {
            scan_token();
            if (token_is(";")) scan_token();
        }
        if (opt.compilable) open_routines.pop_back();
        release_symbols(local_symbols, local_mark);
        pop_output_level();
        return;
    }
    release_symbols(local_symbols, local_mark);
}

// The C name of a routine nested in another routine's body, made from its
// Pascal name in place, and the note that marks its place in the enclosing
// routine.
void Translator::name_nested_routine(NameText& c_name) {
    if (token_symbol) c_name = NameText(nest_counter) + "_" + c_name;
    note_nested_routine(c_name);
}

void Translator::note_nested_routine(const NameText& c_name) {
    warning("Nested function");
    // Joined first: one write instead of three (a run may nest thousands).
    constexpr std::string_view before = "\r\n   /* Nested function: ";
    constexpr std::string_view after = " */ \r\n";
    BoundedText<before.size() + NameText::capacity() + after.size()> note;
    note.append(before, c_name, after);
    output_levels[out_level - 1]->write(note);
    object_lines += 2;
}

// A parameter's or result's type text made its C type text, in place (most
// stay as they are): strings and arrays are passed as pointers.  (-C: an
// array as its type, which C passes as a pointer to its first element or row.)
void Translator::make_heading_type(TokenText& type_text) const {
    if (opt.compilable && decl_procedural) return;  // a pointer already
    if (opt.compilable && decl_class == c_pointer) return;  // a pointer to a string too
    if (decl_type == t_strptr && !(opt.compilable && decl_class == c_array)) type_text = "char *";
    else if (decl_class == c_array && !opt.compilable) type_text = TokenText(c_type_name(decl_type)) + " *";
}

// (a, b: T; VAR c: U)  ->  the parameters and their VAR mask
std::uint16_t Translator::parameter_list(std::vector<Parameter>& parameters) {
    std::uint16_t mask = 0;
    scan_token();
    while (!token_is(")") && !error_recovery && !token_past_end) {
        std::size_t first = parameters.size();
        bool by_reference = false;
        bool constant = false;
        do {
            if (token_is(",")) scan_token();
            if (token_is("VAR")) {
                scan_token();
                by_reference = true;
            } else if (opt.compilable && token_is("CONST")) {
                scan_token();  // -C: a CONST parameter is passed by value
                constant = true;
            }
            // -C: any number (the 16-bit masks hold the first 16).
            if (parameters.size() == 16 && !opt.compilable) fatal_error("Too many params (punitheader)");
            parameters.emplace_back(token_text);
            scan_token();
        } while (token_is(","));
        // The type text is made in the group's first parameter, and copied
        // to the others.
        TokenText& type_text = parameters[first].type_text;
        if (token_is(":")) {
            scan_token();
            decl_class = c_none;
            type_text = opt.compilable && token_is("ARRAY") ? open_array_parameter() : psimpletype();
        } else {
            type_text = "void";
            decl_type = t_void;
            decl_base = 0;
            decl_class = c_scalar;
            decl_procedural = nullptr;
        }
        if (type_text.front() == '^') type_text.set(0, '*');
        // (-C: a pointer to a string is passed by its address too)
        bool pointer_type = opt.compilable && decl_class == c_pointer;
        bool reference = by_reference && (decl_type != t_strptr || pointer_type) && decl_class != c_array;
        std::uint16_t bit = reference && first < 16 ? static_cast<std::uint16_t>(1u << first) : 0;
        TokenText declared_type;  // -C: for a copy of a value parameter
        if (opt.compilable) declared_type = type_text;
        make_heading_type(type_text);
        for (auto p = parameters.begin() + static_cast<std::ptrdiff_t>(first); p != parameters.end(); ++p) {
            if (p != parameters.begin() + static_cast<std::ptrdiff_t>(first)) p->type_text = type_text;
            p->type = decl_type;
            p->base = decl_base;
            p->array = decl_class == c_array;
            if (opt.compilable) p->type_key = last_type_key;  // (only -C reads type keys)
            copy_bases(p->bases, decl_bases);
            p->procedural = decl_procedural;
            p->by_value = !by_reference && !constant;
            if (opt.compilable) p->declared_type = declared_type;
            p->by_reference = reference;
            p->pointer = pointer_type;
            mask |= bit;
            bit = static_cast<std::uint16_t>(bit << 1);
        }
        if (token_is(";")) scan_token();
    }
    if (token_past_end) end_of_input_error("punitheader");
    scan_token();
    return mask;
}

// -C: ARRAY OF T in a heading, an open array: passed as a pointer to its
// first element, indexed from 0.
TokenText Translator::open_array_parameter() {
    scan_token();
    if (token_is("OF")) scan_token();
    TokenText element = psimpletype() + " *";
    decl_class = c_array;
    decl_bases = {0};
    decl_procedural = nullptr;
    return element;
}

// -C: (a: T; VAR b: U) of a procedural type  ->  T, U *  (void for none),
// and the shape of the routine it points to
LineText Translator::procedural_parameters(Symbol& shape) {
    std::vector<Parameter> parameters;
    shape.call_mask = token_is("(") ? parameter_list(parameters) : 0;
    note_parameter_masks(shape, parameters);
    LineText types;
    for (std::size_t k = 0; k < parameters.size(); ++k)
        types = types + (k ? ", " : "") + parameters[k].type_text + (parameters[k].by_reference ? " *" : "");
    return types.empty() ? LineText("void") : types;
}

// -C: a routine's (or procedural type's) string parameters and parameters
// of procedural types, one bit each; from the 17th parameter on, beyond
// the masks, each parameter's kinds, VAR among them.
void Translator::note_parameter_masks(Symbol& routine, const std::vector<Parameter>& parameters) const {
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        const Parameter& p = parameters[k];
        bool string = p.type == t_strptr && !p.array;
        if (k >= 16) {
            int kinds = (p.by_reference ? Symbol::var_parameter : 0) | (string ? Symbol::string_parameter : 0) |
                        (p.procedural ? Symbol::procedural_parameter : 0);
            routine.more_parameters.push_back(static_cast<std::uint8_t>(kinds));
            continue;
        }
        auto bit = static_cast<std::uint16_t>(1u << k);
        if (string) routine.string_mask = static_cast<std::uint16_t>(routine.string_mask | bit);
        if (p.procedural) routine.procedural_mask = static_cast<std::uint16_t>(routine.procedural_mask | bit);
    }
}

// PROCEDURE p(a: integer; VAR b: real): T  ->  T  p(integer a,
//                                                  real *b)
void Translator::punitheader(bool external) {
    in_heading = opt.compilable;
    scan_token();
    NameText pascal_name = token_text;
    NameText c_name = pascal_name;
    bool nested = out_level > 1 && !in_interface;
    Symbol* forward_heading = opt.compilable && !in_interface && token_symbol && token_symbol->forward ? token_symbol : nullptr;
    // (-C: only -C keeps earlier headings)
    std::shared_ptr<const EarlierHeading> earlier = opt.compilable && !in_interface ? take_earlier_heading(token_symbol) : nullptr;
    // -C: T.M, the method M of the object type T.
    const ObjectType* object = nullptr;
    const ObjectMethod* method = opt.compilable && !external ? implemented_method(token_symbol, object) : nullptr;
    if (method) {
        pascal_name = token_text;
        c_name = method->symbol.cname;
    } else if (opt.compilable && !in_interface) {
        // The body of a FORWARD routine keeps the name of its heading; a
        // nested routine whose name a routine of the file has already is
        // given the prefix of its parent.
        c_name = compilable_name(pascal_name);
        if (forward_heading) {
            c_name = forward_heading->cname;
            forward_heading->forward = false;
        } else if (nested && routine_c_names.count(c_name.str()))
            c_name = NameText(nest_counter) + "_" + c_name;
        routine_c_names.insert(c_name.str());
        if (nested) note_nested_routine(c_name);
    } else if (nested) {
        name_nested_routine(c_name);
    }
    scan_token();
    std::vector<Parameter>& parameters = heading_parameters;
    parameters.clear();
    bool listed = token_is("(");
    std::uint16_t mask = listed ? parameter_list(parameters) : 0;
    if (method && parameters.empty()) {
        // The heading of a method's body may leave out its parameters.
        parameters = method->heading;
        mask = method->mask;
    }
    if (method) self_parameter(parameters, mask, *object);
    TokenText result = "void";
    NameText result_key;
    bool procedural_result = false;
    if (token_is(":")) {
        scan_token();
        decl_class = c_none;
        result = psimpletype();
        make_heading_type(result);
        result_key = last_type_key;
        procedural_result = opt.compilable && decl_procedural;
    } else if (method) {
        result = method->result;
        decl_type = method->symbol.symtype;
        result_key = method->symbol.type_key;
    } else if (earlier && !listed) {
        // -C: the body repeats neither parameters nor result: the heading's.
        parameters = earlier->parameters;
        mask = earlier->mask;
        result = earlier->result;
        result_key = earlier->result_key;
        decl_type = earlier->result_type;
    } else {
        decl_type = t_void;
    }
    in_heading = false;  // the token after it has been read
    emit_newline();
    if (external) {
        emit_line(pad_right(LineText("extern ") + result, opt.tab_column) + c_name + "();");
        enter_symbol(global_symbols, c_name, decl_type, c_function, 0, mask, 0, 9, false);
        return;
    }
    if (token_is("AS")) {
        scan_token();
        c_name = take_token();
    }
    std::shared_ptr<EarlierHeading> heading;  // its parameters as read, before the loop below changes them
    if (opt.compilable)
        heading = std::make_shared<EarlierHeading>(EarlierHeading{{}, parameters, mask, result, result_key, decl_type});
    bool framed_routine = opt.compilable && !in_interface;
    // (The result of a routine with a frame is as read: only an interface's
    // is made extern.)
    if (in_interface) result = TokenText("extern ") + result;
    emit_tabbed("", result, c_name, "(");
    // -C: a nested routine's first parameter is its parent's frame (the
    // body of a FORWARD routine links to the segment its heading did).
    std::string prototype;
    std::int16_t link_segment = 0;
    if (opt.compilable && nested && !open_routines.empty()) {
        OpenRoutine& parent = open_routines.back();
        declare_frame(parent);
        link_segment = forward_heading ? forward_heading->frame_segment
                                       : static_cast<std::int16_t>(parent.segment_ends.size() - 1);
        prototype = std::string("struct ") + segment_tag(parent.c_name, link_segment).str() + " *link_";
        emit(prototype + (parameters.empty() ? "" : ", "));
    } else if (parameters.empty()) {
        emit("void");
    }
    if (framed_routine) open_routine(c_name, result, link_segment);
    if (method) {
        open_routines.back().object_key = object->key;
        open_routines.back().constructor = method->constructor;
        open_routines.back().symbol = &method->symbol;
    }
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        Parameter& p = parameters[k];
        std::int16_t pars = -1;
        // A method's self is in the mask, the parameters after 16 are not.
        if (k < 16 ? (mask >> k & 1) != 0 : p.by_reference) {
            pars = -2;
            p.type_text += " *";
        }
        Symbol* ps = enter_symbol(local_symbols, p.name, p.type, p.pointer ? c_pointer : c_scalar, pars, 0, 0, p.base, true);
        if (opt.compilable) ps->type_key = p.type_key;
        copy_bases(ps->bases, p.bases);
        if (p.procedural) ps->take_procedural_shape(*p.procedural);
        NameText p_name = opt.compilable ? ps->cname : NameText(p.name);
        bool copied = framed_routine && copy_value_parameter(p, ps);
        if (copied) p_name += "_arg";
        emit_tabbed("", p.type_text, p_name);
        if (framed_routine && !copied) {
            // Pointers and arrays are kept as they are; others by their address.
            bool pointer = p.type_text.back() == '*';
            add_frame_member(ps, LineText(p.type_text) + (pointer ? " " : " *"), "", !pointer);
            // An array parameter is a pointer to its first element or row.
            if (p.array && !pointer) open_routines.back().members.back().address = LineText("(") + p.type_text + " *)" + p_name;
        }
        if (framed_routine) {  // the prototype is declared only with a frame
            if (!prototype.empty()) prototype += ", ";
            prototype.append(p.type_text.view()).append(" ").append(p_name.view());
        }
        if (k + 1 < parameters.size()) emit_next_parameter_line(static_cast<int>(c_name.size()) + opt.tab_column + 1);
    }
    emit(")");
    layout_suspended = false;
    if (!method) {  // a method's symbol is its object type's
        Symbol* routine = enter_symbol(global_symbols, pascal_name, decl_type, c_function,
                                       static_cast<std::int16_t>(parameters.size()), mask, 0, 0, false);
        routine->cname = c_name;
        if (opt.compilable) routine->type_key = result_key;
    routine->procedural_result = procedural_result;
        if (opt.compilable) note_parameter_masks(*routine, parameters);  // only -C's calls use them
        routine->frame_segment = link_segment;
        if (heading) heading->key = routine->name;
        if (framed_routine) {
            open_routines.back().symbol = routine;
            open_routines.back().heading = heading;
        } else if (in_interface && heading) {
            earlier_headings[routine] = heading;
        }
    }
    if (framed_routine)
        open_routines.back().prototype =
            result.str() + " " + c_name.str() + "(" + (prototype.empty() ? std::string("void") : prototype) + ");";
}

// A parameter's line ends with its comma, and the next one's begins with
// blanks up to the column given: what emit_line(",") and emit(padding(0,
// column)) write, as one text.
void Translator::emit_next_parameter_line(int column) {
    static constexpr auto comma_line_end_and_blanks = [] {
        std::array<char, 3 + LineText::capacity()> text{};
        text.fill(' ');
        text[0] = ',';
        text[1] = '\r';
        text[2] = '\n';
        return text;
    }();
    output_levels[out_level]->write(std::string_view(comma_line_end_and_blanks.data(), 3 + padding(0, column).size()));
    ++object_lines;
    at_line_start = false;
}

// -C: the earlier heading of the routine whose body begins, if any; the
// body takes it once.
std::shared_ptr<const Translator::EarlierHeading> Translator::take_earlier_heading(const Symbol* routine) {
    auto found = routine ? earlier_headings.find(routine) : earlier_headings.end();
    if (found == earlier_headings.end()) return nullptr;
    std::shared_ptr<const EarlierHeading> heading = found->second;
    earlier_headings.erase(found);
    return heading && heading->key == routine->name ? heading : nullptr;
}

// -C: the routine whose heading has just been read becomes the innermost
// open one.  A function's result variable is in its frame, for the nested
// routines that assign to it; always the first segment's, as the heading
// comes before any nested routine.
void Translator::open_routine(const NameText& c_name, const TokenText& result, std::int16_t link_segment) {
    open_routines.push_back({c_name, result, out_level, {}, {}, {}, link_segment, nullptr, {}, nullptr, {}, false, nest_counter});
    if (result == "void") return;
    LineText suffix = result == "char *" ? LineText(")[") + support::strsiz + "];" : LineText(");");
    LineText type = result == "char *" ? LineText("char") : LineText(result);
    open_routines.back().members.push_back({type + " (*" + result_variable() + suffix, LineText("&") + result_variable()});
}

// -C: a value parameter of an array or string type: the body works on a
// copy of it, made at its start (the argument itself has the name with
// "_arg"), which its nested routines reach as they reach its variables.
bool Translator::copy_value_parameter(const Parameter& p, Symbol* s) {
    bool array = p.array && p.type_text.back() != '*';  // not an open array
    if (!p.by_value || p.pointer || !(array || (p.type == t_strptr && !p.array))) return false;
    LineText type = p.declared_type;
    LineText suffix;
    if (const Symbol* t = lookup_key(p.type_key); !t || t->library) {
        type = "char";  // STRING
        suffix = LineText("[") + support::strsiz + "]";
    }
    LineText argument = s->cname + "_arg";
    LineText copy = array ? LineText(support::copy_array) + "(" + s->cname + ",*" + argument + ")"
                          : LineText(support::strcpy) + "(" + s->cname + "," + argument + ")";
    open_routines.back().value_copies += (type + " " + s->cname + suffix + "; " + copy + "; ").str();
    add_frame_member(s, type + " (*", LineText(")") + suffix, true);
    return true;
}

// -C: a variable of the innermost routine that its nested routines may
// reach: a member of its frame, "type *name" (or the pointer it is).
void Translator::add_frame_member(Symbol* s, std::string_view before, std::string_view after, bool by_address) {
    OpenRoutine& r = open_routines.back();
    r.members.push_back({LineText(before) + s->cname + after + ";", LineText(by_address ? "&" : "") + s->cname});
    s->framed = true;
    s->frame_pointer = by_address;
    s->frame_segment = static_cast<std::int16_t>(r.segment_ends.size());
}

// -C: the first nested routine of a routine declares its frame struct and
// the routine's prototype at file level, before the nested routine's text;
// a later one declares one more segment when variables were declared since.
void Translator::declare_frame(OpenRoutine& parent) {
    std::size_t from = parent.has_frame() ? parent.segment_ends.back() : 0;
    if (parent.has_frame() && from == parent.members.size()) return;
    auto segment = static_cast<std::int16_t>(parent.segment_ends.size());
    std::string text = "struct " + segment_tag(parent.c_name, segment).str() + " {\r\n";
    if (segment > 0) text += "    struct " + segment_tag(parent.c_name, segment - 1).str() + " earlier_;\r\n";
    for (std::size_t i = from; i < parent.members.size(); ++i) text += "    " + parent.members[i].declaration.str() + "\r\n";
    const OpenRoutine* grandparent = open_routine_at(static_cast<std::int16_t>(parent.level - 1));
    if (segment == 0 && grandparent)
        text += "    struct " + segment_tag(grandparent->c_name, parent.link_segment).str() + " *link_;\r\n";
    else if (segment == 0 && parent.members.empty())
        text += "    char unused_;\r\n";  // C has no empty struct
    text += "};\r\n";
    if (segment == 0) text += parent.prototype + "\r\n";
    c_file->write(text);
    object_lines += static_cast<std::int32_t>(parent.members.size() - from) + (segment == 0 ? 4 : 3);
    parent.segment_ends.push_back(parent.members.size());
}

// -C: the frame's initializer in the routine's body, segment by segment:
// {{first segment's members, link_}, second segment's members}.
std::string Translator::frame_initializer(const OpenRoutine& r, std::size_t segment) const {
    std::string text = "{";
    std::size_t from = 0;
    if (segment > 0) {
        text += frame_initializer(r, segment - 1);
        from = r.segment_ends[segment - 1];
    }
    for (std::size_t i = from; i < r.segment_ends[segment]; ++i)
        text += (text.size() > 1 ? ", " : "") + r.members[i].address.str();
    if (segment == 0 && open_routine_at(static_cast<std::int16_t>(r.level - 1)))
        text += text.size() > 1 ? ", link_" : "link_";
    else if (text.size() == 1)
        text += "0";
    return text + "}";
}

// -C: the open routine whose body is at that level, if any.
const Translator::OpenRoutine* Translator::open_routine_at(std::int16_t level) const {
    for (const OpenRoutine& r : open_routines)
        if (r.level == level) return &r;
    return nullptr;
}

// -C: the frame of the routine at that level, as the body being translated
// reaches it: its own frame, or up the chain of links, each of which points
// to the segment of the frame that the routine below it links to.
Translator::FrameLink Translator::link_to_level(std::int16_t level) const {
    const OpenRoutine* own = open_routine_at(out_level);
    if (level == out_level)
        return {"&frame_", static_cast<std::int16_t>(own && own->has_frame() ? own->segment_ends.size() - 1 : 0), level};
    FrameLink link{"link_", static_cast<std::int16_t>(own ? own->link_segment : 0), static_cast<std::int16_t>(out_level - 1)};
    while (link.level > level) {
        const OpenRoutine* r = open_routine_at(link.level);
        link.pointer = frame_member(link, 0, "link_");
        link.segment = static_cast<std::int16_t>(r ? r->link_segment : 0);
        --link.level;
    }
    return link;
}

// -C: a member of a segment through a pointer to a frame: a segment before
// the one pointed to is reached through earlier_, a later one (from the body
// of a FORWARD routine) by converting the pointer, which points to the
// whole frame.
LineText Translator::frame_member(const FrameLink& link, std::int16_t segment, std::string_view member) const {
    if (segment > link.segment) return LineText("(") + segment_pointer(link, segment) + ")->" + member;
    if (segment == link.segment) return link.pointer + "->" + member;
    return LineText(segment_pointer(link, segment).view().substr(1)) + "." + member;
}

// -C: a pointer to a segment of the frame that a link points to.
LineText Translator::segment_pointer(const FrameLink& link, std::int16_t segment) const {
    if (segment == link.segment) return link.pointer;
    const OpenRoutine* r = open_routine_at(link.level);
    if (segment > link.segment)
        return LineText("(struct ") + segment_tag(r ? r->c_name : NameText(), segment) + " *)" + link.pointer;
    // &frame_ gives &frame_.earlier_, link_ gives &link_->earlier_.
    LineText path = link.pointer.front() == '&' ? LineText(link.pointer.view().substr(1)) + "." : link.pointer + "->";
    path += "earlier_";
    for (std::int16_t s = segment + 1; s < link.segment; ++s) path += ".earlier_";
    return LineText("&") + path;
}

// -C: the variable that holds a function's result, and the statement that
// returns it (a string as a copy that outlives the call).
LineText Translator::result_variable() const { return result_variable_of(open_routines.back()); }

// -C: the result variable of an open function from the body being
// translated: its own, or an enclosing function's through the frames.
LineText Translator::result_variable_of(const OpenRoutine& f) const {
    LineText name = LineText(f.c_name) + "_result";
    if (&f == &open_routines.back()) return name;
    return LineText("(*") + frame_member(link_to_level(f.level), 0, name) + ")";
}

LineText Translator::result_return() const {
    if (open_routines.back().result == "char *")
        return LineText("return ") + support::string_result + "(" + result_variable() + ");";
    return LineText("return ") + result_variable() + ";";
}

// -C: a function's result variable, and the frame of a routine with nested
// routines, filled in before its first statement.
void Translator::open_compilable_body() {
    const OpenRoutine& r = open_routines.back();
    if (r.result == "char *") emit(LineText("char ") + result_variable() + "[" + support::strsiz + "]; ");
    else if (r.result != "void") emit(r.result + " " + result_variable() + "; ");
    if (const ObjectType* t = r.constructor ? find_object(r.object_key) : nullptr; t && t->has_table)
        emit(table_installation(*t, {"self", true, t->key}) + "; ");
    if (!r.has_frame()) return;
    std::size_t last = r.segment_ends.size() - 1;
    emit("struct " + segment_tag(r.c_name, static_cast<std::int16_t>(last)).str() + " frame_ = " +
         frame_initializer(r, last) + "; ");
}

// ; declarations BEGIN stmts END  ->  { declarations stmts }
// Returns true after an INLINE body, which has consumed its closing ";".
bool Translator::pbody() {
    scan_token();
    if (token_is("INTERRUPT")) {
        warning("Interrupt handler");
        scan_token();
    }
    if (opt.compilable) {
        // FAR and NEAR choose a call model that C has no use for.
        while (token_is("FAR") || token_is("NEAR")) {
            scan_token();
            if (token_is(";")) scan_token();
        }
        if (token_is("ASSEMBLER")) {
            assembler_body();
            return false;
        }
    }
    if (token_is("FORWARD")) {
        emit(";");
        scan_token();
        if (opt.compilable && open_routines.back().symbol) {
            open_routines.back().symbol->forward = true;
            earlier_headings[open_routines.back().symbol] = open_routines.back().heading;
        }
        return false;
    }
    if (token_is("EXTERNAL")) {
        emit("/* ");
        while (!token_is(";") && !token_past_end) {
            emit_token();
            scan_token();
        }
        if (token_past_end) end_of_input_error("pbody");
        emit(" */ ;");
        return false;
    }
    if (token_is("INLINE")) {
        emit_newline_indent();
        emit_line("{");
        emit("   ");
        pinline();
        emit_line("}");
        return true;
    }
    emit("{ ");
    if (opt.compilable) emit(open_routines.back().value_copies);
    local_declarations();
    if (!token_is("{")) {
        close_body_without_block();
        return false;
    }
    if (opt.compilable) open_compilable_body();
    scan_token();
    statement_list("}");
    if (token_upper.front() == '.') {
        end_of_input_error("pbody");
        emit("} ");
        return false;
    }
    if (opt.compilable && open_routines.back().result != "void") {
        // On a line of its own: after an IF's last branch it must not look guarded.
        if (!at_line_start) emit_newline_indent();
        emit(result_return() + " ");
    }
    emit_token();
    return false;
}

// -C: an ASSEMBLER routine's machine code has no C form: reported, passed
// over up to its END, and the routine left with an empty body.
void Translator::assembler_body() {
    report("Error: ASSEMBLER routine not translated (pbody)");
    while (!token_is("}") && !token_past_end) scan_token();
    emit("{ ");
    open_compilable_body();
    if (open_routines.back().result != "void") emit(result_return() + " ");
    emit("} ");
}

// The routine's own declarations, up to its BEGIN; an END or the end of the
// input where a section is expected ends them too.
void Translator::local_declarations() {
    for (;;) {
        if (token_is(";")) {
            emit_token();
            scan_token();
        }
        if (token_is("{") || token_past_end) return;
        psection();
        if (token_upper.front() == '.') return;
    }
}

// A body whose declarations end without BEGIN: the function is closed.
void Translator::close_body_without_block() {
    if (token_past_end) end_of_input_error("pbody");
    else report("Error: BEGIN expected (pbody)");
    emit("} ");
}

// Opens the next output level on its work file.  The work file is made
// before the level is raised, so that a failure leaves the levels as they
// were.
void Translator::push_output_level() {
    advance_nest_counter();
    if (out_level == max_output_level) fatal_error("Functions nested too deeply");
    int level = out_level + 1;
    if (!work_files[level]) create_work_file(level);
    output_levels[level] = work_files[level].get();
    out_level = static_cast<std::int16_t>(level);
}

// The work file of a level: "p$" and the level in the work directory.
// Another translation may be running in the same directory: a file that
// exists already belongs to it and is never touched, and a variant of the
// name is taken instead.
void Translator::create_work_file(int level) {
    FileNameText name = FileNameText(opt.work_dir) + "p$" + std::to_string(level);
    auto file = std::make_unique<platform::OutputFile>(work_file_buffer);
    FileNameText unique = name;
    for (int n = 1; !file->create_temporary(unique); ++n) {
        // Only a name that is taken is worth a variant.
        if (n > 999 || !platform::file_exists(unique)) {
            token_text = name;
            fatal_error("Can't create tempfile");
        }
        unique = name + "." + std::to_string(n);
    }
    if (platform::largest_free_block() <= work_file_memory_reserve) {
        token_text = unique;
        fatal_error("Out of memory");  // the file goes with its object
    }
    work_files[level] = std::move(file);
}

// Closes the current level: its text goes onto the end of the C file.
void Translator::pop_output_level() {
    if (out_level < 1) return;
    char last = work_files[out_level]->move_contents_to(*c_file);
    // Every line copied ends with a line end, the last one too.
    if (last != '\0' && last != '\n') c_file->write("\r\n");
    output_levels[out_level--] = nullptr;
}

// Removes the work files; they exist only while the run does.
void Translator::discard_work_files() {
    for (auto& file : work_files) file.reset();
}

// AA, AB, ... AZ, BA, ... ZZ, then AAA: every routine body gets a new prefix.
void Translator::advance_nest_counter() {
    for (std::size_t i = nest_counter.size(); i-- > 0;) {
        if (nest_counter[i] != 'Z') {
            ++nest_counter[i];
            return;
        }
        nest_counter[i] = 'A';
    }
    nest_counter = NameText("A") + nest_counter;
}

}  // namespace velt
