// Classes of source characters, looked up in one table, so that the scanner
// can take a whole run of characters of one kind from the read buffer at
// once.  No class holds for a carriage return or a line feed: a run never
// crosses a line end, which the reader must see one at a time.
#pragma once

#include <array>
#include <cstdint>

namespace velt {

enum CharClass : std::uint8_t {
    cc_ident = 1,           // continues an identifier: letters, digits, "_", "@"
    cc_blank = 2,           // indentation: blank, tab, NUL, form feed
    cc_string_text = 4,     // stands in a string literal as it is: not "'", '"', "\"
    cc_brace_comment = 8,   // comment text before a "}"
    cc_paren_comment = 16,  // comment text before a "*"
    cc_ident_start = 32,    // begins an identifier: letters, "_"
    cc_single = 64,         // a token of its own, whatever follows: not the first of a longer one
    cc_number = 128,        // continues a number: digits, hex letters, "$"
};

namespace detail {

constexpr std::array<std::uint8_t, 256> make_char_classes() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool digit = c >= '0' && c <= '9';
        std::uint8_t k = 0;
        if (letter || digit || c == '_' || c == '@') k |= cc_ident;
        if (c == ' ' || c == '\t' || c == '\0' || c == '\f') k |= cc_blank;
        if (c != '\'' && c != '"' && c != '\\') k |= cc_string_text;
        if (c != '}') k |= cc_brace_comment;
        if (c != '*') k |= cc_paren_comment;
        if (letter || c == '_') k |= cc_ident_start;
        bool starts_more = letter || digit || c == '_' || c == '$' || c == '\'' || c == '^' || c == '#' ||
                           c == '<' || c == '>' || c == ':' || c == '.' || c == '{' || c == '(';
        if (!starts_more) k |= cc_single;
        if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '$') k |= cc_number;
        if (c == '\r' || c == '\n') k = 0;
        classes[static_cast<std::size_t>(c)] = k;
    }
    return classes;
}

inline constexpr std::array<std::uint8_t, 256> char_classes = make_char_classes();

}  // namespace detail

inline bool has_class(char c, std::uint8_t classes) {
    return (detail::char_classes[static_cast<unsigned char>(c)] & classes) != 0;
}

}  // namespace velt
