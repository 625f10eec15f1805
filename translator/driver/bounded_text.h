// Texts of bounded capacity: assigning or appending more than fits keeps the
// leading characters that fit and drops the rest silently.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/short_texts.h"

namespace velt {

template <std::size_t Capacity>
class BoundedText {
    static_assert(Capacity < 65536);

public:
    BoundedText() = default;
    // Only the used characters are copied.
    BoundedText(const BoundedText& other) { copy_from(other); }
    BoundedText& operator=(const BoundedText& other) {
        if (this != &other) copy_from(other);
        return *this;
    }
    BoundedText(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose
    BoundedText(const char* text) { assign(text); }       // NOLINT
    BoundedText(const std::string& text) { assign(text); }  // NOLINT
    template <std::size_t Other>
    BoundedText(const BoundedText<Other>& other) { copy_from(other); }  // NOLINT

    BoundedText& operator=(std::string_view text) { assign(text); return *this; }
    BoundedText& operator=(const char* text) { assign(text); return *this; }
    BoundedText& operator=(const std::string& text) { assign(text); return *this; }
    template <std::size_t Other>
    BoundedText& operator=(const BoundedText<Other>& other) { copy_from(other); return *this; }

    // The text may be a view of this text itself (t = t.view().substr(1)).
    void assign(std::string_view text) {
        length_ = static_cast<std::uint16_t>(text.size() < Capacity ? text.size() : Capacity);
        platform::move_chars(data_.data(), text.data(), length_);
    }
    void append(std::string_view text) {
        std::size_t room = Capacity - length_;
        std::size_t n = text.size() < room ? text.size() : room;
        platform::move_chars(data_.data() + length_, text.data(), n);
        length_ = static_cast<std::uint16_t>(length_ + n);
    }
    void push_back(char c) {
        if (length_ < Capacity) data_[length_++] = c;
    }
    BoundedText& operator+=(std::string_view text) { append(text); return *this; }
    BoundedText& operator+=(char c) { push_back(c); return *this; }

    // The characters, to be written in place up to the capacity; set_size
    // then says how many are meaningful.
    char* data() { return data_.data(); }
    const char* data() const { return data_.data(); }
    void set_size(std::size_t n) { length_ = static_cast<std::uint16_t>(n < Capacity ? n : Capacity); }

    void clear() { length_ = 0; }
    void pop_back() { if (length_ > 0) --length_; }
    void truncate(std::size_t n) { if (n < length_) length_ = static_cast<std::uint16_t>(n); }

    std::size_t size() const { return length_; }
    static constexpr std::size_t capacity() { return Capacity; }
    bool empty() const { return length_ == 0; }
    char& operator[](std::size_t i) { return data_[i]; }
    char operator[](std::size_t i) const { return data_[i]; }
    // The character at position i, or a blank beyond the end of the text.
    char at_or_blank(std::size_t i) const { return i < length_ ? data_[i] : ' '; }
    char front() const { return length_ ? data_[0] : '\0'; }
    char back() const { return length_ ? data_[length_ - 1] : '\0'; }

    std::string_view view() const { return {data_.data(), length_}; }
    operator std::string_view() const { return view(); }  // NOLINT
    std::string str() const { return std::string(view()); }

    bool operator==(std::string_view text) const {
        return text.size() == length_ && platform::equal_chars(data_.data(), text.data(), length_);
    }
    template <std::size_t Other>
    bool operator==(const BoundedText<Other>& other) const { return *this == other.view(); }

private:
    template <std::size_t Other>
    friend class BoundedText;

    // Tokens and names are copied all the time and are mostly short: such a
    // text is copied as one block of 16 characters, unused ones included,
    // which is cheaper than copying exactly its length.
    template <std::size_t Other>
    void copy_from(const BoundedText<Other>& other) {
        if constexpr (Capacity >= 16 && Other >= 16) {
            if (other.length_ <= 16) {
                std::memcpy(data_.data(), other.data_.data(), 16);
                length_ = other.length_;
                return;
            }
        }
        assign(other.view());
    }

    std::array<char, Capacity> data_;  // only the first length_ characters are meaningful
    std::uint16_t length_ = 0;
};

template <std::size_t N>
BoundedText<N> operator+(BoundedText<N> text, std::string_view more) {
    text.append(more);
    return text;
}
template <std::size_t N>
BoundedText<N> operator+(BoundedText<N> text, char more) {
    text.push_back(more);
    return text;
}

// The capacities the translator uses.
using TokenText = BoundedText<80>;      // a token
using NameText = BoundedText<40>;       // an identifier's Pascal or C name
using FileNameText = BoundedText<64>;   // a file name or directory
using WordText = BoundedText<127>;      // an indentation, a directive or command word
using LineText = BoundedText<255>;      // an expression, a format, a line

}  // namespace velt
