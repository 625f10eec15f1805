// The key hash of a name, which the scanner makes as it upper-cases an
// identifier and the symbol index files entries by.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace velt {

class KeyHash {
public:
    // Every identifier is hashed, so eight characters at a time: whole
    // words, the last one filled up with zeros.  The scanner makes the same
    // words as it upper-cases a token, and hashes them with mix and finish.
    static std::uint64_t hash(std::string_view name) {
        const char* p = name.data();
        std::size_t n = name.size();
        std::uint64_t h = n;
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            h = mix(h, word);
        }
        if (n > 0) h = mix(h, load_part(p, n));
        return finish(h);
    }
    static constexpr std::uint64_t mix(std::uint64_t h, std::uint64_t word) {
        return (h ^ word) * multiplier;
    }
    // Odd, so that mix gives a different hash for every word (holds_key).
    static constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    static_assert(multiplier % 2 == 1);
    // The first n bytes (1 to 8) of a word loaded from memory, the rest
    // zeros: one load of its mask, not a shift count made from n.
    static std::uint64_t first_bytes(std::uint64_t word, std::size_t n) { return word & first_bytes_masks[n]; }
    static constexpr std::array<std::uint64_t, 9> first_bytes_masks = [] {
        std::array<std::uint64_t, 9> masks{};
        for (std::size_t n = 1; n <= 8; ++n) {
            if constexpr (std::endian::native == std::endian::little) masks[n] = ~0ull >> (64 - 8 * n);
            else masks[n] = ~0ull << (64 - 8 * n);
        }
        return masks;
    }();
    // Nothing is left to do: a slot is taken from the high bits of the
    // hash, which the last multiplication has made of every character.
    static constexpr std::uint64_t finish(std::uint64_t h) { return h; }

private:
    // The n characters at p (1 to 7) as first_bytes would leave them of a
    // whole word; two loads that may overlap, which the shift lines up.
    static std::uint64_t load_part(const char* p, std::size_t n) {
        if constexpr (std::endian::native != std::endian::little) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, n);
            return word;
        }
        if (n >= 4) {
            std::uint32_t head, tail;
            std::memcpy(&head, p, 4);
            std::memcpy(&tail, p + n - 4, 4);
            return head | static_cast<std::uint64_t>(tail) << (8 * (n - 4));
        }
        auto byte = [](char c) { return static_cast<std::uint64_t>(static_cast<unsigned char>(c)); };
        return byte(p[0]) | (n > 1 ? byte(p[1]) << 8 : 0) | (n > 2 ? byte(p[2]) << 16 : 0);
    }
};

}  // namespace velt
