// The token scanner: classified tokens in C form, one token ahead.
#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "translator/driver/text_utils.h"
#include "translator/scanner/char_classes.h"
#include "translator/scanner/reserved_words.h"
#include "translator/translator.h"

namespace velt {

namespace {

// Capitals for the characters of an identifier (letters, digits, "_", "@",
// and the "^" of a pointer type), eight at a time: of these only the small
// letters have both the 0x40 and the 0x20 bit, and lose the 0x20.  Cheaper
// than upcase_word, which must keep every other byte as it is.
constexpr std::uint64_t upcase_identifier_word(std::uint64_t word) {
    return word ^ (word & word >> 1 & 0x2020202020202020ull);
}

// upcase_short_identifier for an identifier longer than one word.
[[gnu::noinline]] std::uint64_t upcase_long_identifier(const TokenText& text, TokenText& upper) {
    static_assert(TokenText::capacity() % 8 == 0, "whole words");
    const char* in = text.data();
    char* out = upper.data();
    // (Under -C a token may be longer than its capacity; its upper-case form
    // keeps that many characters, its key fewer.)
    std::size_t size = text.size() < TokenText::capacity() ? text.size() : TokenText::capacity();
    std::size_t key = size < NameText::capacity() ? size : NameText::capacity();
    std::uint64_t h = key;
    if (size <= 16) {  // (nearly every one: two words, the second one's bytes cut to the key)
        std::uint64_t first, second;
        std::memcpy(&first, in, 8);
        std::memcpy(&second, in + 8, 8);
        first = upcase_identifier_word(first);
        second = upcase_identifier_word(second);
        std::memcpy(out, &first, 8);
        std::memcpy(out + 8, &second, 8);
        upper.set_size(size);
        return SymbolIndex::finish(SymbolIndex::mix(SymbolIndex::mix(h, first), SymbolIndex::first_bytes(second, size - 8)));
    }
    for (std::size_t i = 0; i < size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        word = upcase_identifier_word(word);
        std::memcpy(out + i, &word, 8);
        if (i >= key) continue;
        std::uint64_t used = key - i >= 8 ? word : SymbolIndex::first_bytes(word, key - i);
        h = SymbolIndex::mix(h, used);
    }
    upper.set_size(size);
    return SymbolIndex::finish(h);
}

// upper becomes the identifier of at most one word in capitals, and its
// key's hash (SymbolIndex::hash) is made in the same pass.
std::uint64_t upcase_short_identifier(const TokenText& text, TokenText& upper) {
    std::size_t size = text.size();
    if (size == 0) __builtin_unreachable();  // (an identifier has a letter: its upper form needs no end mark)
    std::uint64_t word;
    std::memcpy(&word, text.data(), 8);
    word = upcase_identifier_word(word);
    std::memcpy(upper.data(), &word, 8);
    upper.set_size(size);
    std::uint64_t used = SymbolIndex::first_bytes(word, size);
    return SymbolIndex::finish(SymbolIndex::mix(size, used));
}

// The keywords of more than eight characters (reserved_slot tells the
// shorter ones).
Word classify_long_word(std::string_view upper) {
    switch (upper.size()) {
    case 9:
        if (upper == "PROCEDURE" || upper == "INTERFACE") return Word::keyword;
        break;
    case 10:
        if (upper == "DESTRUCTOR") return Word::method;
        break;
    case 11:
        if (upper == "CONSTRUCTOR") return Word::method;
        break;
    case 14:
        if (upper == "IMPLEMENTATION") return Word::keyword;
        break;
    }
    return Word::other;
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool starts_joined_literal(char c) { return c == '\'' || c == '^' || c == '#'; }

}  // namespace

// The usual token, with one blank or none before it, is read in place, and
// every way that calls out of here ends in that call (the line end and
// layout before a token, a longer token, a line feed after one, a comment
// are all read out of line and end the token there): so scan_token needs no
// stack frame and saves no register.  One compare sends the rest, and the
// stack guard's case, the careful way.
void Translator::scan_token() {
    if (platform::stack_position() < careful_token_floor) {
        scan_token_carefully();
        return;
    }
    scan_token_from_blanks<false>();
}

// The first token of a run, every token under -B and -C (whose ends do
// more: they are traced, or mark the line), and every token once the stack
// runs low.  The first one decides what the options ask for.
void Translator::scan_token_carefully() {
    if (platform::stack_position() < stack_floor) fatal_error("Out of stack space");
    bool extras = opt.scan_trace || opt.compilable;
    careful_token_floor = extras ? std::numeric_limits<std::uintptr_t>::max() : stack_floor;
    if (extras) scan_token_from_blanks<true>();
    else scan_token();  // (now the usual way)
}

template <bool extras>
void Translator::scan_token_from_blanks() {
    if (!skip_blank_at_once()) {
        scan_token_after_layout<extras>();
        return;
    }
    scan_token_here<extras>();
}

template <bool extras>
void Translator::scan_token_after_layout() {
    skip_line_end_or_layout();
    scan_token_here<extras>();
}

// The rest of scan_token, from the token's first character.
template <bool extras>
void Translator::scan_token_here() {
    char c = cur_char;
    if (has_class(c, cc_ident_start)) {
        std::size_t n;
        if (!scan_short_ident(n)) {
            scan_other_ident_token<extras>(n);
            return;
        }
        if (!next_char_at_once()) {
            end_token_after_line_feed<extras>();
            return;
        }
        end_token<extras>(ReadToken::identifier);
        return;
    }
    token_text = std::string_view(&cur_char, 1);
    if (!has_class(c, cc_single)) {
        scan_longer_token_to_end<extras>(c);
        return;
    }
    token_class = tc_special;
    token_upper = std::string_view(&cur_char, 1);
    if (!next_char_at_once()) {
        end_token_after_line_feed<extras>();
        return;
    }
    end_token<extras>(ReadToken::one_char);
}

template <bool extras>
void Translator::scan_other_ident_token(std::size_t n) {
    scan_other_ident(n);
    end_token<extras>(ReadToken::identifier);
}

template <bool extras>
void Translator::end_token_after_line_feed() {
    next_char_carefully();
    end_token<extras>(ReadToken::any);
}

// Only a longer token may look at the class of the token before it
// (scan_caret, after a comment or in a joined literal too): so only here is
// it kept, before token_class changes (nothing between tokens changes it).
template <bool extras>
void Translator::scan_longer_token_to_end(char c) {
    prev_class = token_class;
    token_class = tc_special;
    scan_longer_token(c);
    if (token_class == tc_comment) {
        scan_token_after_comment<extras>();
        return;
    }
    end_token<extras>(ReadToken::any);
}

template <bool extras>
void Translator::scan_token_after_comment() {
    do {
        scan_raw_token();
    } while (token_class == tc_comment);
    end_token<extras>(ReadToken::any);
}

// The token read whole, of the kind read.
template <bool extras>
[[gnu::always_inline]] inline void Translator::end_token(ReadToken read) {
    if (extras) {
        token_on_line = true;
        if (opt.scan_trace) {
            trace_token();  // (which ends it, so that the call is this way's last)
            return;
        }
    }
    identify_token(read);
}

// -B: every token is shown as it is read.
void Translator::trace_token() {
    console.write(" {");
    console.write(token_text);
    console.write("}");
    identify_token(ReadToken::any);
}

// An identifier's upper-case text, keyword class and symbol; another token's
// upper-case text is its text (a token of one character has it already).
[[gnu::always_inline]] inline void Translator::identify_token(ReadToken read) {
    if (read == ReadToken::identifier || (read == ReadToken::any && token_class == tc_ident)) {
        identify_word();
        return;
    }
    token_symbol = nullptr;  // (identify_word sets an identifier's)
    if (read == ReadToken::any) token_upper = token_text;
}

// token_upper holds the identifier in capitals, of the key hash given, a
// word of the kind given; a reserved word that no symbol was ever named
// after is not looked up.
[[gnu::always_inline]] inline void Translator::identify_key(std::uint64_t hash, Word word, bool may_be_name) {
    if (word == Word::begin || word == Word::end) {
        token_upper = word == Word::begin ? "{" : "}";
        token_text = token_upper;
        token_class = tc_keyword;
    } else if (word == Word::keyword || (word == Word::method && opt.compilable)) {
        token_class = tc_keyword;
    }
    // An identifier's upper-case text is its key, once cut to 40.
    token_symbol = may_be_name ? lookup_key(token_upper.view().substr(0, NameText::capacity()), hash) : nullptr;
    if (opt.compilable && !token_symbol && cur_char == '.') skip_unit_qualifier();
}

// The identifier just scanned: its upper-case text, whether it is a keyword,
// and its symbol.  Out of scan_token, so that the registers it needs are
// saved for identifiers only, not for every token.  Nearly every identifier
// is of one word, which needs no call on the way, and so no saved register:
// a longer one is told out of line.
void Translator::identify_word() {
    if (token_text.size() > 8) {
        identify_long_word();
        return;
    }
    std::uint64_t hash = upcase_short_identifier(token_text, token_upper);
    const reserved::Slot& slot = reserved_slot(hash);
    if (slot.hash != hash) {
        identify_key(hash, Word::other, true);
        return;
    }
    bool named = ((local_symbols.reserved_named() | global_symbols.reserved_named()) >> slot.number & 1) != 0;
    identify_key(hash, slot.kind, named);
}

void Translator::identify_long_word() {
    std::uint64_t hash = upcase_long_identifier(token_text, token_upper);
    identify_key(hash, classify_long_word(token_upper), true);
}

// -C: Unit.Ident, a used unit's name and a dot before one of its
// identifiers, reads as Ident (the unit's symbols are already global).
void Translator::skip_unit_qualifier() {
    std::string_view name = token_upper.view().substr(0, NameText::capacity());
    bool used = name == "SYSTEM";
    for (const NameText& unit : used_units) used = used || unit.view() == name;
    if (!used) return;
    scan_token();  // the dot
    scan_token();  // the unit's identifier
}

TokenText Translator::take_token() {
    TokenText taken = token_text;
    scan_token();
    return taken;
}

// Every production that recurses reads a token first, so the stack guard
// is here (and in scan_token).  Identifiers and tokens of one character are
// nearly all tokens: the rest is told out of the way.
void Translator::scan_raw_token() {
    if (platform::stack_position() < stack_floor) fatal_error("Out of stack space");
    skip_blanks();
    char c = cur_char;
    if (has_class(c, cc_ident_start)) {
        scan_ident();
        return;
    }
    token_class = tc_special;
    token_text = std::string_view(&cur_char, 1);
    if (has_class(c, cc_single)) {
        next_char();
        return;
    }
    scan_longer_token(c);
}

// A token read inside another one (after a "#" line, a literal joined to
// one before it): out of line, so that the rare case does not make its
// caller save more registers.
void Translator::scan_inner_raw_token() { scan_raw_token(); }

// The second character of "<>", "<=", ">=" or ":=" (the most common of
// them), taken with the reader in place; token_text holds the first.
void Translator::take_second_char() {
    token_text.data()[1] = cur_char;
    token_text.set_size(2);
    next_char();
}

// A token that begins with c, which may begin a longer one; token_text
// holds c.
void Translator::scan_longer_token(char c) {
    if (is_digit(c)) {
        // Most numbers are of one digit: whole once the character after it
        // (in the read buffer, not the line feed that may stand after the
        // buffer's end) continues no number.
        char after = reading->file.peek();
        if (!has_class(after, cc_number) && after != '.' && after != '\n') {
            token_class = tc_number;
            next_char();
        } else {
            scan_number();
        }
    } else if (c == '$') {
        scan_number();
    } else if (c == '\'') {
        scan_string();
    } else if (c == '^') {
        scan_caret();
    } else if (c == '#') {
        scan_number();
        if (token_class == tc_special) scan_inner_raw_token();  // a "#" line was copied
    } else if (c == '<') {
        next_char();
        if (cur_char == '>' || cur_char == '=') take_second_char();
    } else if (c == '>' || c == ':') {
        next_char();
        if (cur_char == '=') take_second_char();
    } else if (c == '.') {
        // The input's end reads as "." for ever after (past_end stays set),
        // so only a token that begins with "." can be the one past the end.
        token_past_end = past_end;
        scan_dot();
    } else if (c == '{') {
        scan_brace_comment();
    } else if (c == '(') {
        next_char();
        if (cur_char == '*') scan_paren_comment();
    } else {
        next_char();
    }
}

// Letters, digits, "_" and "@" continue an identifier; capitals become small
// letters under -L.
void Translator::scan_ident() {
    std::size_t n;
    if (scan_short_ident(n)) next_char();
    else scan_other_ident(n);
}

// Nearly every identifier is short and ends inside the read buffer: copied
// from it as 16 bytes whatever its length (the buffer may be read past its
// end), all but the character after it, which the caller reads.  False for
// the others, with n characters of the identifier after cur_char in the
// read buffer.
bool Translator::scan_short_ident(std::size_t& n) {
    static_assert(platform::InputFile::over_read >= 15 && TokenText::capacity() >= 17);
    token_class = tc_ident;
    platform::InputFile& file = reading->file;
    std::string_view rest = file.buffered();
    char* text = token_text.data();
    text[0] = cur_char;
    n = 0;
    if (!has_class(rest.data()[0], cc_ident)) {
        // (Nearly a third are of one letter.)
        if (rest.empty() || opt.lower_case) return false;
        token_text.set_size(1);
        return true;
    }
    const char* end = rest.data();
    do {
        ++end;
    } while (has_class(*end, cc_ident));  // the line feed after the buffer ends it
    n = static_cast<std::size_t>(end - rest.data());
    if (n >= 16 || n >= rest.size() || opt.lower_case) return false;
    std::memcpy(text + 1, rest.data(), 16);
    token_text.set_size(n + 1);
    file.skip(n);
    return true;
}

// The rest of scan_ident, where n characters of the identifier follow
// cur_char in the read buffer.
void Translator::scan_other_ident(std::size_t n) {
    platform::InputFile& file = reading->file;
    std::string_view rest = file.buffered();
    if (n < rest.size() && n < TokenText::capacity()) {
        char* text = token_text.data();
        text[0] = cur_char;
        platform::move_chars(text + 1, rest.data(), n);
        token_text.set_size(n + 1);
        file.skip(n);
        next_char();
    } else {
        token_text.clear();
        do {
            take_run(token_text, cc_ident);
        } while (has_class(cur_char, cc_ident));
    }
    if (opt.lower_case) downcase_string(token_text);
}

void Translator::scan_number() {
    token_class = tc_number;
    bool char_code = false;
    bool long_constant = false;
    if (cur_char == '#') {
        token_text.clear();
        if (opt.mt_plus) long_constant = true;
        else char_code = true;
    }
    next_char();
    if (opt.hash_lines && char_code && cur_char >= 'a' && cur_char <= 'z') {
        copy_hash_line();
        token_class = tc_special;  // (the caller reads the token after it)
        return;
    }
    bool before_range = false;
    bool seen_dot = false;
    for (;;) {
        char c = cur_char;
        // (Digits are the most of what the scanner reads one at a time: each
        // is told by one class bit and taken with the reader in place.)
        if (has_class(c, cc_number)) {
            token_text += c;
            next_char();
            // -C: the sign of a decimal exponent belongs to the number (1.5E-2).
            bool exponent = (c == 'E' || c == 'e') && !char_code && token_text.front() != '$';
            if (opt.compilable && exponent && (cur_char == '-' || cur_char == '+')) token_text += take_char();
        } else if (c == '.' && !seen_dot) {
            seen_dot = true;
            token_text += take_char();
        } else if (c == '.') {
            if (token_text.back() == '.') {
                token_text.pop_back();
                range_dots_pending = true;
                before_range = true;
            }
            break;
        } else {
            break;
        }
    }
    if (char_code) {
        token_text = char_literal(integer_value(token_text));
        token_class = tc_char;
        if (!before_range && starts_joined_literal(cur_char)) join_literals();
        return;
    }
    // -C: a decimal integer keeps its value in C, where a leading 0 means octal.
    if (opt.compilable && token_text.size() > 1 && token_text.front() == '0' && is_numeric_text(token_text) &&
        token_text.view().find('.') == std::string_view::npos) {
        std::size_t zeros = token_text.view().find_first_not_of('0');
        token_text = token_text.view().substr(zeros == std::string_view::npos ? token_text.size() - 1 : zeros);
    }
    if (token_text.front() == '$') {
        TokenText hex = "0x";
        hex += token_text.view().substr(1);
        token_text = hex;
    }
    if (long_constant) token_text += 'L';
}

// #line  ->  copied unchanged
void Translator::copy_hash_line() {
    emit("#");
    while (cur_char != '\r' && !past_end) {
        emit(std::string_view(&cur_char, 1));
        next_char();
    }
    if (cur_char == '\r') next_char();
    emit_newline();
}

// (token_upper is still the token before's: it is set once a token is
// read whole.)
void Translator::scan_caret() {
    next_char();
    if ((cur_char == '.' || cur_char == '[') && (prev_class == tc_ident || token_upper == "]")) {
        token_text += take_char();
        return;
    }
    unsigned char c = static_cast<unsigned char>(cur_char);
    if (c == '@' || (c >= '[' && c <= '`')) {
        token_text = std::string_view(&cur_char, 1);
        next_char();
    } else if (is_letter(cur_char)) {
        scan_ident();
    } else {
        return;
    }
    if (token_text.size() == 1) {
        token_text = char_literal(static_cast<unsigned char>(upcase_char(token_text[0])) - 64);
        token_class = tc_char;
        if (starts_joined_literal(cur_char)) join_literals();
    } else {
        TokenText pointer = "^";
        pointer += token_text;
        token_text = pointer;
    }
}

void Translator::scan_dot() {
    next_char();
    if (cur_char == '.' || range_dots_pending) {
        token_text = "..";
        range_dots_pending = false;
        if (cur_char == '.') next_char();
    }
}

void Translator::scan_string() {
    token_class = tc_special;
    token_text = "\"";
    next_char();
    while (token_class != tc_string) {
        char c = cur_char;
        if (c == '\r' || c == '\n') {
            report("Closing quote expected (scan_string)");
            token_class = tc_string;
        } else if (past_end) {
            end_of_input_error("scan_string");
            token_class = tc_string;
        } else if (c == '\'') {
            next_char();
            if (cur_char == '\'') {
                token_text += take_char();
            } else {
                token_text += '"';
                token_class = tc_string;
            }
        } else if (c == '"') {
            token_text += replace_char("\\\"");
        } else if (c == '\\') {
            token_text += replace_char("\\\\");
        } else {
            take_run(token_text, cc_string_text);
        }
    }
    if (token_text.size() == 3) {
        token_text.set(0, '\'');
        token_text.set(2, '\'');
        token_class = tc_char;
    }
    if (token_text == "\"\\\"\"") {
        token_text = "'\"'";
        token_class = tc_char;
    } else if (token_text == "'''") {
        token_text = "'\\''";
        token_class = tc_char;
    } else if (token_text == "\"\\\\\"") {
        token_text = "'\\\\'";
        token_class = tc_char;
    }
    if (cur_char == '^' || cur_char == '#') join_literals();
}

// A literal as part of a joined string: the character constant of a double
// quote must become the escape form, or the joined text would end early.
static TokenText joinable(const TokenText& literal) { return literal == "'\"'" ? TokenText("\"\\\"\"") : literal; }

// 'abc'#13#10  ->  "abc\r\n"
void Translator::join_literals() {
    TokenText left = joinable(token_text);
    token_text = std::string_view(&cur_char, 1);
    token_class = tc_special;
    scan_inner_raw_token();
    TokenText right = joinable(token_text);
    token_text = left.view().substr(0, left.size() - 1);
    token_text += right.view().substr(right.empty() ? 0 : 1);
    if (!token_text.empty()) {
        token_text.set(0, '"');
        token_text.set(token_text.size() - 1, '"');
    }
    token_class = tc_string;
}

TokenText char_literal(int code) {
    static constexpr char escapes[] = "abtnvfr";
    if (code >= 7 && code <= 13) return TokenText("'\\") + escapes[code - 7] + "'";
    if (code == 39) return "'\\''";
    if (code == 92) return "'\\\\'";
    if ((code >= 32 && code <= 126) || (code >= 128 && code <= 254)) {
        char c = static_cast<char>(code);
        return TokenText("'") + c + "'";
    }
    static constexpr char hex[] = "0123456789ABCDEF";
    return TokenText("'\\x") + hex[(code >> 4) & 15] + hex[code & 15] + "'";
}

bool is_numeric_text(std::string_view text) {
    for (char c : text)
        if (!is_digit(c) && c != '.') return false;
    return true;
}

LineText subtract_offset(std::string_view text, std::int16_t n, bool wide) {
    if (n == 0) return text;
    if (is_numeric_text(text)) return std::to_string((wide ? numeric_value(text) : integer_value(text)) - n);
    LineText result = text;
    result += n > 0 ? "-" : "+";
    result += std::to_string(n > 0 ? n : -static_cast<int>(n));
    return result;
}

// The character constant of a double quote becomes its escape; in a format
// a "%" is doubled so that it stands for itself.
LineText literal_chars(std::string_view literal, bool in_format) {
    LineText chars;  // one return of one text, which is built in place
    if (literal == "'\"'") {
        chars = "\\\"";
    } else {
        for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
            if (in_format && literal[i] == '%') chars += '%';
            chars += literal[i];
        }
    }
    return chars;
}

int literal_value(std::string_view item) {
    if (is_numeric_text(item) && !item.empty() && item.find('.') == std::string_view::npos) return integer_value(item);
    if (item.size() == 3 && item.front() == '\'') return static_cast<unsigned char>(item[1]);
    for (int code = 0; code < 256; ++code)
        if (char_literal(code) == item) return code;
    return -1;
}

bool is_string_letter(char type_letter) { return type_letter == 's' || type_letter == 'c'; }

}  // namespace velt
