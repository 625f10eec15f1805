// Declaration sections, LABEL, USES, and the INTERFACE and IMPLEMENTATION
// parts of a unit.
#include <cctype>

#include "translator/driver/text_utils.h"
#include "translator/translator.h"

namespace velt {

// section  ->  its declarations, each written at once
void Translator::psection() {
    if (error_recovery) {
        while (token_class != tc_keyword && !token_past_end) scan_token();
        error_recovery = false;
    }
    trace("section");
    bool method = opt.compilable && (token_is("CONSTRUCTOR") || token_is("DESTRUCTOR"));
    if (token_is("EXTERNAL") || token_is("OVERLAY") || token_is("PROCEDURE") || token_is("FUNCTION") || method) {
        punit();
    } else if (token_is("INTERFACE")) {
        pinterface();
    } else if (token_is("IMPLEMENTATION")) {
        pimplementation();
    } else if (token_is("USES")) {
        puses();
        if (token_is(";")) scan_token();
    } else if (token_is("UNIT")) {
        comment_to_semicolon();
    } else if (token_is("CONST")) {
        pconst();
    } else if (token_is("TYPE")) {
        ptype();
    } else if (token_is("VAR")) {
        pvar();
    } else if (token_is("LABEL")) {
        plabel();
    } else if (token_upper.front() == '{') {
        pblock();
    } else if (token_upper.front() == '.' || token_upper.front() == '}') {
        token_upper = ".";
    } else {
        syntax_error("Section header expected (psection)");
    }
}

// LABEL 10, done;  ->  nothing
void Translator::plabel() {
    trace("label");
    while (!token_is(";") && !token_past_end) scan_token();
    if (token_past_end) {
        end_of_input_error("plabel");
        return;
    }
    scan_token();
}

// USES a, b;  ->  #include "a.UNH" #include "b.UNH", and their symbols loaded
//   (-C: #include "a.h", spelled as the header is on disk when it is there)
void Translator::puses() {
    trace("uses");
    scan_token();
    used_headers.clear();
    do {
        if (token_past_end) {
            end_of_input_error("puses");
            return;
        }
        if (opt.compilable) {
            used_headers.push_back(unit_header_include(token_text));
            used_units.push_back(token_upper.view().substr(0, NameText::capacity()));
        }
        emit(LineText("#include \"") + (opt.compilable ? LineText(unit_header_include(token_text)) : LineText(token_text) + ".UNH") + "\"");
        emit_newline_indent();
        read_unit_symbols(FileNameText(token_text) + ".UNS", global_symbols);
        unit_mark = global_symbols.head();
        scan_token();
        if (token_is(",")) scan_token();
    } while (!token_is(";") && !error_recovery);
}

// The header of a unit under -C: its name in lower case with ".h", or the
// spelling of a header of that name that is on disk (a user's unit).
FileNameText Translator::unit_header_include(std::string_view unit) const {
    FileNameText name = FileNameText(unit) + ".h";
    downcase_string(name);
    if (!platform::file_exists(name)) return name;
    std::string on_disk = platform::native_path(name);
    return std::string_view(on_disk).substr(on_disk.rfind('/') + 1);
}

// INTERFACE  ->  the extern block in the C file; the declarations go to the unit header
void Translator::pinterface() {
    trace("interface");
    // The unit header is the level just above the C file: an INTERFACE inside
    // a routine body or inside an open interface has no place to go.
    if (out_level > 0) {
        warning("INTERFACE inside a routine or an interface (pinterface)");
        scan_token();
        return;
    }
    scan_token();
    used_headers.clear();
    if (token_is("USES")) puses();
    // The header is made before the interface counts as open, so that a
    // failure leaves no open interface without its header.
    FileNameText header_name = opt.compilable ? unit_header_name : FileNameText(output_base) + ".UNH";
    if (is_include_being_read(header_name)) {
        token_text = header_name;
        fatal_error("Can't create unit header file");
    }
    auto header = std::make_unique<platform::OutputFile>(2000);
    if (!header->create(header_name, created_name_case())) throw platform::WriteFailure{header_name.str()};
    in_interface = true;
    unit_mark = global_symbols.head();
    emit_newline();
    emit_line("#define extern /* globals defined here */");
    emit_line(LineText("#include \"") + header_name + "\"");
    emit_line("#undef extern");
    unit_header = std::move(header);
    output_levels[++out_level] = unit_header.get();
    emit_newline();
    emit_line(LineText("/* Unit header for: ") + (opt.compilable ? c_file_name : output_name) + " -- Made by " +
              banner_title + " */");
    if (opt.compilable) open_header_guard();
    if (token_is(";")) scan_token();
}

// -C: the unit header is read once however often it is included, and it
// includes the headers of the units its interface uses, whose types and
// constants its declarations name.
void Translator::open_header_guard() {
    LineText guard = "VELT_UNIT_";
    for (char c : unit_header_name.view()) guard += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    upcase_string(guard);
    emit_line(LineText("#ifndef ") + guard);
    emit_line(LineText("#define ") + guard);
    for (const FileNameText& used : used_headers) emit_line(LineText("#include \"") + used + "\"");
}

// IMPLEMENTATION  ->  the unit header closed, the unit symbol file written
void Translator::pimplementation() {
    trace("implementation");
    if (!in_interface) {
        warning("IMPLEMENTATION without INTERFACE (pimplementation)");
        scan_token();
        return;
    }
    // The interface is closed before anything that can fail, so that a
    // second pass of the end of the run does not close it again.
    if (opt.compilable) emit_line("#endif");
    in_interface = false;
    output_levels[out_level--] = nullptr;
    std::unique_ptr<platform::OutputFile> header = std::move(unit_header);
    header->close();
    write_unit_symbols(FileNameText(output_base) + ".UNS", global_symbols.head(), unit_mark);
    scan_token();
}

}  // namespace velt
