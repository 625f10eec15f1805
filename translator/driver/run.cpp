// The main sequence of a translation: banner, command line, files, the
// program from its heading to its main body, and the statistics.
#include <cmath>
#include <cstdio>
#include <new>

#include "platform/conventions.h"
#include "platform/memory.h"
#include "platform/stack.h"
#include "platform/timer.h"
#include "translator/output/support_names.h"
#include "translator/translator.h"

namespace velt {

Translator::Translator(platform::Console& run_console, std::vector<std::string> run_environment,
                       std::string run_data_directory)
    : console(run_console), environment(std::move(run_environment)), data_directory(std::move(run_data_directory)) {}

Translator::~Translator() {
    discard_work_files();
    release_symbols(local_symbols, nullptr);
}

int Translator::run(const std::vector<std::string>& args) {
    try {
        return translate(args);
    } catch (RunStop& stop) {
        console.flush();
        return stop.exit_code;
    } catch (platform::WriteFailure& failure) {
        discard_work_files();
        // The message takes the place of the progress display, as a
        // diagnostic does.
        console.write(opt.scan_trace ? "\n" : "\r");
        console.write_line(LineText("Disk write error: ") + failure.name);
        console.flush();
        return 101;
    } catch (platform::ReadFailure& failure) {
        discard_work_files();
        console.write(opt.scan_trace ? "\n" : "\r");
        console.write_line(LineText("Disk read error: ") + failure.name);
        console.flush();
        return 100;
    } catch (std::bad_alloc&) {
        // Memory ran out before the files were named, or again and again
        // while the run was being finished.
        discard_work_files();
        console.write_line("Fatal: Out of memory");
        console.flush();
        return 88;
    }
}

int Translator::translate(const std::vector<std::string>& args) {
    platform::Request request = platform::conventional_request(args);
    LineText banner = LineText(banner_title) + "      " + version_text;
    if (request == platform::Request::version) {
        console.write_line(banner);
        return 0;
    }
    console.write_line("");
    console.write_line(banner);
    if (request == platform::Request::help) help();
    parse_command_line(args);
    // -C: no C text is cut.
    WideTexts wide_texts(opt.compilable);
    try {
        initialize_run();
        pprogram();
        finish_run();
        // -C: an error means that the C is incomplete; the status says so.
        return opt.compilable && errors_reported ? 1 : 0;
    } catch (FatalStop&) {
    } catch (std::bad_alloc&) {
        // The reserve gives the report and the end of the run room to work.
        memory_reserve.reset();
        report("Fatal: Out of memory");
    }
    // Before the output is open there is nothing to finish.
    if (input_open) finish_after_fatal();
    console.flush();
    return 88;
}

// A fatal error may be raised again while the run is finished (the unit
// symbol file cannot be created), and memory may run out again; each step of
// finish_run changes the state it finishes before it can fail, so the next
// pass goes on from there.  If memory keeps failing, run() ends the run.
void Translator::finish_after_fatal() {
    for (int pass = 0; pass < 3; ++pass) {
        try {
            finish_run();
            return;
        } catch (FatalStop&) {
        } catch (std::bad_alloc&) {
        }
    }
    throw std::bad_alloc();
}

// Each piece is made before the state that refers to it is set, so that
// memory running out at any point leaves a state the fatal error can report
// from (report() and finish_run() look only at what exists).
void Translator::initialize_run() {
    stack_floor = platform::stack_floor(stack_reserve);
    // Never touched: it holds address space, not pages.
    memory_reserve = std::make_unique_for_overwrite<char[]>(memory_reserve_bytes);
    memory_limited = platform::address_space_limited();
    auto main_file = std::make_unique<SourceFile>(read_buffer_bytes);
    main_file->line_base = source_lines() - 1;
    main_file->include_name = input_name;
    if (!main_file->file.open(input_name)) {
        console.write_line(LineText("Can't open input file: ") + input_name);
        throw RunStop{88};
    }
    include_stack[0] = std::move(main_file);
    reading = include_stack[0].get();
    // The C file is written in blocks of this size: few system calls for a
    // large program, little memory for a small one.
    constexpr std::size_t c_file_buffer = 64 * 1024;
    auto output = std::make_unique<platform::OutputFile>(c_file_buffer);
    const FileNameText& c_name = opt.compilable ? c_file_name : output_name;
    if (!output->create(c_name, created_name_case())) {
        console.write_line(LineText("Can't open output file: ") + c_name);
        throw RunStop{88};
    }
    c_file = std::move(output);
    output_levels[0] = c_file.get();
    input_open = true;
    start_ticks = clock.read_ticks();
    create_predefined_symbols();
}

// PROGRAM heading; declarations; BEGIN body END  ->  comment; ...; main() { body }
//   (-C: int main(int argc, char *argv[]) { body return 0; }; a unit's body:
//   static void velt_init_u(void) { body } and its registration)
void Translator::pprogram() {
    emit_newline();
    emit_line("/*");
    emit_line(LineText(" * Generated by ") + banner_title);
    emit_line(LineText(" *     ") + version_text);
    emit_line(" */");
    // -C: the header selects the forms of the compilable translation.
    if (opt.compilable) emit_line("#define VELT_COMPILABLE 1");
    emit_line(LineText("#include \"") + support::header + "\"");
    next_char();
    scan_token();
    if (token_is("PROGRAM") || token_is("UNIT")) {
        translating_unit = token_is("UNIT");
        comment_to_semicolon();
        scan_token();
    }
    if (token_is("MODULE")) {
        opt.mt_plus = true;
        comment_to_semicolon();
        scan_token();
    }
    do {
        if (token_upper.front() == ';') {
            emit_token();
            scan_token();
        }
        if (token_is("MODEND")) return;
        if (token_upper.front() != '{') psection();
    } while (token_upper.front() != '{' && token_upper.front() != '.' && !error_recovery);

    if (token_upper.front() == '{') {
        emit_newline();
        if (opt.compilable && translating_unit) {
            // A unit's initialisation runs before the program, registered
            // with the library when the program starts.
            emit_line(LineText("static void ") + unit_init_name() + "(void)");
        } else if (opt.compilable) {
            emit_line("int main(int argc, char *argv[])");
        } else {
            emit_line("main(int   argc,");
            emit_line("     char  *argv[])");
        }
        emit_token();
        scan_token();
        while (token_upper.front() != '}' && token_upper.front() != '.') {
            pstmt();
            if (token_upper.front() == ';') {
                emit_token();
                scan_token();
            }
        }
        if (token_past_end) end_of_input_error("pprogram");
        if (opt.compilable && !translating_unit) emit_line("return 0;");
        emit_line("}");
        if (opt.compilable && translating_unit)
            emit_line(LineText("__attribute__((constructor)) static void ") + unit_init_name() +
                      "_registered(void) { velt_at_start(" + unit_init_name() + "); }");
    }
    emit_newline();
}

// -C: the function of a unit's initialisation: velt_init_ and the unit's
// file name.
LineText Translator::unit_init_name() const {
    return LineText("velt_init_") + c_file_name.view().substr(0, c_file_name.view().find('.'));
}

// PROGRAM name(files);  ->  /* PROGRAM name(files)  */
void Translator::comment_to_semicolon() {
    emit(" /* ");
    in_c_comment = opt.compilable;
    do {
        emit_token();
        scan_token();
    } while (token_upper.front() != ';' && !token_past_end);
    in_c_comment = false;
    if (token_past_end) end_of_input_error("comment_to_semicolon");
    emit(" */ ");
}

void Translator::finish_run() {
    if (in_interface) pimplementation();
    release_symbols(local_symbols, nullptr);
    while (out_level > 0) pop_output_level();
    emit_newline();
    emit_newline();
    // The global entries go with the translator: the list is released only
    // for its listing (-D), which a second pass after a fatal error must
    // not write again.
    if (opt.dump_user) release_symbols(global_symbols, nullptr);
    discard_work_files();
    c_file->close();
    print_statistics();
}

void Translator::print_statistics() {
    std::int32_t now = clock.read_ticks();
    // A run shorter than one tick counts as one tick, so the rate stays a
    // finite figure.
    double ticks = now - start_ticks;
    double seconds = ticks / 18.2;
    double rate = object_lines / (ticks > 0 ? seconds : 1 / 18.2) * 60;
    if (opt.scan_trace) console.write("\n");
    const SourceFile& source = *include_stack[include_level];
    console.write_line(LineText("\r") + source.include_name + "(" + std::to_string(include_line(source)) + ")");
    char line[160];
    std::snprintf(line, sizeof line, "%d source lines, %d object lines, %.1f seconds, %.0f lines/min.",
                  static_cast<int>(source_lines()), static_cast<int>(object_lines), seconds, std::round(rate));
    console.write_line(line);
    console.flush();
}

void Translator::check_escape() {
    if (!console.key_pressed()) return;
    if (console.read_key() == 27) fatal_error("Aborted by <escape> key");
}

int run_translator(platform::Console& console, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment, const std::string& data_directory) {
    try {
        return platform::run_with_stack(translation_stack_bytes, [&] {
            Translator translator(console, environment, data_directory);
            return translator.run(args);
        });
    } catch (std::bad_alloc&) {
        // No room for the translation's thread, or for the translator itself.
        console.write_line("Fatal: Out of memory");
        console.flush();
        return 88;
    }
}

}  // namespace velt
