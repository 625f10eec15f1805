// One run of the translator.  The object owns all state of the run (options,
// output levels, include stack, token state, symbol lists), so a test can run
// it again and again in one process.  Its member functions are the
// recursive-descent front end and its services, split over the subsystem
// folders: driver/ (main sequence, command line), output/ (writer,
// diagnostics), scanner/ (source reader, tokens, comments and directives),
// symbols/, expressions/, statements/ and declarations/.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/stack.h"
#include "platform/timer.h"
#include "translator/scanner/char_classes.h"
#include "translator/scanner/reserved_words.h"
#include "translator/driver/bounded_text.h"
#include "translator/driver/text_utils.h"
#include "translator/output/support_names.h"
#include "translator/symbols/symbol.h"

namespace velt {

enum TokenClass : std::uint8_t {
    tc_number = 0,
    tc_ident = 1,
    tc_string = 2,
    tc_keyword = 3,
    tc_char = 4,
    tc_comment = 5,
    tc_special = 6,
};

// The translation runs on a stack of this size (see platform/stack.h); deep
// nesting in the source ends with "Out of stack space" well before it is
// used up.
inline constexpr std::size_t translation_stack_bytes = 1024 * 1024;
// Below this much stack the run stops with "Out of stack space"; enough
// remains to report it and unwind.
inline constexpr std::size_t stack_reserve = 256 * 1024;

inline constexpr std::string_view banner_title = "VELT - Translate Pascal to C";
inline constexpr std::string_view version_text = "Version 1.7 03/26/88";

struct Options {
    bool scan_trace = false;        // -B
    bool parse_trace = false;       // -BP
    bool dump_user = false;         // -D
    bool dump_predef = false;       // -DP
    bool include_contents = false;  // -I
    bool lower_case = false;        // -L
    bool mt_plus = false;           // -M, also set by a MODULE heading
    bool pass_comments = true;      // cleared by -NC
    bool quiet = false;             // -Q
    bool hash_lines = false;        // -#
    bool compilable = false;        // -C: C that compiles, typed, scoped and complete
    FileNameText unit_dir;          // -S
    FileNameText work_dir;          // -W
    std::int16_t tab_column = 13;   // -T
};

// Ends the run at once with an exit code (usage errors, unopenable files, the
// pager's N).  Caught only by Translator::run.
struct RunStop {
    int exit_code;
};

// A fatal error has been reported; Translator::run completes the output and
// ends with exit code 88.
struct FatalStop {};

// The C line end, and the blanks of an indentation after it: a line end and
// the next line's indentation of blanks go out as one piece of this text.
inline constexpr auto line_end_and_blanks = [] {
    std::array<char, 2 + WordText::capacity()> text{};
    text[0] = '\r';
    text[1] = '\n';
    for (std::size_t i = 2; i < text.size(); ++i) text[i] = ' ';
    return text;
}();

// The indentation of the source line being read, written again after a line
// end that the translation adds.  Nearly always it is blanks only: then only
// their number is kept, and the text is a view of line_end_and_blanks, so
// that taking a line end copies nothing.  Kept up to a WordText's capacity,
// as any indentation.
class Indentation {
public:
    Indentation() = default;
    Indentation(const Indentation&) = delete;
    Indentation& operator=(const Indentation&) = delete;

    void set_blanks(std::size_t n) { blanks_ = n; }
    void set(const WordText& text) {
        own_ = text;
        blanks_ = of_own_text;
    }
    std::size_t size() const { return view().size(); }
    bool blanks_only() const { return blanks_ != of_own_text; }
    void truncate(std::size_t n) {
        if (blanks_ == of_own_text) own_.truncate(n);
        else if (n < blanks_) blanks_ = n;
    }
    operator std::string_view() const { return view(); }

private:
    static constexpr std::size_t capacity = WordText::capacity();
    static constexpr std::size_t of_own_text = std::size_t(-1);  // blanks_ when the text is own_
    std::string_view view() const {
        if (blanks_ == of_own_text) return own_;
        return {line_end_and_blanks.data() + 2, blanks_ < capacity ? blanks_ : capacity};
    }
    std::size_t blanks_ = 0;
    WordText own_;
};

// One file of the include stack.
struct SourceFile {
    explicit SourceFile(std::size_t buffer_bytes) : file(buffer_bytes) {}
    platform::InputFile file;
    FileNameText include_name;
    // Only one count is kept a line, the run's (Translator::source_lines):
    // this file's line is that count less line_base while the file is
    // read; after an include its includer goes on from includer_line.
    std::int32_t line_base = 0;
    std::int32_t includer_line = 0;
    // A line feed without its carriage return is delivered as both, so that
    // LF sources read exactly like CR LF ones: the carriage return is
    // supplied first, the line feed stays in the buffer until the next read.
    bool carriage_return_supplied = false;

    bool ended() { return file.at_end(); }
};

class Translator {
public:
    // data_directory: where the installation keeps its unit symbol files
    // (empty for none), searched after the current directory and -S.
    Translator(platform::Console& console, std::vector<std::string> environment, std::string data_directory = {});
    ~Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // The main sequence: banner, command line, translation, statistics.
    // Returns the exit code.
    int run(const std::vector<std::string>& args);

    // ---- driver/command_line.cpp
    void parse_command_line(const std::vector<std::string>& args);
    void process_argument(std::string_view word);
    [[noreturn]] void usage(std::string_view message);
    [[noreturn]] void help();
    void more_prompt();

    // ---- driver/run.cpp
    void initialize_run();
    void pprogram();
    void comment_to_semicolon();
    LineText unit_init_name() const;
    void finish_run();
    void check_escape();

