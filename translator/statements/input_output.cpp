// READ, READLN, WRITE, WRITELN and STR as formatted calls; NEW, writes to
// the port and memory arrays, and INLINE machine code.
#include <vector>

#include "translator/driver/text_utils.h"
#include "translator/output/support_names.h"
#include "translator/translator.h"

namespace velt {

namespace {

constexpr std::size_t max_arguments = 16;

bool is_literal_text(std::string_view text) {
    return !text.empty() && (text.front() == '"' || text.front() == '\'');
}

}  // namespace

// A formatted call being built: its prefix up to the format, the format
// without its quotes, and the arguments.
struct Translator::FormattedCall {
    WordText prefix;
    LineText format;
    std::vector<TokenText> arguments;
    // -C: the format and arguments of each WRITE argument, so that the
    // call is not cut at 255 characters and a value with a call in it can
    // be written in Pascal's left-to-right order.
    struct Piece {
        std::string format;
        std::vector<TokenText> arguments;
        bool calls = false;
    };
    std::vector<Piece> pieces;
};

// Adds an argument, stopping the run when there are too many (-C takes any number).
void Translator::store_argument(FormattedCall& call, const TokenText& argument, std::string_view production) {
    if (call.arguments.size() == max_arguments && !opt.compilable)
        fatal_error(LineText("Too many params (") + production + ")");
    call.arguments.push_back(argument);
}

// The [ADDR(routine)] redirection of Pascal/MT+ input and output.
void Translator::redirection(FormattedCall& call, std::string_view routine_call, std::string_view empty_call) {
    if (token_upper.front() != '[') return;
    scan_token();
    if (token_is("]")) {
        call.prefix = WordText(empty_call) + "(";
    } else {
        scan_token();
        scan_token();
        call.prefix = WordText(routine_call) + "(" + take_token() + ",";
        scan_token();
    }
    scan_token();
    if (token_is(",")) scan_token();
}

// READ(f, a, s)  ->  fscanv(f,"%d%s",&a,s);
//   (-C: velt_read(&f,"%d%s",VELT_REF(a),VELT_REF(s)); without f, &input)
void Translator::pread() {
    trace("read");
    layout_suspended = true;
    bool line = token_is("READLN");
    FormattedCall call{WordText(opt.compilable ? "velt_read(&input," : "scanv("), {}, {}, {}};
    scan_token();
    if (!token_is("(")) {
        if (line) emit(opt.compilable ? "velt_read(&input,\"\\n\")" : "scanf(\"\\n\")");
        end_formatted_statement();
        return;
    }
    scan_token();
    redirection(call, support::fiscanf, "scanf");
    // At the end of the input pexpr reports the missing argument, which ends
    // this loop and the ones of pwrite and pport.
    while (!token_is(")") && !error_recovery) {
        TokenText argument = pexpr();
        char letter = type_letter();
        if (call.arguments.empty() && letter == '@') {
            call.prefix = opt.compilable ? WordText(support::velt_read) + "(&" + argument + ","
                                         : WordText(support::fscanv) + "(" + argument + ",";
        } else if (opt.compilable) {
            store_argument(call, TokenText(support::velt_ref) + "(" + argument + ")", "pread");
            call.format.append("%", letter);
        } else {
            if (letter != 's') {
                if (argument.front() == '*') argument = argument.view().substr(1);
                else argument = TokenText("&") + argument;
            }
            store_argument(call, argument, "pread");
            call.format.append("%", letter);
        }
        if (token_is(",")) scan_token();
    }
    scan_token();
    if (call.format == "%s") call.format = "#";
    if (line) call.format += "\\n";
    if (call.prefix.front() == 's') call.prefix = WordText("f") + call.prefix + "stdin,";
    emit_formatted_call(call);
    end_formatted_statement();
}

// WRITE(f, 'x = ', a:5)  ->  fprintf(f,"x = %5d",a);  STR(i, s)  ->  sbld(s,"%d",i);
//   (-C: velt_write(&f,"x = %5d",(int)(a)); without f, &output; booleans %b)
void Translator::pwrite(int kind) {
    trace("write");
    layout_suspended = true;
    WordText write_call = opt.compilable ? WordText(support::velt_write) + "(&output," : WordText("printf(");
    FormattedCall call{kind == 2 ? WordText("sbld(") : write_call, {}, {}, {}};
    bool pieces = opt.compilable && kind != 2;
    scan_token();
    if (!token_is("(")) {
        if (kind == 1) emit(write_call + "\"\\n\")");
        end_formatted_statement();
        return;
    }
    scan_token();
    redirection(call, support::iprintf, support::printf);
    while (!token_is(")") && !error_recovery) {
        TokenText argument = pexpr();
        char letter = type_letter();
        if (call.arguments.empty() && letter == '@') {
            call.prefix = opt.compilable ? WordText(support::velt_write) + "(&" + argument + ","
                                         : WordText(support::fprintf) + "(" + argument + ",";
        } else {
            store_argument(call, argument, "pwrite");
            WordText conversion = letter == 'D' ? "ld" : letter == 'b' && !opt.compilable ? "d" : WordText(std::string_view(&letter, 1));
            if (token_is(":")) {
                call.format += "%";
                scan_token();
                pwrite_width(call, pexpr());
                if (token_is(":")) {
                    call.format += ".";
                    scan_token();
                    pwrite_width(call, pexpr());
                    conversion = "f";
                }
                call.format += conversion;
            } else if (is_literal_text(argument)) {
                call.format += literal_chars(argument, true);
                call.arguments.pop_back();
                conversion.clear();
            } else {
                call.format.append("%", conversion);
            }
            if (opt.compilable && !conversion.empty()) call.arguments.back() = typed_argument(argument, conversion);
            if (pieces) add_write_piece(call, argument.view().find('(') != std::string_view::npos);
        }
        if (token_is(",")) scan_token();
    }
    scan_token();
    if (kind == 1) call.format += "\\n";
    if (pieces) add_write_piece(call, false);
    if (kind == 2 && !call.arguments.empty()) {
        call.prefix.append(call.arguments.back(), ",");
        call.arguments.pop_back();
        call.format.truncate(call.format.size() >= 2 ? call.format.size() - 2 : 0);
    }
    emit_formatted_call(call);
    end_formatted_statement();
}

// -C: a value of WRITE or STR in the C type its conversion reads; a record
// on a typed file as its size and address.
TokenText Translator::typed_argument(const TokenText& value, std::string_view conversion) const {
    static constexpr struct {
        std::string_view conversion, cast;
    } casts[] = {{"d", "(int)("}, {"b", "(int)("}, {"ld", "(long)("}, {"f", "(double)("}};
    for (const auto& c : casts)
        if (c.conversion == conversion) return TokenText(c.cast) + value + ")";
    if (conversion == "?") return TokenText(support::velt_ref) + "(" + value + ")";
    return value;
}

// A width or precision: digits go into the format; anything else becomes a
// "*" argument placed before the value it formats.
void Translator::pwrite_width(FormattedCall& call, const LineText& width) {
    if (is_numeric_text(width)) {
        call.format += width;
        return;
    }
    call.format += "*";
    TokenText value = call.arguments.back();
    call.arguments.back() = opt.compilable ? typed_argument(width, "d") : TokenText(width);
    store_argument(call, value, "pwrite.form");
}

// -C: the format and arguments gathered so far become a piece of the WRITE;
// text without values joins the piece before it.
void Translator::add_write_piece(FormattedCall& call, bool calls) {
    if (call.arguments.empty() && !call.pieces.empty()) call.pieces.back().format += call.format.view();
    else if (!call.format.empty() || !call.arguments.empty()) call.pieces.push_back({call.format.str(), call.arguments, calls});
    call.format.clear();
    call.arguments.clear();
}

// -C: one call for the whole WRITE, or, when a value has a call in it and
// there is more than one, one call per value joined by the comma operator,
// which keeps Pascal's left-to-right order.
void Translator::emit_write_pieces(const FormattedCall& call) {
    bool calls = false;
    for (const auto& piece : call.pieces) calls = calls || piece.calls;
    std::string text;
    if (!calls || call.pieces.size() < 2) {
        text.append(call.prefix.view()).append("\"");
        for (const auto& piece : call.pieces) text += piece.format;
        text += "\"";
        for (const auto& piece : call.pieces)
            for (const auto& argument : piece.arguments) text.append(",").append(argument.view());
        emit(text + ")");
        return;
    }
    for (std::size_t i = 0; i < call.pieces.size(); ++i) {
        text += i == 0 ? "(" : ", ";
        text.append(call.prefix.view()).append("\"").append(call.pieces[i].format).append("\"");
        for (const auto& argument : call.pieces[i].arguments) text.append(",").append(argument.view());
        text += ")";
    }
    emit(text + ")");
}

void Translator::emit_formatted_call(const FormattedCall& call) {
    if (!call.pieces.empty()) {
        emit_write_pieces(call);
        return;
    }
    LineText text = LineText(call.prefix) + "\"" + call.format + "\"";
    emit(text);
    for (const auto& argument : call.arguments) {
        emit(",");
        emit(argument);
    }
    emit(")");
}

// The call always ends with a semicolon, before END on a line of its own.
void Translator::end_formatted_statement() {
    layout_suspended = false;
    if (token_is(";")) {
        emit_token();
        scan_token();
    } else {
        emit("; ");
        emit_newline_indent();
    }
}

// NEW(p)  ->  p = malloc(sizeof(*p));   (-C: p = velt_new(sizeof(*p));, and
//   NEW(p, Init(a))  ->  p = velt_new(sizeof(*p)); T_Init(p,a);)
void Translator::pnew() {
    trace("new");
    scan_token();
    scan_token();
    LineText variable = plvalue();
    std::string_view allocate = opt.compilable ? support::velt_new : support::malloc;
    emit(variable + " = " + allocate + "(" + support::sizeof_ + "(*" + variable + "));");
    if (opt.compilable && token_is(",")) {
        // -C: NEW(p, Init(a)) runs the constructor on the new object.
        scan_token();
        emit(LineText(" ") + member_call(variable) + ";");
    }
    scan_token();
    if (token_is(";")) scan_token();
}

// MEM[s:o] := v  ->  pokeb(s,o,v);  PORT[p] := v  ->  outportb(p,v);
void Translator::pport(std::string_view routine) {
    trace("port");
    LineText call = LineText(routine) + "(";
    scan_token();
    scan_token();
    do {
        call += pexpr();
        if (token_is(":")) {
            scan_token();
            call += ",";
        }
    } while (!token_is("]") && !error_recovery);
    scan_token();
    if (token_is(":=")) {
        scan_token();
        call.append(",", pexpr());
    }
    emit(call + ");");
    if (token_is(";")) scan_token();
}

// INLINE($CD/>$21)  ->  asm DB 0xCD; asm DW 0x21;
void Translator::pinline() {
    trace("inline");
    scan_token();
    layout_suspended = true;
    scan_token();
    while (!token_is(")") && !error_recovery) {
        if (token_is("/")) scan_token();
        bool word = token_is(">");
        if (word) scan_token();
        if (token_past_end) break;
        if (!word) word = static_cast<std::uint16_t>(c_numeric_value(token_text)) > 255;
        emit_newline();
        emit(LineText(word ? "      asm DW " : "      asm DB ") + token_text + "; ");
        scan_token();
    }
    if (token_past_end) end_of_input_error("pinline");
    layout_suspended = false;
    scan_token();
    if (token_is(";")) scan_token();
}

}  // namespace velt
