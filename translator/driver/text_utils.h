// Small text utilities shared by option handling and the parsers.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "translator/driver/bounded_text.h"

namespace velt {

// The text followed by blanks up to at least width; at least one blank is
// always appended.  At most 255 characters.
LineText pad_right(std::string_view text, int width);
// The blanks of pad_right appended to the text in place.
void append_padding(LineText& text, int width);
// pad_right for a text, copied as a text is.
template <std::size_t N, bool W>
LineText pad_right(const BoundedText<N, W>& text, int width) {
    LineText padded = text;
    append_padding(padded, width);
    return padded;
}
// The blanks that pad_right appends to a text of size characters (as the
// text is kept: at most 255, or more only when texts widen).
std::string_view padding(std::size_t size, int width);
// Those blanks as a piece of a joined line (put_piece), written as a block
// of 16 where there are no more.
struct Padding {
    std::string_view blanks;
    operator std::string_view() const { return blanks; }  // NOLINT: implicit on purpose
};
inline char* put_piece(char* to, Padding padding) {
    std::size_t count = padding.blanks.size();
    if (count <= 16) std::memset(to, ' ', 16);
    else std::memset(to, ' ', count);
    return to + count;
}

// Capitals for the letters a to z; everything else unchanged.  Every
// identifier is upper-cased, so eight characters at a time: in each byte of
// a word the test for a to z sets its top bit, which, moved to the 0x20 bit,
// makes the capital.
inline std::uint64_t upcase_word(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    std::uint64_t seven_bits = word & (0x7F * ones);
    std::uint64_t from_a = seven_bits + (0x80 - 'a') * ones;  // top bit: at least 'a'
    std::uint64_t past_z = seven_bits + (0x7F - 'z') * ones;  // top bit: beyond 'z'
    std::uint64_t small = from_a & ~past_z & ~word & (0x80 * ones);
    return word ^ small >> 2;
}
// upcase_string for a text that widened beyond its capacity: character by
// character, out of the way of the short texts.
template <std::size_t N, bool W>
[[gnu::noinline]] void upcase_wide(BoundedText<N, W>& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] >= 'a' && text[i] <= 'z') text.set(i, static_cast<char>(text[i] - 'a' + 'A'));
}
// In place.  Bytes past the end of the text but within its capacity may
// change; they mean nothing.
template <std::size_t N, bool W>
void upcase_string(BoundedText<N, W>& text) {
    if constexpr (W) {
        if (text.size() > N) {
            upcase_wide(text);
            return;
        }
    }
    char* chars = text.data();
    std::size_t size = text.size();
    std::size_t i = 0;
    for (; i < size && i + 8 <= N; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, chars + i, 8);
        word = upcase_word(word);
        std::memcpy(chars + i, &word, 8);
    }
    if constexpr (N % 8 != 0)  // the last characters of a capacity that is not whole words
        for (; i < size; ++i)
            if (chars[i] >= 'a' && chars[i] <= 'z') chars[i] = static_cast<char>(chars[i] - 'a' + 'A');
}
char upcase_char(char c);
// Small letters for the capitals A to Z.
template <std::size_t N, bool W>
void downcase_string(BoundedText<N, W>& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] >= 'A' && text[i] <= 'Z') text.set(i, static_cast<char>(text[i] - 'A' + 'a'));
}

// The value of a Pascal integer literal (decimal, or "$" and hexadecimal
// digits) after dropping every character but the codes 0x30 to 0x46, "$"
// and the letters a to f (read as capitals); 0 when it does not convert.
std::int32_t numeric_value(std::string_view text);
// numeric_value cut to 16 bits.
std::int16_t integer_value(std::string_view text);
// As integer_value, reading a leading "0x" as "$".
std::int16_t c_numeric_value(std::string_view text);

// The part after name (which includes its "=") of the first entry of the
// environment that begins with name; empty when none does.
LineText get_environment(const std::vector<std::string>& environment, std::string_view name);

}  // namespace velt
