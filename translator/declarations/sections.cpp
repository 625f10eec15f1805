// Declaration sections.  Until declarations translate, each section is
// reported and skipped, so that the program's main body is still reached.
#include "translator/translator.h"

namespace velt {

// Skips a section's tokens up to the next keyword outside records.
void Translator::skip_section() {
    warning("Section not translated yet (psection)");
    scan_token();
    int records = 0;
    while (!token_past_end && (records > 0 || token_class != tc_keyword || token_is("CASE"))) {
        if (token_is("RECORD")) ++records;
        if (token_upper.front() == '}') --records;
        scan_token();
    }
}

// Skips BEGIN ... END with everything nested in it.
void Translator::skip_block() {
    int depth = 0;
    do {
        char c = token_upper.front();
        if (c == '{' || token_is("CASE") || token_is("ASM")) ++depth;
        if (c == '}') --depth;
        scan_token();
    } while (depth > 0 && !token_past_end);
}

// PROCEDURE heading; declarations BEGIN body END;  ->  skipped
void Translator::skip_routine() {
    warning("Routine not translated yet (punit)");
    while (token_upper.front() != ';' && !token_past_end) scan_token();
    scan_token();
    if (token_is("FORWARD") || token_is("EXTERNAL") || token_is("INLINE") || in_interface) {
        while (token_upper.front() != ';' && !token_past_end && !in_interface) scan_token();
        return;
    }
    while (token_upper.front() != '{' && !token_past_end && !error_recovery) psection();
    if (token_upper.front() == '{') skip_block();
}

// section  ->  its declarations
void Translator::psection() {
    if (error_recovery) {
        while (token_class != tc_keyword && !token_past_end) scan_token();
        error_recovery = false;
    }
    trace("section");
    if (token_is("EXTERNAL") || token_is("OVERLAY") || token_is("PROCEDURE") || token_is("FUNCTION")) {
        skip_routine();
    } else if (token_is("INTERFACE") || token_is("IMPLEMENTATION")) {
        in_interface = token_is("INTERFACE");
        scan_token();
    } else if (token_is("UNIT")) {
        comment_to_semicolon();
    } else if (token_is("USES") || token_is("CONST") || token_is("TYPE") || token_is("VAR") ||
               token_is("LABEL")) {
        skip_section();
    } else if (token_upper.front() == '{') {
        pblock();
    } else if (token_upper.front() == '.' || token_upper.front() == '}') {
        token_upper = ".";
    } else {
        syntax_error("Section header expected (psection)");
    }
}

}  // namespace velt
