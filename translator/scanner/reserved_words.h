// The reserved words of at most eight characters, told from an identifier
// by the key hash the scanner makes of it anyway: one table load and one
// compare instead of a test of each word.  They are the words the scanner
// classifies (VAR, BEGIN ...) and those that are looked up in vain on
// nearly every use (IF, THEN, DO ...), which a program cannot declare; the
// symbol index records whether one was ever entered all the same (a unit
// file may hold anything), and the scanner looks it up from then on.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "translator/symbols/key_hash.h"

namespace velt {

// What a word is to the scanner: BEGIN and END become braces, keywords
// begin a section or a routine; CONSTRUCTOR and DESTRUCTOR begin a routine
// under -C.
enum class Word : std::uint8_t { other, keyword, begin, end, method };

// The first eight characters of a text (or fewer) as a load of them from
// memory gives them, zeros after them.
constexpr std::uint64_t first_word_of(std::string_view text) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < text.size() && i < 8; ++i) {
        std::uint64_t c = static_cast<unsigned char>(text[i]);
        word |= std::endian::native == std::endian::little ? c << (8 * i) : c << (56 - 8 * i);
    }
    return word;
}

namespace reserved {

struct Spelling {
    std::string_view text;
    Word kind;
};
inline constexpr Spelling spellings[] = {
    {"VAR", Word::keyword},     {"TYPE", Word::keyword},    {"CASE", Word::keyword},
    {"CONST", Word::keyword},   {"LABEL", Word::keyword},   {"MODULE", Word::keyword},
    {"PROGRAM", Word::keyword}, {"OVERLAY", Word::keyword}, {"FORWARD", Word::keyword},
    {"FUNCTION", Word::keyword}, {"EXTERNAL", Word::keyword}, {"BEGIN", Word::begin},
    {"END", Word::end},         {"AND", Word::other},       {"ARRAY", Word::other},
    {"DIV", Word::other},       {"DO", Word::other},        {"DOWNTO", Word::other},
    {"ELSE", Word::other},      {"FOR", Word::other},       {"GOTO", Word::other},
    {"IF", Word::other},        {"IN", Word::other},        {"MOD", Word::other},
    {"OF", Word::other},        {"OR", Word::other},        {"PACKED", Word::other},
    {"RECORD", Word::other},    {"REPEAT", Word::other},    {"SET", Word::other},
    {"SHL", Word::other},       {"SHR", Word::other},       {"THEN", Word::other},
    {"TO", Word::other},        {"UNTIL", Word::other},     {"WHILE", Word::other},
    {"WITH", Word::other},      {"XOR", Word::other},       {"UNIT", Word::other},
    {"USES", Word::other},      {"OBJECT", Word::other},
};
static_assert(std::size(spellings) <= 64, "one bit each in a word");

constexpr std::uint64_t hash_of(std::string_view text) {
    return KeyHash::finish(KeyHash::mix(text.size(), first_word_of(text)));
}

inline constexpr unsigned slot_bits = 8;
inline constexpr std::size_t slot_count = std::size_t{1} << slot_bits;

constexpr std::size_t slot_at(std::uint64_t hash, unsigned shift) {
    return static_cast<std::size_t>(hash >> shift) & (slot_count - 1);
}

// The bits of the hash that give every word a slot of its own.
constexpr unsigned find_shift() {
    for (unsigned shift = 0; shift + slot_bits <= 64; ++shift) {
        std::array<bool, slot_count> taken{};
        bool distinct = true;
        for (const Spelling& s : spellings) {
            std::size_t i = slot_at(hash_of(s.text), shift);
            distinct = distinct && !taken[i];
            taken[i] = true;
        }
        if (distinct) return shift;
    }
    return 64;
}
inline constexpr unsigned shift = find_shift();
static_assert(shift < 64, "no slot of its own for every word: more slot bits");

// A slot: the hash of a word's key (0 for none: no key of an identifier
// has it), its kind and the number of its bit in the mask of words entered
// as keys.
struct Slot {
    std::uint64_t hash = 0;
    Word kind = Word::other;
    std::uint8_t number = 0;
};

constexpr std::array<Slot, slot_count> make_slots() {
    std::array<Slot, slot_count> slots{};
    std::uint8_t number = 0;
    for (const Spelling& s : spellings) slots[slot_at(hash_of(s.text), shift)] = {hash_of(s.text), s.kind, number++};
    return slots;
}
inline constexpr std::array<Slot, slot_count> slots = make_slots();

}  // namespace reserved

// The slot of a key's hash: a reserved word's when the hashes are equal.
// An identifier of at most eight characters is told by its hash: the hash
// is (length ^ word) times an odd number, so two of one hash have words that
// differ at most in the first byte; neither holds a zero byte, so their
// lengths are equal too, and so are their words.
inline const reserved::Slot& reserved_slot(std::uint64_t hash) {
    return reserved::slots[reserved::slot_at(hash, reserved::shift)];
}

// The bit of a reserved word whose key has this hash, or 0.  A longer key of
// the same hash only makes the word looked up from then on.
inline std::uint64_t reserved_bit(std::uint64_t hash) {
    const reserved::Slot& slot = reserved_slot(hash);
    return slot.hash == hash ? std::uint64_t{1} << slot.number : 0;
}

}  // namespace velt