    // ---- output/writer.cpp
    // Every token and every piece of layout is written here: in place.
    void emit(std::string_view text) {
        output_levels[out_level]->write(text);
        note_line_start(text);
    }
    // A text (most often a declarator's name) goes as a block of 16 where
    // it has no more characters.
    template <std::size_t N, bool W>
        requires(N >= 16)
    void emit(const BoundedText<N, W>& text) {
        platform::OutputFile& out = *output_levels[out_level];
        if (char* to = out.take_room(text.size(), 16)) text.put_at(to);
        else out.write(text);
        note_line_start(text.front());
    }
    // The line state after a text was written: a text that begins with a
    // line end begins a line.
    void note_line_start(std::string_view text) { note_line_start(text.empty() ? '\0' : text.front()); }
    void note_line_start(char first) {
        if (first == '\n') {
            ++object_lines;
            at_line_start = true;
        } else {
            at_line_start = false;
        }
    }
    void emit_line(std::string_view text);
    void emit_newline() {  // every line end: in place
        output_levels[out_level]->write("\r\n");
        ++object_lines;
        at_line_start = true;
    }
    // A line end and an indentation of blanks (kept as an Indentation
    // keeps it), written as one piece: in place.
    void emit_newline_blanks(std::size_t blanks) {
        std::size_t n = blanks < WordText::capacity() ? blanks : WordText::capacity();
        output_levels[out_level]->write_from_block(std::string_view(line_end_and_blanks.data(), 2 + n));
        ++object_lines;
        at_line_start = true;
    }
    void emit_newline_indent();
    void emit_token();
    // What emit(pad_right(text, width)) writes, without the padded text.
    void emit_padded(std::string_view text, int width);
    // The pieces written as one text of a line: what emit(a + b + ...) writes,
    // without building that text (its literals are copied as constants).
    // Unless the run widens texts, the whole is cut at a line's capacity, as
    // the built text is.  The line state is emit's for the first piece: no
    // later one starts a line (C texts of expressions and tokens hold no
    // line ends).  Always in place, where its pieces' kinds and literals'
    // lengths are known (an instance of its own measured them when run).
    template <class... Pieces>
    [[gnu::always_inline]] void emit_joined(const Pieces&... pieces) {
        emit_joined_then("", pieces...);
    }
    // What emit_joined(pieces...) and then emit(tail) write, the constant
    // tail (a statement's "; ") taken in the pieces' room; an empty one
    // writes nothing.
    template <std::size_t N, class... Pieces>
    [[gnu::always_inline]] void emit_joined_then(const char (&tail)[N], const Pieces&... pieces) {
        constexpr std::size_t tail_size = N - 1;
        std::size_t size = (piece_size(pieces) + ...);
        if (size > LineText::capacity() && !texts_widen) {
            emit_cut({std::string_view(pieces)...});
            if constexpr (tail_size > 0) emit(tail);
            return;
        }
        // Nearly always the whole fits the buffer: its room is tested once,
        // not for every piece, with room for a block of 16 after it, so that
        // short pieces are put as blocks.
        platform::OutputFile& out = *output_levels[out_level];
        if (char* to = out.take_room(size + tail_size, 16)) {
            ((to = put_piece(to, pieces)), ...);
            if constexpr (tail_size > 0) put_piece(to, tail);
        } else {
            (out.write(pieces), ...);
            if constexpr (tail_size > 0) out.write({tail, tail_size});
        }
        note_line_start(piece_front(pieces...));
        if constexpr (tail_size > 0) note_line_start(tail);
    }
    void emit_cut(std::initializer_list<std::string_view> pieces);

    // ---- output/diagnostics.cpp
    void warning(std::string_view message);
    void syntax_error(std::string_view message);
    [[noreturn]] void fatal_error(std::string_view message);
    void report(std::string_view text);
    void write_report(std::string_view head, std::string_view message);
    // The parse-trace label; every production calls it, so the test of the
    // option is made in place.
    void trace(std::string_view production) {
        if (opt.parse_trace) write_trace(production);
    }
    void write_trace(std::string_view production);
    // A construct cut off by the end of the input; reported once a run.
    void end_of_input_error(std::string_view production);

    // ---- scanner/source_reader.cpp
    // Every source character that is not part of a run passes here, so
    // every character but a line feed takes a short way in place (the line
    // feed after the buffered text stands for the end of the buffer too).
    void next_char() {
        if (!next_char_at_once()) next_char_carefully();
    }
    // That short way: false, with nothing read, before a line feed.
    bool next_char_at_once() {
        platform::InputFile& file = reading->file;
        if (file.peek() == '\n') return false;
        cur_char = file.get();
        return true;
    }
    // The end of a file, an included file ending, a line end (whether a
    // carriage return came before its line feed is seen there, from the
    // character before it).
    void next_char_carefully();
    // cur_char is a carriage return, read or supplied: whether its line feed
    // is next in the read buffer; take_line_feed reads it and counts the line.
    bool line_feed_buffered() {
        platform::InputFile& file = reading->file;
        return file.has_buffered() && file.peek() == '\n';
    }
    void take_line_feed() {
        SourceFile& source = *reading;
        source.carriage_return_supplied = false;
        cur_char = source.file.get();
        if (count_line()) show_progress();
    }
    // One more source line; true when the progress display is to be looked
    // at (the clock is read only every 32 lines, unless a refresh is due at
    // once).  Every way that counts a line looks at the display when this
    // says so, so the count never passes the line.
    bool count_line() { return --lines_to_look == 0; }
    void show_progress();  // the progress display and the escape key, when due
    void refresh_progress_now() {  // at the next line, whatever the clock says
        progress_due = 0;
        look_at_line(source_lines() + 1);
    }
    std::int32_t source_lines() const { return look_line - lines_to_look; }
    // The line of the file being read.
    std::int32_t include_line(const SourceFile& source) const { return source_lines() - source.line_base; }
    // The characters after cur_char that are already in the read buffer and
    // all have one of the classes (translator/scanner/char_classes.h),
    // consumed at once; cur_char stays, and the caller reads on with
    // next_char.  The view lasts until that call.
    std::string_view buffered_run(std::uint8_t classes) {
        platform::InputFile& file = reading->file;
        std::string_view buffered = file.buffered();
        std::size_t n = 0;
        while (has_class(buffered.data()[n], classes)) ++n;  // the line feed after the buffer ends it
        file.skip(n);
        return buffered.substr(0, n);
    }
    // cur_char and the run after it appended to text, then the next
    // character read.
    template <std::size_t N, bool W>
    void take_run(BoundedText<N, W>& text, std::uint8_t classes) {
        text += cur_char;
        text += buffered_run(classes);
        next_char();
    }
    char take_char();
    BoundedText<40> replace_char(std::string_view replacement);
    void open_include(std::string_view name);
    bool is_output_of_run(std::string_view name) const;
    bool is_include_being_read(std::string_view name) const;
    SourceFile& current_source() { return *reading; }

