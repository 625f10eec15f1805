// The source reader: one character of look-ahead in cur_char, from the main
// file and up to two levels of included files; include markers, line
// counting, the progress display, the escape-key poll and the stack guard.
#include <string>

#include "platform/memory.h"
#include "platform/stack.h"
#include "translator/scanner/char_classes.h"
#include "translator/translator.h"

namespace velt {

namespace {

// An include file needs its buffer and a reserve.
constexpr std::size_t include_memory_reserve = 2300;

}  // namespace


void Translator::next_char_carefully() {
    while (include_level > 0 && current_source().ended()) {
        if (!at_line_start) emit_newline();
        emit_line(LineText("/* VELT: end of ") + current_source().include_name + " */");
        if (opt.scan_trace) console.write("\n");
        console.write_line(LineText("\r") + current_source().include_name + "(" +
                           std::to_string(include_line(current_source())) + ")");
        std::int32_t includer_line = current_source().includer_line;
        include_stack[include_level].reset();
        --include_level;
        reading = include_stack[include_level].get();
        reading->line_base = source_lines() - includer_line;
        refresh_progress_now();
    }

    SourceFile& source = current_source();
    if (source.ended()) {
        cur_char = '.';
        past_end = true;
        return;
    }
    bool line_feed = source.file.peek() == '\n';
    if (line_feed && source.file.previous() != '\r' && !source.carriage_return_supplied) {
        source.carriage_return_supplied = true;
        cur_char = '\r';
        return;
    }
    if (line_feed) {
        take_line_feed();
        return;
    }
    cur_char = source.file.get();
}

// The display is refreshed at most every five ticks (about 0.27 s).
void Translator::show_progress() {
    bool forced = progress_due == 0 || opt.scan_trace;
    std::int32_t now = clock.read_ticks();
    bool refresh = now >= progress_due || forced;
    if (refresh) {
        SourceFile& source = current_source();
        if (opt.scan_trace) console.write("\n");
        console.write(LineText("\r") + source.include_name + "(" + std::to_string(include_line(source)) + ")");
        console.flush();
        progress_due = now + 5;
    }
    bool at_next_line = progress_due == 0 || opt.scan_trace;
    look_at_line(at_next_line ? source_lines() + 1 : (source_lines() / 32 + 1) * 32);
    if (refresh) check_escape();
}

char Translator::take_char() {
    char c = cur_char;
    next_char();
    return c;
}

BoundedText<40> Translator::replace_char(std::string_view replacement) {
    next_char();
    return replacement;
}

// The entry is made and opened before the level is raised, so that memory
// running out leaves the include stack as it was.
void Translator::open_include(std::string_view name) {
    if (name.empty()) return;
    // A line is counted for the include, but not as the includer's.  The
    // display is looked at once the include is open; a fatal error may
    // come first, and then it is looked at the next line if it was due at
    // this one.
    if (count_line()) look_at_line(source_lines() + 1);
    ++reading->line_base;
    ++object_lines;
    if (include_level == max_include_level) fatal_error("Includes nested too deeply");
    auto entry = std::make_unique<SourceFile>(read_buffer_bytes);
    entry->include_name = name;
    entry->line_base = source_lines() - 1;
    entry->includer_line = include_line(*reading);
    if (!entry->file.open(name)) {
        token_text = name;
        // -C: the included text is missing from the C.
        if (opt.compilable) report("Error: Missing include file");
        else warning("Missing include file");
    } else {
        // A file this run writes would be read while it grows.
        if (is_output_of_run(name)) {
            token_text = name;
            fatal_error("Include file is an output file");
        }
        if (!at_line_start) emit_newline();
        emit_line(std::string("/* VELT: include ") + std::string(name) + " */");
        if (platform::largest_free_block() <= include_memory_reserve) {
            token_text = name;
            fatal_error("Out of memory");
        }
        include_stack[++include_level] = std::move(entry);
        reading = include_stack[include_level].get();
    }
    console.write(opt.scan_trace ? "\n" : "\r                                        \r");
    refresh_progress_now();
}

// The C file and the unit header, while it is written.
bool Translator::is_output_of_run(std::string_view name) const {
    return platform::same_file(name, c_file->name()) || (unit_header && platform::same_file(name, unit_header->name()));
}

// An include file being read, which a file the run is about to write must
// not replace.
bool Translator::is_include_being_read(std::string_view name) const {
    for (int level = 1; level <= include_level; ++level) {
        if (platform::same_file(name, include_stack[level]->include_name)) return true;
    }
    return false;
}

}  // namespace velt
