// Statements: the dispatch of pstmt and the compound statement.
#include "translator/translator.h"

namespace velt {

// Copies one statement's tokens unchanged: statement translation is not
// built yet.  Nested BEGIN ... END and CASE ... END are copied whole.
void Translator::copy_statement() {
    warning("Statement not translated yet (pstmt)");
    int depth = 0;
    while (!token_past_end) {
        char c = token_upper.front();
        if (depth == 0 && (c == ';' || c == '}')) break;
        if (c == '{' || token_is("CASE")) ++depth;
        if (c == '}') --depth;
        emit_token();
        scan_token();
    }
}

// statement  ->  its C translation
void Translator::pstmt() {
    if (error_recovery) {
        while (token_upper.front() != ';' && !token_past_end) scan_token();
        scan_token();
        error_recovery = false;
        return;
    }
    trace("stmt");
    switch (token_upper.front()) {
    case '.': return;
    case ';':
        emit("; ");
        scan_token();
        return;
    case '{': pblock(); return;
    default: copy_statement();
    }
}

// BEGIN stmt; ... END  ->  { stmt; ... }
void Translator::pblock() {
    trace("block");
    emit("{ ");
    scan_token();
    while (token_upper.front() != '}' && !error_recovery && !token_past_end) {
        pstmt();
        if (token_upper.front() == ';') {
            emit_token();
            scan_token();
        }
    }
    if (token_past_end) end_of_input_error("pblock");
    if (!at_line_start) emit_newline_indent();
    if (token_past_end) {
        emit("} ");
        return;
    }
    emit_token();
    scan_token();
    if (token_upper.front() == ';') scan_token();
}

}  // namespace velt
