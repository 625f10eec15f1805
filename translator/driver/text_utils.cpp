#include "translator/driver/text_utils.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace velt {

std::string_view padding(std::size_t size, int width) {
    static constexpr std::array<char, LineText::capacity()> blanks = [] {
        std::array<char, LineText::capacity()> all{};
        all.fill(' ');
        return all;
    }();
    // Up to the width, at least one, and within the capacity (a text already
    // at it, cut or widened, is given one, which only a widened text keeps).
    std::size_t count = width > static_cast<int>(size) ? static_cast<std::size_t>(width) - size : 1;
    if (size < LineText::capacity()) count = std::min(count, LineText::capacity() - size);
    else count = 1;
    return {blanks.data(), count};
}

void append_padding(LineText& text, int width) {
    std::size_t size = text.size();
    std::size_t count = padding(size, width).size();
    // Most texts are padded to a tab column a few places on: a block of 16
    // blanks is written where it fits, and only count of them are kept.
    if (count <= 16 && size <= LineText::capacity() - 16) {
        std::memset(text.data() + size, ' ', 16);
        text.set_size(size + count);
    } else {
        text.append(padding(size, width));
    }
}

LineText pad_right(std::string_view text, int width) {
    LineText padded = text;
    append_padding(padded, width);
    return padded;
}

char upcase_char(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

namespace {

// Digits, ":;<=>?@", the capitals A to F, and "$" survive the filter.
bool kept_by_numeric_filter(char c) { return (c >= 0x30 && c <= 0x46) || c == '$'; }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::int32_t numeric_value(std::string_view text) {
    BoundedText<127> kept;
    for (char c : text.substr(0, 127)) {
        if (c >= 'a' && c <= 'f') c = upcase_char(c);
        if (kept_by_numeric_filter(c)) kept.push_back(c);
    }
    if (kept.empty()) return 0;
    std::string_view digits = kept.view();
    bool hex = digits.front() == '$';
    if (hex) digits.remove_prefix(1);
    if (digits.empty()) return 0;
    std::uint64_t value = 0;
    for (char c : digits) {
        int d = hex ? hex_digit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (d < 0) return 0;
        value = value * (hex ? 16 : 10) + static_cast<unsigned>(d);
        if (value > (hex ? 0xFFFFFFFFull : 0x7FFFFFFFull)) return 0;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::int16_t integer_value(std::string_view text) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(numeric_value(text) & 0xFFFF));
}

std::int16_t c_numeric_value(std::string_view text) {
    if (text.substr(0, 2) == "0x") {
        BoundedText<127> dollar = "$";
        dollar.append(text.substr(2));
        return integer_value(dollar);
    }
    return integer_value(text);
}

LineText get_environment(const std::vector<std::string>& environment, std::string_view name) {
    for (const auto& entry : environment)
        if (std::string_view(entry).substr(0, name.size()) == name) return std::string_view(entry).substr(name.size());
    return {};
}

}  // namespace velt