    // ---- scanner/token_scanner.cpp
    [[gnu::noinline]] void scan_token();  // (whole: never split to be inlined in part)
    [[gnu::noinline]] void scan_token_carefully();
    // The ways of scan_token; extras: under -B or -C, whose token ends do more.
    template <bool extras> [[gnu::always_inline]] inline void scan_token_from_blanks();
    template <bool extras> [[gnu::noinline]] void scan_token_after_layout();
    template <bool extras> [[gnu::always_inline]] inline void scan_token_here();
    template <bool extras> [[gnu::noinline]] void scan_other_ident_token(std::size_t n);
    template <bool extras> [[gnu::noinline]] void end_token_after_line_feed();
    template <bool extras> [[gnu::noinline]] void scan_longer_token_to_end(char c);
    template <bool extras> [[gnu::noinline]] void scan_token_after_comment();
    // What scan_token knows of the token it has read: its end tests no more.
    enum class ReadToken : std::uint8_t { identifier, one_char, any };
    template <bool extras> void end_token(ReadToken read);
    void identify_token(ReadToken read);
    [[gnu::noinline]] void identify_word();
    [[gnu::noinline]] void identify_long_word();
    void identify_key(std::uint64_t hash, Word word, bool may_be_name);
    [[gnu::noinline]] void trace_token();
    void skip_unit_qualifier();
    TokenText take_token();
    [[gnu::always_inline]] inline void scan_raw_token();
    [[gnu::noinline]] void scan_inner_raw_token();
    void scan_longer_token(char c);
    void take_second_char();
    void scan_ident();
    [[gnu::always_inline]] inline bool scan_short_ident(std::size_t& n);
    [[gnu::noinline]] void scan_other_ident(std::size_t n);
    void scan_number();
    void copy_hash_line();
    void scan_caret();
    void scan_dot();
    void scan_string();
    void join_literals();
    bool token_is(std::string_view upper) const { return token_upper == upper; }

    // ---- scanner/comments.cpp
    // Most tokens follow another at once or after one blank: only blanks
    // and control characters are skipped (a "#" only after a line end), so
    // those cases are told in place.
    void skip_blanks() {
        if (!skip_blank_at_once()) skip_line_end_or_layout();
    }
    // Those cases: false, with nothing taken, for any other.
    bool skip_blank_at_once() {
        at_line_start = false;
        if (static_cast<unsigned char>(cur_char) > ' ') return true;
        platform::InputFile& file = reading->file;
        if (cur_char == ' ' && static_cast<unsigned char>(file.peek()) > ' ') {
            cur_char = file.get();
            return true;
        }
        return false;
    }
    void skip_line_end_or_layout() {
        if (cur_char == '\r') take_line_ends();
        else skip_layout();
    }
    void skip_layout();  // the rest of skip_blanks
    void take_line_ends();  // the usual line end taken at once, else skip_layout
    [[gnu::noinline]] void take_blank_lines(std::size_t n);
    // cur_char is a carriage return before a buffered line feed: where the
    // blanks after the line feed end, counted from it, eight at a time (the
    // line feed after the buffer ends them, and the buffer may be read past
    // it).
    std::size_t indentation_end() const {
        const char* text = reading->file.buffered().data();
        std::size_t n = 1;
        for (;;) {
            std::uint64_t word;
            std::memcpy(&word, text + n, 8);
            std::uint64_t other = word ^ 0x2020202020202020ull;  // zero bytes for the blanks
            if (other != 0) {
                auto bits = std::endian::native == std::endian::little ? std::countr_zero(other) : std::countl_zero(other);
                return n + static_cast<unsigned>(bits) / 8;
            }
            n += 8;
        }
    }
    // That line end and the blanks after it taken, up to the character at n
    // (the caller writes the line end, and a line starts after it).
    void take_line_end(std::size_t n) {
        SourceFile& source = *reading;
        source.carriage_return_supplied = false;
        if (count_line()) [[unlikely]] {
            // The display may stop the run: the reader is then where the
            // line feed alone leaves it, as take_line_feed has it.
            cur_char = source.file.get();
            show_progress();
            --n;
        }
        token_on_line = false;
        source.file.skip(n);
        cur_char = source.file.get();
    }
    // The same, and written with the indentation, which is the blanks.
    void take_indented_line(std::size_t n) {
        take_line_end(n);
        if (!layout_suspended) emit_newline_blanks(n - 1);
        at_line_start = true;
        source_indent.set_blanks(n - 1);
    }
    void scan_brace_comment();
    void scan_paren_comment();
    void copy_comment_text(std::uint8_t run_classes);
    WordText scan_directive();
    bool follow_condition(const WordText& first, const WordText& second);
    bool condition_holds(const WordText& first, const WordText& second) const;
    void skip_unchosen_branch();
    void skip_comment_rest(char opening);
    void io_check_switch(const WordText& word);
    WordText directive_word();

    // ---- symbols/symbol_table.cpp
    Symbol* find_symbol(const SymbolList& list, std::string_view text) const;
    Symbol* lookup_symbol(std::string_view text) const;
    // The same for a text that is already a key: upper case, at most 40.
    Symbol* lookup_key(std::string_view key) const { return lookup_key(key, SymbolIndex::hash(key)); }
    // The same with the key's hash (SymbolIndex::hash) made already.
    Symbol* lookup_key(std::string_view key, std::uint64_t h) const {  // every identifier: in place
        Symbol* found = local_symbols.find(key, h);
        return found ? found : global_symbols.find(key, h);
    }
    // lookup_symbol(token_text) right after scan_token: a name's symbol is
    // the scanner's look-up of it (a ^Name, a pointer type, is looked up
    // here, without its caret).
    Symbol* current_token_symbol() const {
        bool scanned_name = (token_class == tc_ident || token_class == tc_keyword) && token_text.front() != '^';
        return scanned_name ? token_symbol : lookup_symbol(token_text);
    }
    Symbol* enter_symbol(SymbolList& list, std::string_view text, std::uint8_t symtype, std::uint8_t symclass,
                         std::int16_t pars, std::uint16_t varmask, std::int32_t limit, std::int16_t base,
                         bool nocheck);
    // A declaration's symbol: global at the file level and in an interface,
    // where a second declaration of the name is told; else local.
    Symbol* new_symbol(std::string_view text, std::uint8_t symtype, std::uint8_t symclass, std::int16_t pars,
                       std::uint16_t varmask, std::int32_t limit, std::int16_t base) {
        bool global = out_level == 0 || in_interface;
        return enter_symbol(global ? global_symbols : local_symbols, text, symtype, symclass, pars, varmask, limit,
                            base, !global);
    }
    void check_redeclaration(const SymbolList& list, const Symbol& entry, std::uint64_t hash, std::string_view name,
                             std::int32_t limit);
    void release_symbols(SymbolList& list, const Symbol* mark);
    // The spare entry to be taken next (a block is made when none is left).
    Symbol* next_spare_symbol() {
        if (!spare_symbols) add_symbol_block();
        return spare_symbols;
    }
    Symbol* empty_symbol() {  // a spare entry, or one of a new block
        Symbol* entry = next_spare_symbol();
        spare_symbols = entry->next;
        entry->next = nullptr;
        return entry;
    }
    [[gnu::noinline]] void add_symbol_block();
    bool hides_library_symbol(std::string_view text) const;
    bool hides_defined_constant(std::string_view text) const;
    // ---- symbols/c_names.cpp
    NameText compilable_name(std::string_view spelled) const;
    void create_predefined_symbols();

