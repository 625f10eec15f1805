// The source reader: one character of look-ahead in cur_char, from the main
// file and up to two levels of included files; include markers, line
// counting, the progress display, the escape-key poll and the stack guard.
#include <string>

#include "platform/memory.h"
#include "platform/stack.h"
#include "platform/timer.h"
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
                           std::to_string(current_source().include_line) + ")");
        include_stack[include_level].reset();
        --include_level;
        progress_due = 0;
    }

    SourceFile& source = current_source();
    if (source.ended()) {
        cur_char = '.';
        past_end = true;
        return;
    }
    if (source.line_feed_pending) {
        source.line_feed_pending = false;
        cur_char = '\n';
    } else {
        cur_char = source.file.get();
        source.line_feed_pending = cur_char == '\n' && !source.after_carriage_return;
        if (source.line_feed_pending) cur_char = '\r';
        source.after_carriage_return = cur_char == '\r' && !source.line_feed_pending;
    }
    if (cur_char != '\n') return;

    ++source.include_line;
    ++source_lines;
    std::int32_t now = platform::read_ticks();
    if (now >= progress_due || opt.scan_trace) {
        if (opt.scan_trace) console.write("\n");
        console.write(LineText("\r") + source.include_name + "(" + std::to_string(source.include_line) + ")");
        console.flush();
        progress_due = now + 5;
        check_escape();
    }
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

void Translator::open_include(std::string_view name) {
    if (name.empty()) return;
    ++source_lines;
    ++object_lines;
    ++include_level;
    if (include_level > max_include_level) {
        --include_level;
        fatal_error("Includes nested too deeply");
    }
    auto entry = std::make_unique<SourceFile>();
    entry->include_name = name;
    entry->include_line = 1;
    if (!entry->file.open(name)) {
        --include_level;
        token_text = name;
        warning("Missing include file");
    } else {
        if (!at_line_start) emit_newline();
        emit_line(std::string("/* VELT: include ") + std::string(name) + " */");
        if (platform::largest_free_block() <= include_memory_reserve) {
            --include_level;
            token_text = name;
            fatal_error("Out of memory");
        }
        include_stack[include_level] = std::move(entry);
    }
    console.write(opt.scan_trace ? "\n" : "\r                                        \r");
    progress_due = 0;
}

}  // namespace velt
