// Copies and comparisons of the short texts that both programs handle all
// the time: a token, a name, a piece of output.  Most are a few characters
// long, and a call to the library costs more than the work itself, so up to
// 16 characters are handled in place with two loads of 8, 4 or 2 bytes that
// may overlap each other, or one of a single character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

namespace short_text_detail {

// The first and the last sizeof(Word) of n characters (n at least that
// many), both loaded before either is stored.
template <class Word>
void move_ends(char* to, const char* from, std::size_t n) {
    Word head, tail;
    std::memcpy(&head, from, sizeof(Word));
    std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
    std::memcpy(to, &head, sizeof(Word));
    std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}

template <class Word>
bool equal_ends(const char* a, const char* b, std::size_t n) {
    Word a1, a2, b1, b2;
    std::memcpy(&a1, a, sizeof(Word));
    std::memcpy(&a2, a + n - sizeof(Word), sizeof(Word));
    std::memcpy(&b1, b, sizeof(Word));
    std::memcpy(&b2, b + n - sizeof(Word), sizeof(Word));
    return ((a1 ^ b1) | (a2 ^ b2)) == 0;
}

}  // namespace short_text_detail

// As memmove: the areas may overlap.  Both loads are made before either
// store, which keeps an overlapping source intact.
inline void move_chars(char* to, const char* from, std::size_t n) {
    using namespace short_text_detail;
    if (n >= 8) {
        if (n > 16) std::memmove(to, from, n);
        else move_ends<std::uint64_t>(to, from, n);
    } else if (n >= 4) {
        move_ends<std::uint32_t>(to, from, n);
    } else if (n >= 2) {
        move_ends<std::uint16_t>(to, from, n);
    } else if (n > 0) {
        *to = *from;
    }
}

// As memcmp(a, b, n) == 0.
inline bool equal_chars(const char* a, const char* b, std::size_t n) {
    using namespace short_text_detail;
    if (n >= 8) {
        if (n > 16) return std::memcmp(a, b, n) == 0;
        return equal_ends<std::uint64_t>(a, b, n);
    }
    if (n >= 4) return equal_ends<std::uint32_t>(a, b, n);
    if (n >= 2) return equal_ends<std::uint16_t>(a, b, n);
    return n == 0 || *a == *b;
}

}  // namespace platform