    // ---- symbols/unit_files.cpp
    void write_unit_symbols(std::string_view file_name, const Symbol* first, const Symbol* mark);
    void read_unit_symbols(std::string_view file_name, SymbolList& list);
    std::string open_unit_symbols(platform::InputFile& file, std::string_view file_name);

    // ---- symbols/symbol_dump.cpp
    void dump_symbols(const Symbol* first, const Symbol* mark);

    // ---- expressions/: pexpr, pterm and plvalue return C text and leave
    // the base type of what they translated in expr_type.
    struct Expression {
        Expression(LineText& text, char letter) : left(text), left_letter(letter) {}
        LineText& left;        // the text built so far (the result's own)
        char left_letter;      // the type letter of the first term
    };
    // -C: what a reference that calls a method needs besides the method.
    struct MethodCall {
        LineText self;        // the pointer to the method's object
        LineText after_call;  // done after the call (a constructor's table set again)
        LineText closing;     // what ends the call's text (the block holding its object)
    };
    // The state of one reference being translated.
    struct Reference {
        // The body is the caller's result, written in place.
        explicit Reference(LineText& text) : body(text) {}
        LineText& body;
        NameText prefix;
        NameText name;  // a ^Name's own text (not set for other names)
        // The scanner's look-up of the first name (none for a ^Name), which
        // -C may replace in sym: the routine a call's arguments are passed to.
        // (The members set up for every reference are kept together.)
        const Symbol* named = nullptr;
        Symbol* sym = nullptr;
        const Symbol* method = nullptr;  // -C: the method being called
        std::size_t dimension = 0;  // -C: the dimensions of the array subscripted so far
        std::int16_t cur_base = 0;
        std::uint8_t cur_class = c_scalar;
        bool member_pending = false;
        bool indexed = false;  // the last selector was a subscript or a call
        bool dereferenced = false;  // -C: a pointer followed by ^
        bool called = false;  // -C: an argument list has been given
        // -C: made only for a method call.  Nearly every reference is none,
        // and three texts that widen cost their setting up and destruction.
        std::optional<MethodCall> call;

        MethodCall& method_call() {
            if (!call) call.emplace();
            return *call;
        }

        void take(Symbol* s, std::uint8_t& expr_type) {
            sym = s;
            dimension = 0;
            cur_class = s->symclass;
            cur_base = s->base;
            expr_type = s->symtype;
        }
    };
    struct OpenRoutine;
    struct FrameLink;
    // expression  ->  its C text; expr_type describes the result
    LineText pexpr() {
        trace("expr");
        return operand_sequence(true);
    }
    // A term and the operators that follow it; without relational
    // operators, a simple expression (the right side of a set comparison
    // under -C).  Most terms are followed by no operator: the operators'
    // loop is entered only for a token that may be one.
    LineText operand_sequence(bool relational) {
        LineText text = pterm();  // the result, built in place
        if (may_be_operator()) operators(text, relational);
        return text;
    }
    // Whether the token begins like an operator: < > = + - * / & ! |, or
    // the first two letters of AND, OR, IN, DIV, MOD, SHL, SHR and XOR (DO,
    // DOWNTO and OF end many expressions).  The table gives, for each first
    // character, the second that an operator's word has, '*' where any
    // will do, '\0' where no operator begins.
    bool may_be_operator() const {
        static constexpr auto seconds = [] {
            std::array<char, 256> t{};
            for (unsigned char c : std::string_view("<>=+-*/&!|")) t[c] = '*';
            for (std::string_view word : {"AN", "OR", "IN", "DI", "MO", "SH", "XO"})
                t[static_cast<unsigned char>(word[0])] = word[1];
            return t;
        }();
        char second = seconds[static_cast<unsigned char>(token_upper.front())];
        return second == '*' || (second != '\0' && token_upper.at_or_blank(1) == second);
    }
    void operators(LineText& text, bool relational);
    // The letter of expr_type in the formats of joined strings.
    char type_letter() const {
        static constexpr char letters[] = {'d', 'D', 'f', 's', 'c', '?', '@', 'b', '?'};
        return expr_type < std::size(letters) ? letters[expr_type] : '?';
    }
    void relop(Expression& e, std::string_view op);
    LineText string_comparison(const Expression& e, std::string_view op, const LineText& right,
                               char right_letter) const;
    bool set_operation(Expression& e, std::string_view op, const LineText& right, char right_letter);
    bool is_set_text(std::string_view text) const;
    // The text of strings joined by +: scat(...).  Every assignment asks,
    // so the test is made in place.
    bool is_joined_string(std::string_view text) const {
        return text.substr(0, support::scat.size()) == support::scat && text.substr(support::scat.size(), 1) == "(";
    }
    bool word_operator(Expression& e);
    void addop(Expression& e);
    void scat_append(Expression& e, const LineText& right, char right_letter);
    void mulop(Expression& e, std::string_view op, bool integer_division = false);
    void andop(Expression& e, char op);
    void set_membership(Expression& e);
    // factor  ->  its C text; expr_type describes it.  A name that is no
    // built-in, and a literal, are most factors: they are told here, in
    // place (under -C a name without a symbol may be NEW or TYPEOF; no
    // literal begins like another factor).
    LineText pterm() {
        trace("term");
        if (token_class == tc_ident && (token_symbol ? token_symbol->symclass != c_builtin : !opt.compilable))
            return plvalue();
        if (token_class == tc_number || token_class == tc_string || token_class == tc_char) return pterm_literal();
        return other_term();
    }
    LineText other_term();
    LineText pterm_not();
    LineText pterm_negation(char op);
    LineText pterm_address();
    LineText pterm_subexpression();
    LineText pterm_set();
    LineText pterm_literal();
    LineText pterm_pos();
    LineText pterm_chr();
    LineText pterm_port();
    void open_builtin_arguments(std::string_view production);
    LineText set_literal();
    // variable, field, subscript, dereference or call  ->  its C text.
    // Most references are a variable named alone: one that needs no more
    // than its C name is written here, in the caller (the call and the
    // frame of the full way cost more than its work), and the state of a
    // reference is set up only if a selector follows the name.  (Without
    // -C, where alone a name is plain, no procedural value is asked for:
    // procedural_value and last_lvalue_procedural stay false.)
    LineText plvalue() {
        trace("lvalue");
        Symbol* variable = plain_variable();
        // The result, written in place as the reference's body.
        LineText text = variable ? LineText(variable->cname) : LineText();
        if (variable) {
            expr_type = variable->symtype;
            scan_token();
            if (!selector_may_follow()) {
                last_lvalue_symbol = variable;
                return text;
            }
        }
        full_reference(text, variable);
        return text;
    }
    // The token when it is an identifier that names a variable (or
    // constant) that needs no more than its C name: not a routine, a VAR
    // parameter, an ABSOLUTE variable, a field inside WITH or a ^Name, and
    // not under -C; else none.
    Symbol* plain_variable() const {
        Symbol* s = token_symbol;
        if (token_class != tc_ident || !s || opt.compilable || s->pars != -1 || s->absolute || token_upper.front() == '^')
            return nullptr;
        return with_level > 0 && s->is_field() ? nullptr : s;
    }
    void full_reference(LineText& text, Symbol* variable);
    Symbol* field_in_with() const;
    void reference_name(Reference& r);
    // Whether reference_step may take the token: a method waits for its
    // call, a name may be a member or have a symbol of its own (a word
    // without one, THEN or DO, is none), and the other selectors begin
    // with one of four characters.  Most tokens after a name are none, and
    // this test in place is much cheaper than a step.
    bool may_select(const Reference& r) const {
        return r.method || (r.member_pending && token_class == tc_ident) || selector_may_follow();
    }
    // The same after a name alone.
    bool selector_may_follow() const {
        if (token_class == tc_ident) return token_symbol;
        char c = token_upper.front();
        return c == '^' || c == '.' || c == '[' || c == '(';
    }
    bool reference_step(Reference& r);
    void take_member(Reference& r);
    void member_at_once(Reference& r);
    void subscripts(Reference& r);
    void pointer_subscripts(Reference& r);
    void parenthesize_dereference(Reference& r);
    std::int16_t dimension_base(Reference& r, std::int16_t base) const;
    LineText type_cast(const Symbol* type);
    NameText record_type_of(const Symbol* s) const;
    bool is_array_element(const Reference& r) const;
    Symbol* field_of(std::string_view key, const NameText& record) const;
    Symbol* non_field_symbol(std::string_view key) const;
    Symbol* newest_field(std::string_view key) const;
    Symbol* unit_field(std::string_view key) const;
    template <class Wanted>
    Symbol* newest_symbol(std::string_view key, Wanted wanted) const;
    void resolve_with_field(Reference& r);
    const NameText& with_record_pointer(int level);
    void argument_list(Reference& r);
    void selectors(Reference& r, bool routine_value);
    // The reference's prefix (a dereference, a WITH record's pointer) put
    // before its body; most references have none.
    static void join_prefix(Reference& r) {
        if (!r.prefix.empty()) r.body.prepend(r.prefix);
    }
    void address_of(LineText& t);
    LineText frame_argument(const Symbol* routine) const;
    bool procedural_reference(Reference& r, bool routine_value);
    struct ObjectRef;
    bool object_member(Reference& r, const ObjectRef& base, bool static_call);
    void object_scope_name(Reference& r);
    LineText self_pointer() const;
    bool object_member_step(Reference& r);
    LineText pterm_new();
    LineText pterm_typeof();
    bool is_object(const Symbol* s) const;
    bool is_object_pointer(const Symbol* s, const LineText& text) const;
    LineText member_call(const LineText& pointer);

