// The symbol listing of -D and -DP, written into the output as a comment
// block whenever a symbol list is released.
#include <cstdio>

#include "translator/driver/text_utils.h"
#include "translator/translator.h"

namespace velt {

namespace {

constexpr std::string_view column_header = " *    Class        Type        Base   Limit Pars  Pvar   Identifier";
constexpr std::string_view column_rule = " *   ------------ ------------ ----- ------ ---- ------ --------------";

}  // namespace

// Follows the next links from newest to oldest and stops before mark; a null mark lists
// everything. release_symbols calls this before it pops, while the entries are still whole.
void Translator::dump_symbols(const Symbol* first, const Symbol* mark) {
    if (!opt.dump_user || !first || first == mark) return;
    emit_line("/* User symbols:");
    emit_line(column_header);
    emit_line(column_rule);
    for (const Symbol* e = first; e && e != mark; e = e->next) {
        // The marker is entered after the built-in and unit symbols, so a newest-first walk meets
        // it before them. The test is on cname because name is upper-cased as a key.
        if (e->cname == "<predef>") {
            // Leaves only the loop, so the comment block is still closed below.
            if (!opt.dump_predef) break;
            emit_line(" *");
            emit_line(" * Predefined symbols:");
            emit_line(column_header);
            emit_line(column_rule);
            continue;
        }
        // The widths are minimums, yet 16-bit values such as -32768 and 65535 give at most 30
        // characters.
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "%5d %6u %4d %6u   ", e->base, static_cast<unsigned>(e->limit), e->pars,
                      static_cast<unsigned>(e->varmask));
        LineText line = " *    ";
        line += pad_right(class_name(e->symclass), 13);
        line += pad_right(c_type_name(e->symtype), 12);
        line += numbers;
        line += e->cname;
        emit(line);
        emit_newline();
    }
    emit_line(" */");
    emit_newline();
}

}  // namespace velt
