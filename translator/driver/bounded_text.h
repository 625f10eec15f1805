// Texts of bounded capacity: assigning or appending more than fits keeps the
// leading characters that fit and drops the rest silently.  A text that
// widens (the C texts of expressions, statements and tokens) is cut so only
// where the run asks for it: under -C it keeps every character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/short_texts.h"

namespace velt {

// Whether the texts that widen keep every character on this thread.  The
// run that translates on the thread sets it for its time (WideTexts), so
// that the texts stay plain values that need no reference to the run.
inline constinit thread_local bool texts_widen = false;

class WideTexts {
public:
    explicit WideTexts(bool widen) : saved_(texts_widen) { texts_widen = widen; }
    ~WideTexts() { texts_widen = saved_; }
    WideTexts(const WideTexts&) = delete;
    WideTexts& operator=(const WideTexts&) = delete;

private:
    bool saved_;
};

// Capacity characters are kept in place; a text that widens keeps a longer
// text whole in wide_ while texts_widen is set (made only then, so that the
// many short texts cost no more than a pointer).  A text that widens keeps
// in data_[0] its first character even when wide, and '\0' when empty, so
// that front() is that byte alone: every writer keeps it in step.
template <std::size_t Capacity, bool Widens = false>
class BoundedText {
    static_assert(Capacity < 65536);
    struct NoWideChars {};
    using WideChars = std::conditional_t<Widens, std::unique_ptr<std::string>, NoWideChars>;
    using Length = std::conditional_t<Widens, std::uint32_t, std::uint16_t>;

public:
    // Provided rather than defaulted, so that a value-initialized text
    // (LineText(), a {} argument) does not first zero all its characters.
    BoundedText() { mark_if_empty(); }  // NOLINT: not = default on purpose
    // Only the used characters are copied.
    BoundedText(const BoundedText& other) { copy_from(other); }
    BoundedText(BoundedText&& other) noexcept { take_from(other); }
    // (A text given itself is copied onto itself, which leaves it as it is.)
    BoundedText& operator=(const BoundedText& other) {
        copy_from(other);
        return *this;
    }
    BoundedText& operator=(BoundedText&& other) noexcept {
        if (this != &other) take_from(other);
        return *this;
    }
    BoundedText(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose
    BoundedText(const char* text) { assign(text); }       // NOLINT
    BoundedText(const std::string& text) { assign(text); }  // NOLINT
    template <std::size_t Other, bool OtherWidens>
    BoundedText(const BoundedText<Other, OtherWidens>& other) { copy_from(other); }  // NOLINT

    BoundedText& operator=(std::string_view text) { assign(text); return *this; }
    BoundedText& operator=(const char* text) { assign(text); return *this; }
    BoundedText& operator=(const std::string& text) { assign(text); return *this; }
    template <std::size_t Other, bool OtherWidens>
    BoundedText& operator=(const BoundedText<Other, OtherWidens>& other) { copy_from(other); return *this; }

    // The text may be a view of this text itself (t = t.view().substr(1)).
    // What does not fit is cut or widened out of line.
    void assign(std::string_view text) {
        if (text.size() > Capacity) {
            assign_beyond_capacity(text);
            return;
        }
        length_ = static_cast<Length>(text.size());
        platform::move_chars(data_.data(), text.data(), text.size());
        mark_if_empty();
    }
    void append(std::string_view text) {
        if (length_ + text.size() > Capacity) {
            append_beyond_capacity(text);
            return;
        }
        platform::move_chars(data_.data() + length_, text.data(), text.size());
        length_ = static_cast<Length>(length_ + text.size());
    }
    void push_back(char c) {
        if (length_ < Capacity) {
            data_[length_++] = c;
        } else if constexpr (Widens) {
            if (texts_widen) widen_to(std::string_view(&c, 1), length_);
        }
    }
    // Another text, appended: one of up to 16 characters is copied as one
    // block of 16, unused ones included, where this text has room for the
    // block, without measuring the room or where the other's characters are.
    template <std::size_t Other, bool OtherWidens>
    void append(const BoundedText<Other, OtherWidens>& other) {
        if constexpr (Capacity >= 16 && Other >= 16) {
            if (other.length_ <= 16 && length_ <= Capacity - 16) {
                char block[16];  // loaded whole first: other may be this text
                std::memcpy(block, other.data_.data(), 16);
                std::memcpy(data_.data() + length_, block, 16);
                length_ = static_cast<Length>(length_ + other.length_);
                if constexpr (!OtherWidens) mark_if_empty();  // other's data_[0] means nothing then
                return;
            }
        }
        append(other.view());
    }
    // Another text put before this one's characters: what
    // *this = BoundedText(other) + *this makes, in place.  Two texts of up
    // to 16 characters each are moved as two blocks of 16, where they fit.
    template <std::size_t Other, bool OtherWidens>
    void prepend(const BoundedText<Other, OtherWidens>& other) {
        if constexpr (Capacity >= 32 && Other >= 16) {
            if (other.length_ <= 16 && length_ <= 16) {
                char head[16], tail[16];  // both loaded first: other may be this text
                std::memcpy(head, other.data_.data(), 16);
                std::memcpy(tail, data_.data(), 16);
                std::memcpy(data_.data(), head, 16);
                std::memcpy(data_.data() + other.length_, tail, 16);
                length_ = static_cast<Length>(length_ + other.length_);
                if constexpr (!OtherWidens) mark_if_empty();  // other's data_[0] means nothing then
                return;
            }
        }
        prepend_beyond_blocks(other);
    }
    BoundedText& operator+=(std::string_view text) { append(text); return *this; }
    template <std::size_t Other, bool OtherWidens>
    BoundedText& operator+=(const BoundedText<Other, OtherWidens>& other) { append(other); return *this; }
    BoundedText& operator+=(char c) { push_back(c); return *this; }
    // The pieces (texts or characters) appended in turn, in place:
    // t.append(" ", op, " ", right) is t = t + " " + op + " " + right
    // without a copy of t at each step.
    template <class First, class... More>
        requires(sizeof...(More) > 0)
    void append(const First& first, const More&... more) {
        *this += first;
        ((*this += more), ...);
    }

    // The characters in place, to be written up to the capacity; set_size
    // then says how many are meaningful (at most the capacity).  Read
    // through a const text, the characters of the text, wherever they are.
    char* data() { return data_.data(); }
    const char* data() const { return chars(); }
    void set_size(std::size_t n) {
        length_ = static_cast<Length>(n < Capacity ? n : Capacity);
        mark_if_empty();
    }

    void clear() {
        length_ = 0;
        mark_if_empty();
    }
    void pop_back() { if (length_ > 0) truncate(length_ - 1u); }
    void truncate(std::size_t n) {
        if (n >= length_) return;
        if constexpr (Widens)
            if (length_ > Capacity && n <= Capacity) std::memcpy(data_.data(), wide_->data(), n);
        length_ = static_cast<Length>(n);
        mark_if_empty();
    }

    std::size_t size() const { return length_; }
    // The length at which a text is cut (a text that widens: unless the run widens texts).
    static constexpr std::size_t capacity() { return Capacity; }
    bool empty() const { return length_ == 0; }
    // (A text that widens is written through set, which keeps its first
    // character in step.)
    char& operator[](std::size_t i)
        requires(!Widens)
    {
        return chars()[i];
    }
    char operator[](std::size_t i) const { return chars()[i]; }
    void set(std::size_t i, char c) {
        chars()[i] = c;
        if constexpr (Widens)
            if (i == 0) data_[0] = c;
    }
    // The character at position i, or a blank beyond the end of the text.
    char at_or_blank(std::size_t i) const { return i < length_ ? chars()[i] : ' '; }
    // (A text that widens: the byte kept for it; another: one test.)
    char front() const {
        if constexpr (Widens) return data_[0];
        return length_ ? data_[0] : '\0';
    }
    // (One compare for a text that is neither empty nor wide: length_ - 1u
    // wraps around past the capacity for an empty one.)
    char back() const { return length_ - 1u < Capacity ? data_[length_ - 1u] : length_ ? chars()[length_ - 1] : '\0'; }

    // The characters put at to, where 16 may be written however many
    // there are; returns where they end.
    char* put_at(char* to) const {
        if constexpr (Capacity >= 16) {
            if (length_ <= 16) {
                std::memcpy(to, data_.data(), 16);
                return to + length_;
            }
        }
        platform::move_chars(to, chars(), length_);
        return to + length_;
    }
    std::string_view view() const { return {chars(), length_}; }
    operator std::string_view() const { return view(); }  // NOLINT
    std::string str() const { return std::string(view()); }

    // Compared at the other text's length, which for a literal is known
    // when compiling, and so are the branches of the comparison.
    bool operator==(std::string_view text) const {
        return text.size() == length_ && platform::equal_chars(chars(), text.data(), text.size());
    }
    template <std::size_t Other, bool OtherWidens>
    bool operator==(const BoundedText<Other, OtherWidens>& other) const { return *this == other.view(); }

private:
    template <std::size_t, bool>
    friend class BoundedText;

    bool is_wide() const { return Widens && length_ > Capacity; }
    void mark_if_empty() {
        if constexpr (Widens)
            if (length_ == 0) data_[0] = '\0';
    }
    char* chars() {
        if constexpr (Widens)
            if (length_ > Capacity) return wide_->data();
        return data_.data();
    }
    const char* chars() const {
        if constexpr (Widens)
            if (length_ > Capacity) return wide_->data();
        return data_.data();
    }
    // The slow ways, kept out of the short ones.
    [[gnu::noinline]] void assign_beyond_capacity(std::string_view text) {
        if constexpr (Widens) {
            if (texts_widen) {
                widen_to(text, 0);
                return;
            }
        }
        length_ = Capacity;
        platform::move_chars(data_.data(), text.data(), Capacity);
    }
    [[gnu::noinline]] void append_beyond_capacity(std::string_view text) {
        if constexpr (Widens) {
            if (texts_widen) {
                widen_to(text, length_);
                return;
            }
            truncate(Capacity);  // wide from a run that widened texts
        }
        std::size_t kept = length_ < Capacity ? length_ : Capacity;  // (which it is: for the compiler)
        platform::move_chars(data_.data() + kept, text.data(), Capacity - kept);
        length_ = Capacity;
    }
    template <std::size_t Other, bool OtherWidens>
    [[gnu::noinline]] void prepend_beyond_blocks(const BoundedText<Other, OtherWidens>& other) {
        BoundedText joined = other;
        joined.append(*this);
        *this = std::move(joined);
    }
    // The first keep characters of this text followed by more, kept whole
    // in wide_ (more may be a view of this text).
    [[gnu::noinline]] void widen_to(std::string_view more, std::size_t keep) {
        if constexpr (Widens) {
            auto chars = std::make_unique<std::string>();
            chars->reserve(keep + more.size());
            chars->append(this->chars(), keep);
            chars->append(more.data(), more.size());
            wide_ = std::move(chars);
            length_ = static_cast<Length>(wide_->size());
            data_[0] = (*wide_)[0];
        }
    }

    // Tokens and names are copied all the time and are mostly short: such a
    // text is copied as one block of 16 characters, unused ones included,
    // which is cheaper than copying exactly its length; so is an expression
    // of up to 32 characters, as two blocks.
    template <std::size_t Other, bool OtherWidens>
    void copy_from(const BoundedText<Other, OtherWidens>& other) {
        if constexpr (Capacity >= 16 && Other >= 16) {
            if (other.length_ <= 16) {
                copy_block<16>(other);
                return;
            }
        }
        if constexpr (Capacity >= 32 && Other >= 32) {
            if (other.length_ <= 32) {
                copy_block<32>(other);
                return;
            }
        }
        assign(other.view());
    }
    template <std::size_t Block, std::size_t Other, bool OtherWidens>
    void copy_block(const BoundedText<Other, OtherWidens>& other) {
        char block[Block];  // loaded whole first: other may be this text
        std::memcpy(block, other.data_.data(), Block);
        std::memcpy(data_.data(), block, Block);
        length_ = other.length_;
        if constexpr (!OtherWidens) mark_if_empty();  // other's data_[0] means nothing then
    }
    // A wide text hands its characters over.
    void take_from(BoundedText& other) {
        if constexpr (Widens) {
            if (other.is_wide()) {
                take_wide(other);
                return;
            }
        }
        copy_from(other);
    }
    [[gnu::noinline]] void take_wide(BoundedText& other) {
        if constexpr (Widens) {
            wide_ = std::move(other.wide_);
            length_ = other.length_;
            data_[0] = other.data_[0];
            other.length_ = 0;
            other.mark_if_empty();
        }
    }

    std::array<char, Capacity> data_;  // only the first length_ characters are meaningful
    Length length_ = 0;
    [[no_unique_address]] WideChars wide_;
};

template <std::size_t N, bool W>
BoundedText<N, W> operator+(BoundedText<N, W> text, std::string_view more) {
    text.append(more);
    return text;
}
template <std::size_t N, bool W, std::size_t Other, bool OtherWidens>
BoundedText<N, W> operator+(BoundedText<N, W> text, const BoundedText<Other, OtherWidens>& more) {
    text.append(more);
    return text;
}
template <std::size_t N, bool W>
BoundedText<N, W> operator+(BoundedText<N, W> text, char more) {
    text.push_back(more);
    return text;
}

// A piece of a joined line put at to, where 16 characters may be written
// past its end; returns where the next piece goes.  A literal (the only
// array of characters given as a piece) is copied at the length known when
// compiling, a short text as a block of 16.
template <std::size_t N>
char* put_piece(char* to, const char (&literal)[N]) {
    std::memcpy(to, literal, N - 1);
    return to + (N - 1);
}
template <std::size_t N, bool W>
char* put_piece(char* to, const BoundedText<N, W>& text) {
    return text.put_at(to);
}
inline char* put_piece(char* to, std::string_view text) {
    platform::move_chars(to, text.data(), text.size());
    return to + text.size();
}
// The size of a piece, and the first character of the first piece ('\0'
// when it is empty), without finding where a text's characters are.
template <std::size_t N>
constexpr std::size_t piece_size(const char (&)[N]) {
    return N - 1;
}
template <std::size_t N, bool W>
std::size_t piece_size(const BoundedText<N, W>& text) {
    return text.size();
}
inline std::size_t piece_size(std::string_view text) { return text.size(); }
template <std::size_t N, class... More>
constexpr char piece_front(const char (&literal)[N], const More&...) {
    return literal[0];
}
template <std::size_t N, bool W, class... More>
char piece_front(const BoundedText<N, W>& text, const More&...) {
    return text.front();
}
template <class... More>
char piece_front(std::string_view text, const More&...) {
    return text.empty() ? '\0' : text.front();
}

// The capacities the translator uses.
using TokenText = BoundedText<80, true>;   // a token (widens)
using NameText = BoundedText<40>;          // an identifier's Pascal or C name
using FileNameText = BoundedText<64>;      // a file name or directory
using WordText = BoundedText<127>;         // an indentation, a directive or command word
using LineText = BoundedText<255, true>;   // an expression, a format, a line (widens)

}  // namespace velt