    // ---- statements/: each statement is written at once.
    void pstmt();
    bool dispatch_statement_word();
    void statement_list(std::string_view closing);
    void pblock();
    void close_block(std::string_view production);
    void passign();
    // The C forms of an assignment (of its target's and value's base
    // types).  Nearly every one is plain, target = value: told in place and
    // written there, the others out of line.
    enum class AssignmentForm : std::uint8_t { plain, result, set_length, joined, copy, format, first };
    AssignmentForm assignment_form(const LineText& target, std::uint8_t target_type, std::string_view value,
                                   std::uint8_t value_type) const {
        // A target that ends with ")" is a function's result (-C writes it
        // into its result variable instead); back() of an empty text is none.
        if (opt.compilable ? target.view().starts_with(support::length_byte) : target.back() == ')')
            return opt.compilable ? AssignmentForm::set_length : AssignmentForm::result;
        if (is_joined_string(value)) return AssignmentForm::joined;
        if (target_type == t_strptr) return value_type == t_strptr ? AssignmentForm::copy : AssignmentForm::format;
        if (target_type == t_char && value_type == t_strptr) return AssignmentForm::first;
        return AssignmentForm::plain;
    }
    void emit_assignment(AssignmentForm form, const LineText& target, const LineText& value, char value_letter);
    // An assignment or call always ends with a semicolon, also before END:
    // its pieces and "; " are written at once (in place, as nearly every
    // statement ends here), then the ";" after it, if any, is taken.
    template <class... Pieces>
    [[gnu::always_inline]] void emit_statement(const Pieces&... pieces) {
        emit_joined_then("; ", pieces...);
    }
    void take_semicolon() {
        if (token_upper.front() == ';') scan_token();
    }
    // A ";" token, or the one a statement needs, written as the token is:
    // a token that begins with ";" is that character alone.
    void emit_semicolon() { emit("; "); }
    const OpenRoutine* assigned_function(const Symbol* head, const LineText& target) const;
    void pnumlabel();
    void pgoto();
    void pfor();
    void pwhile();
    void prepeat();
    void pif();
    void pcase();
    void pcase_labels(TokenText& label);
    void pcase_range(const TokenText& low);
    void pcase_default();
    void pwith();
    void pwith_body();
    void pexit();
    void phalt();
    struct FormattedCall;
    void pread();
    void pwrite(int kind);
    void pwrite_width(FormattedCall& call, const LineText& width);
    TokenText typed_argument(const TokenText& value, std::string_view conversion) const;
    void store_argument(FormattedCall& call, const TokenText& argument, std::string_view production);
    void redirection(FormattedCall& call, std::string_view routine_call, std::string_view empty_call);
    void emit_formatted_call(const FormattedCall& call);
    void emit_write_pieces(const FormattedCall& call);
    void add_write_piece(FormattedCall& call, bool calls);
    void end_formatted_statement();
    void pnew();
    void pport(std::string_view routine);
    void pinline();
    void pasm();

    // ---- declarations/: each declaration is written as soon as it is read.
    // The identifiers of one declaration, in order.  Nearly every
    // declaration names one or two: those are kept in place, so that reading
    // a declaration allocates nothing; more go on in a vector.
    class IdentifierList {
    public:
        static constexpr std::size_t capacity = 16;  // the most a declaration takes without -C

        void push_back(const TokenText& name) {
            if (count_ < in_place) first_[count_] = name;
            else more_.push_back(name);
            ++count_;
        }
        std::size_t size() const { return count_; }
        const TokenText& operator[](std::size_t i) const { return i < in_place ? first_[i] : more_[i - in_place]; }
        const TokenText& front() const { return first_[0]; }

    private:
        static constexpr std::size_t in_place = 2;
        std::array<TokenText, in_place> first_;
        std::vector<TokenText> more_;
        std::size_t count_ = 0;
    };
    struct Declaration;
    // One parameter of a heading.
    struct Parameter {
        // The rest is filled in once the parameter's type has been read; the
        // texts begin empty without clearing their characters.
        explicit Parameter(const TokenText& name) : name(name) {}

        TokenText name;
        TokenText type_text;
        std::uint8_t type = t_void;
        std::int16_t base = 0;
        bool array = false;
        NameText type_key;
        std::vector<std::int16_t> bases;
        const Symbol* procedural = nullptr;  // -C: its procedural type
        bool by_value = false;    // neither VAR nor CONST
        TokenText declared_type;  // the type as named in the heading, for a copy of the value
        bool by_reference = false;  // passed as a pointer: VAR, not a string or an array
        bool pointer = false;     // -C: of a pointer type
    };
    // The lower bounds of an array type, given to what is declared with it.
    // Most types have none: then nothing is copied (assigning one empty
    // vector to another is still a call).
    static void copy_bases(std::vector<std::int16_t>& to, const std::vector<std::int16_t>& from) {
        if (!to.empty() || !from.empty()) to = from;
    }
    struct EarlierHeading;
    void psection();
    void plabel();
    void puses();
    FileNameText unit_header_include(std::string_view unit) const;
    void open_header_guard();
    std::int16_t index_enumeration();
    void pinterface();
    void pimplementation();
    void pconst();
    void constant_declarations();
    void routine_declarations_at_file_level(void (Translator::*declarations)());
    void untyped_constant(TokenText name, bool constant_visible);
    bool typed_constant(const TokenText& name);
    LineText constant_literal(const LineText& value) const;
    void compilable_constant(const NameText& c_name, const LineText& value);
    LineText scoped_constant(const NameText& c_name, const LineText& value) const;
    bool is_real_value(std::string_view value) const;
    bool is_integer_constant_text(std::string_view value) const;
    bool names_integer_constant(std::string_view word) const;
    LineText set_initializer(const LineText& set) const;
    void ptype();
    void local_types();
    void pvar();
    bool variable_declaration(std::string_view storage);
    void pdatatype(std::string_view storage, const IdentifierList& list, bool semicolon);
    TokenText psimpletype();
    bool untranslatable_type();
    void type_at_file_level(Declaration& d);
    bool routine_variable_type(const Declaration& d) const;
    void end_type_at_file_level(Declaration& d);
    void pprocedural(Declaration& d);
    LineText procedural_parameters(Symbol& shape);
    void note_parameter_masks(Symbol& routine, const std::vector<Parameter>& parameters) const;
    void declare_identifiers(Declaration& d);
    LineText absolute_address(Declaration& d);
    // head and name padded to the tab column, then more: what
    // emit(pad_right(head + name, tab column) + more...) writes, as one text
    // whose padding is counted from the joined size, without building it.
    template <class Head, class Name, class... More>
    void emit_tabbed(const Head& head, const Name& name, const More&... more) {
        std::size_t size = std::string_view(head).size() + std::string_view(name).size();
        emit_joined(head, name, Padding{padding(size, opt.tab_column)}, more...);
    }
    void parray(Declaration& d);
    LineText bound_expression();
    void pstring(Declaration& d);
    void ptext(Declaration& d);
    void pfile(Declaration& d);
    void pset(Declaration& d);
    void penum(Declaration& d);
    void precord(Declaration& d);
    void close_struct(Declaration& d, std::string_view production);
    WordText record_tag(std::string_view name) const;
    void write_forward_pointers(std::string_view record);
    void write_pointers_to(std::string_view name);
    bool waiting_pointer(std::string_view name) const;
    void write_struct_pointer(std::string_view target, std::string_view cname);
    void pvariant();
    LineText upper_bound();
    bool subrange_dots();
    void declare_subrange(Declaration& d, std::string_view c_type, const LineText& lower, const LineText& hi);
    void pintrange(Declaration& d);
    void pcharrange(Declaration& d);
    void psimple(Declaration& d);
    struct ObjectMethod;
    struct ObjectType;
    LineText table_installation(const ObjectType& t, const ObjectRef& object) const;
    void pobject(Declaration& d);
    void method_declaration(std::size_t object);
    void declare_methods(const ObjectType& t);
    std::string method_parameters(const std::vector<Parameter>& parameters, std::uint16_t mask) const;
    std::string slot_type(const ObjectType& intro, const ObjectMethod& m, std::string_view declarator) const;
    std::string table_initializer(const ObjectType& t, const ObjectType& level) const;
    const ObjectType* find_object(std::string_view key) const;
    const ObjectType* ancestor_of(const ObjectType& t) const;
    const ObjectType* table_root(const ObjectType& t) const;
    int ancestor_depth(const ObjectType& t, const ObjectType& ancestor) const;
    const ObjectType* introducing_type(const ObjectType& t, std::string_view key) const;
    struct Member;
    Member find_member(const ObjectType& t, std::string_view key) const;
    const ObjectMethod* implemented_method(const Symbol* declared, const ObjectType*& object);
    void self_parameter(std::vector<Parameter>& parameters, std::uint16_t& mask, const ObjectType& object) const;
    void write_object_entries(platform::OutputFile& file);
    bool read_object_entry(const std::string (&lines)[3], const long* numbers);
    void punit();
    void punitheader(bool external);
    void emit_next_parameter_line(int column);
    void name_nested_routine(NameText& c_name);
    void note_nested_routine(const NameText& c_name);
    void make_heading_type(TokenText& type_text) const;
    std::uint16_t parameter_list(std::vector<Parameter>& parameters);
    TokenText open_array_parameter();
    bool pbody();
    void open_compilable_body();
    void open_routine(const NameText& c_name, const TokenText& result, std::int16_t link_segment);
    bool copy_value_parameter(const Parameter& p, Symbol* s);
    const OpenRoutine* open_method() const;
    std::shared_ptr<const EarlierHeading> take_earlier_heading(const Symbol* routine);
    void frame_variable(Symbol* s, const Declaration& d);
    void declare_frame(OpenRoutine& parent);
    void add_frame_member(Symbol* s, std::string_view before, std::string_view after, bool by_address);
    std::string frame_initializer(const OpenRoutine& r, std::size_t segment) const;
    const OpenRoutine* open_routine_at(std::int16_t level) const;
    FrameLink link_to_level(std::int16_t level) const;
    LineText frame_member(const FrameLink& link, std::int16_t segment, std::string_view member) const;
    LineText segment_pointer(const FrameLink& link, std::int16_t segment) const;
    LineText result_variable() const;
    LineText result_variable_of(const OpenRoutine& f) const;
    LineText result_return() const;
    void local_declarations();
    void assembler_body();
    void close_body_without_block();
    void push_output_level();
    void create_work_file(int level);
    void pop_output_level();
    void discard_work_files();
    void advance_nest_counter();

    // ---- state of the run
    platform::Console& console;
    std::vector<std::string> environment;
    std::string data_directory;
    Options opt;

    // File names, upper case, set once by the command line.
    FileNameText input_name;
    FileNameText output_name;
    FileNameText output_base;
    // Under -C: the C file's name as it is created (lower case, or as given)
    // and the unit header's name beside it.
    FileNameText c_file_name;
    FileNameText unit_header_name;
    std::vector<FileNameText> used_headers;  // -C: the headers of the last USES
    std::vector<NameText> used_units;        // -C: the units named by USES, in upper case

    // Output levels: 0 is the C file, the others work files and the unit
    // header file.
    static constexpr int max_output_level = 10;
    std::array<platform::OutputFile*, max_output_level + 1> output_levels{};
    std::int16_t out_level = 0;
    std::unique_ptr<platform::OutputFile> c_file;
    std::unique_ptr<platform::OutputFile> unit_header;
    // A level's work file is made the first time the level opens and kept,
    // emptied, until the run ends; it is removed with its object.
    std::array<std::unique_ptr<platform::OutputFile>, max_output_level + 1> work_files;
    bool at_line_start = true;
    std::int32_t object_lines = 0;

    // Diagnostics.
    bool error_recovery = false;
    bool errors_reported = false;
    // -C: conditional compilation as a compiler of the dialect decides it
    // with its default switches: the symbols defined, the switches set, and
    // whether each open IF directive's branch being read holds; inside a
    // routine heading, and after a token on its line, the branch not chosen
    // is passed over.
    struct Condition {
        bool holds;
        bool decided;  // here, not by the C preprocessor
    };
    std::vector<Condition> conditions;
    std::set<std::string> condition_symbols{"CPU86", "MSDOS", "VER70"};
    std::string switches = "+--++---+--+------+--+-++-";  // A to Z
    bool in_heading = false;
    bool token_on_line = false;  // -C: a token of the source line has been read
    bool skip_branch = false;  // a branch not chosen follows the directive's comment
    bool in_c_comment = false;  // -C: the heading's comment is being written  // -C: an error was reported, the C is incomplete

    // Source reader: the include stack holds the main file and two levels of
    // included files.
    static constexpr int max_include_level = 2;
    std::array<std::unique_ptr<SourceFile>, max_include_level + 1> include_stack;
    std::int16_t include_level = 0;
    SourceFile* reading = nullptr;  // include_stack[include_level], for every character
    // Of every source file; a test makes it small, so that every kind of
    // text meets a buffer's end.
    std::size_t read_buffer_bytes = 64 * 1024;
    char cur_char = ' ';
    std::uintptr_t stack_floor = 0;  // the stack address that leaves stack_reserve
    bool memory_limited = false;     // an address-space limit makes the memory checks tell
    // Freed when an allocation fails, so that the fatal error can still be
    // reported and the output completed.
    static constexpr std::size_t memory_reserve_bytes = 256 * 1024;
    std::unique_ptr<char[]> memory_reserve;
    bool past_end = false;        // cur_char is the "." after the end of the input
    bool token_past_end = false;  // the current token is that "."
    bool end_reported = false;    // the cut-off construct has been reported
    // The source lines read are counted down to the count at which
    // take_line_feed calls show_progress, look_line: the next multiple of
    // 32, or the next line when a refresh is due at once (or under -B, at
    // every line).  So a line end changes only lines_to_look;
    // source_lines() works the count out from the two.
    std::int32_t look_line = 2;
    std::int32_t lines_to_look = 1;
    void look_at_line(std::int32_t line) {
        lines_to_look = line - source_lines();
        look_line = line;
    }
    std::int32_t progress_due = 0;  // the tick of the next refresh, 0 for at once
    platform::TickClock clock;
    std::int32_t start_ticks = 0;
    bool input_open = false;  // the main file is open: the statistics are due

    // Token state.
    TokenClass token_class = tc_special;
    TokenText token_text;
    TokenText token_upper;
    TokenClass prev_class = tc_special;  // the token's before, kept while a longer token is read
    Symbol* token_symbol = nullptr;
    // scan_token takes its careful way below this stack address: at
    // stack_floor, or at once for the run's first token and under -B and -C.
    std::uintptr_t careful_token_floor = std::numeric_limits<std::uintptr_t>::max();
    bool range_dots_pending = false;

    // Expressions.
    std::uint8_t expr_type = t_void;
    std::int16_t with_level = 0;  // open WITH records
    NameText with_pointer_text;  // with_record_pointer's, of the level it was asked last
    int with_pointer_level = -1;  // (none asked yet: levels begin at 1)

    // Layout.
    bool layout_suspended = false;
    Indentation source_indent;

    // Symbol table.  The entries are made in blocks (add_symbol_block),
    // which own them; declared before the lists, so that they outlive them.
    std::vector<std::unique_ptr<Symbol[]>> symbol_blocks;
    SymbolList global_symbols;
    SymbolList local_symbols;
    // Every routine enters its symbols and releases them at its end: a
    // released entry is kept, emptied, for the next one (linked by next),
    // and so is every entry of a block not yet taken.
    Symbol* spare_symbols = nullptr;
    Symbol* unit_mark = nullptr;
    Symbol* predef_mark = nullptr;  // the marker after the predefined symbols
    bool in_interface = false;
    bool translating_unit = false;  // the source's heading is UNIT
    NameText field_prefix;

    // Declarations: the attributes of the type translated last, the forward
    // pointer type waiting for its record, and the prefix of nested names.
    std::uint8_t decl_type = t_void;
    std::uint8_t decl_class = c_none;
    std::int32_t decl_limit = 0;
    std::int16_t decl_base = 0;
    std::vector<std::int16_t> decl_bases;  // -C: the bounds of the array type read last
    const Symbol* decl_procedural = nullptr;  // -C: the type read last, when it is a procedural type
    const Symbol* decl_type_symbol = nullptr;  // the symbol of the simple type read last, if it has one
    // The parameters of the routine heading being read: kept from heading to
    // heading, so that reading one allocates nothing.
    std::vector<Parameter> heading_parameters;
    WordText pending_typedef;
    WordText pending_undef;
    // -C: the pointer types of the TYPE section being read whose target is
    // declared further on, written when it is known what the target is.
    struct ForwardPointer {
        NameText key;     // the pointer's name in capitals
        NameText cname;   // the pointer's C name
        NameText target;  // the target's name as written
        bool written = false;  // before its target's struct
    };
    std::vector<ForwardPointer> forward_pointers;
    NameText nest_counter = "AA";

    // -C: the routines whose bodies are open, outermost first.  A routine
    // with nested routines keeps pointers to its variables in a frame
    // struct that they get as their first argument, link_.  The frame is
    // declared in segments: a nested routine after variables that no
    // segment holds yet declares one more, which holds them and begins
    // with the segment before it (earlier_), so that a pointer to the
    // whole frame is a pointer to each of its segments too.
    struct FrameMember {
        LineText declaration;  // the member: a pointer to the variable, or the pointer it is
        LineText address;      // its value in the frame's initializer
    };
    struct OpenRoutine {
        NameText c_name;
        TokenText result;  // the C result type, "void" for a procedure
        std::int16_t level = 0;
        std::string prototype;
        std::vector<FrameMember> members;
        std::vector<std::size_t> segment_ends;  // the members of each segment declared: those before its end
        std::int16_t link_segment = 0;  // the segment of the parent's frame that its link_ points to
        Symbol* symbol = nullptr;
        std::string value_copies;  // the copies of value parameters that its body begins with
        std::shared_ptr<const EarlierHeading> heading;  // for a body that comes later (FORWARD)
        bool has_frame() const { return !segment_ends.empty(); }
        NameText object_key;  // a method: its object type
        bool constructor = false;
        NameText prefix;  // the prefix of its constants and types at file level
    };
    // -C: a frame reached from the body being translated: a pointer to it,
    // the segment it points to, and the level of the routine it belongs to.
    struct FrameLink {
        LineText pointer;
        std::int16_t segment = 0;
        std::int16_t level = 0;
    };
    std::vector<OpenRoutine> open_routines;
    std::set<std::string> routine_c_names;  // -C: the C names of the file's routines
    std::set<std::string> real_constants;   // -C: the C names of the constants that are reals
    std::set<std::string> integer_constants;  // -C: the C names of the constants that are integer constant expressions
    std::map<std::string, std::string> string_constants;  // -C: a routine's string constant's literal, by C name
    // -C: the FORWARD and interface headings whose bodies are still to come.
    std::map<const Symbol*, std::shared_ptr<const EarlierHeading>> earlier_headings;
    NameText type_prefix;  // -C: the prefix of a routine's types, declared at file level
    // -C: the records whose fields are being declared, the record types of
    // the open WITH statements, the type of the last simple type read and
    // the symbol of the last l-value translated.
    std::vector<NameText> record_keys;
    std::vector<NameText> with_types;
    NameText last_type_key;
    const Symbol* last_lvalue_symbol = nullptr;
    bool last_lvalue_array = false;  // -C: the last l-value is a whole array
    bool last_lvalue_pointer = false;  // -C: the last l-value is a pointer itself, not what it points to
    // -C: the next l-value stands for a routine or a procedural value, not
    // for a call (the value for a procedural variable or parameter, @x);
    // whether the last l-value was one; and the last call made through a
    // procedural variable without arguments (f = nil compares f itself).
    bool procedural_value = false;
    bool last_lvalue_procedural = false;
    LineText procedural_call;
    LineText procedural_address;  // -C: the text of the last @p of a procedural p

    // -C: the OBJECT types of the file.  A type's struct holds its
    // ancestor's struct first (inherited_), so a pointer to it is a pointer
    // to its ancestor; a type with virtual methods has a table of pointers
    // to them (T_vmt_, its struct holding the ancestor's table first), and
    // its objects point to it from the field vmt_ of the first type of the
    // line that has one.
    struct ObjectMethod {
        NameText key;       // the method's name, upper case
        NameText slot;      // its C name in the table of virtual methods
        TokenText result;   // the C result type
        std::string parameters;  // the C parameters after self
        std::vector<Parameter> heading;
        std::uint16_t mask = 0;
        bool is_virtual = false;
        bool constructor = false;
        mutable Symbol symbol;  // for calls: the C function, VAR and string masks, the result type
    };
    struct ObjectType {
        NameText key;
        NameText cname;
        WordText tag;       // of its struct; the table's struct is tag + "vmt_"
        NameText ancestor;  // the ancestor's key, or empty
        bool has_table = false;
        bool exported = false;  // declared in a unit's interface
        bool imported = false;  // read from a unit's symbol file
        std::vector<ObjectMethod> methods;
    };
    std::vector<ObjectType> object_types;
    // -C: a field or method found in an object type or its ancestors, and
    // how many ancestors up.
    struct Member {
        const ObjectType* owner = nullptr;
        const ObjectMethod* method = nullptr;
        Symbol* field = nullptr;
        int depth = 0;
    };
    // -C: an object reached by a reference: a pointer to it, or the object
    // itself, of the type named by the key.
    struct ObjectRef {
        LineText text;
        bool pointer = true;
        NameText type_key;
    };

private:
    int translate(const std::vector<std::string>& args);
    void finish_after_fatal();
    void print_statistics();
    void derive_file_names();
    void derive_compilable_names();
    platform::LastComponent created_name_case() const;
    void write_usage_screen(bool pager);
    void write_usage_text();
};

// A name that C, its library or the support header uses (exact spelling).
bool is_reserved_c_name(std::string_view name);
// The whole program as main runs it: the translation on a stack of
// translation_stack_bytes; memory running out before the run can report it
// (no room for its thread or for the translator) ends with "Out of memory"
// and exit code 88.  Returns the exit code.
int run_translator(platform::Console& console, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment, const std::string& data_directory = {});

// -C: the path from an object type's struct to an ancestor's part of it.
LineText inherited_path(int depth);
// The C character constant for a character code.
TokenText char_literal(int code);
// Text helpers of the parsers.
// Every assignment and reference asks: in place.
inline bool ends_with_paren(std::string_view text) { return !text.empty() && text.back() == ')'; }
bool is_numeric_text(std::string_view text);
// text - n, computed when the text is a number (of 16 bits, or 32 when wide).
LineText subtract_offset(std::string_view text, std::int16_t n, bool wide = false);
bool is_string_letter(char type_letter);
// The code of a number or character literal as the scanner writes it; -1
// for any other text.
int literal_value(std::string_view item);
// The characters of a string or character literal without its quotes, as
// they stand inside a C string or, with in_format, inside a format.
LineText literal_chars(std::string_view literal, bool in_format = false);
// The decimal text of a 16-bit integer.
LineText int_text(std::int16_t n);

}  // namespace velt
