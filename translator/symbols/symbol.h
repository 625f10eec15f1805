// A symbol-table entry, and the codes of its base types and classes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "translator/driver/bounded_text.h"
#include "translator/driver/text_utils.h"
#include "translator/scanner/reserved_words.h"
#include "translator/symbols/key_hash.h"

namespace velt {

// Base-type codes; also the values of expr_type.
enum BaseType : std::uint8_t {
    t_int = 0,
    t_long = 1,
    t_double = 2,
    t_strptr = 3,
    t_char = 4,
    t_struct = 5,
    t_file = 6,
    t_boolean = 7,
    t_void = 8,
};

enum SymbolClass : std::uint8_t {
    c_scalar = 0,
    c_constant = 1,
    c_function = 2,
    c_structure = 3,
    c_array = 4,
    c_pointer = 5,
    c_builtin = 6,
    c_none = 7,
};

// The C type name of a base-type code, and the name of a class code; codes
// out of range (from a damaged unit symbol file) give "?".
std::string_view c_type_name(std::uint8_t symtype);
std::string_view class_name(std::uint8_t symclass);

struct Symbol {
    std::uint8_t symtype = t_void;
    std::uint8_t symclass = c_scalar;
    NameText name;    // the lookup key: upper case, at most 40 characters
    NameText cname;   // the C text written for the identifier
    std::int16_t pars = -1;
    std::uint16_t varmask = 0;
    std::int16_t base = 0;
    std::uint16_t limit = 0;
    std::int16_t level = 0;   // the output level it was declared at (-C: whose frame holds it)
    bool library = false;     // a standard or unit symbol, not the program's own
    bool is_type = false;     // -C: a type name (a cast when followed by "(")
    NameText type_key;        // -C: the key of its type (an array's element type, a pointer's target)
    NameText owner_key;       // -C: a field's record (the key of the record type or variable)
    std::uint16_t string_mask = 0;    // -C: a routine's string parameters, one bit each
    std::vector<std::int16_t> bases;  // -C: an array's lower bound in each dimension
    bool absolute = false;    // -C: an ABSOLUTE variable, declared as a pointer and used as (*name)
    bool framed = false;      // -C: a routine's variable that its nested routines reach through its frame
    bool frame_pointer = false;  // -C: its frame member points to it (else it is the pointer the variable is)
    // -C: a variable, field, parameter or type of a procedural type: a
    // pointer to a routine whose result type is symtype; call_mask marks its
    // VAR parameters (a field keeps its depth in varmask) and string_mask its
    // string parameters.
    bool procedural = false;
    std::uint16_t call_mask = 0;
    std::uint16_t procedural_mask = 0;  // -C: the parameters of procedural types, of a routine or procedural type
    bool pointer_result = false;  // -C: a procedural symbol's routine returns a pointer (f = nil calls it)
    bool procedural_result = false;  // -C: a function whose result is of a procedural type
    // -C: the segment of its routine's frame that holds it (a variable), or
    // of its parent's frame that its link_ points to (a nested routine).
    std::int16_t frame_segment = 0;
    bool forward = false;     // -C: a FORWARD heading whose body is still to come
    // -C: a routine's parameters from the 17th on, which the masks cannot
    // hold: the kinds of each one.
    std::vector<std::uint8_t> more_parameters;
    static constexpr std::uint8_t var_parameter = 1, string_parameter = 2, procedural_parameter = 4;
    std::uint64_t key_hash = 0;  // SymbolIndex::hash of its name, set as it is indexed
    Symbol* next = nullptr;
    Symbol* shadowed = nullptr;  // the older entry of the same name in the same list

    // A record's field: no parameter count, and the depth of the records
    // being declared in varmask.
    bool is_field() const { return pars < 0 && varmask != 0; }
    // -C: of the procedural type given: takes the routine it points to.
    void take_procedural_shape(const Symbol& type) {
        procedural = true;
        call_mask = type.call_mask;
        string_mask = type.string_mask;
        procedural_mask = type.procedural_mask;
        more_parameters = type.more_parameters;
        pointer_result = type.pointer_result;
    }
};

// The newest entry of each name in one list, found by hashing the name
// (SymbolIndex::hash, mix ... are the key hash's): open addressing with
// linear probing over a table whose size is a power of two, kept at most
// half full (and grown fourfold, so at least an eighth full once grown).
class SymbolIndex : public KeyHash {
public:
    Symbol* find(std::string_view name, std::uint64_t h) const { return slots_[slot_of(name, h)].newest; }
    // The entry, whose key_hash is set, becomes the newest of its name; the
    // one it hides is kept in its shadowed link.  In place: every
    // declaration enters its names.
    void put(Symbol* entry) {
        Slot& slot = slots_[slot_of(entry->name, entry->key_hash)];
        entry->shadowed = slot.newest;
        reserved_named_ |= reserved_bit(entry->key_hash);
        if (!slot.newest) ++used_;
        slot = {entry->key_hash, entry};
        if (2 * used_ > slots_.size()) grow();
    }
    // The newest entry of its name is taken out; the one it hid comes back.
    // In place: every entry is taken out at the end of its routine.
    void take_out(Symbol* entry) {
        // The entry is the newest of its name: its slot is the one that holds it.
        std::size_t i = home_slot(entry->key_hash);
        while (slots_[i].newest != entry) i = (i + 1) & mask_;
        if (entry->shadowed) {
            slots_[i].newest = entry->shadowed;
            return;
        }
        // The name leaves the index: later entries of its probe run move up so
        // that every entry stays reachable from its home slot.
        --used_;
        slots_[i] = {};
        for (std::size_t j = (i + 1) & mask_; slots_[j].newest; j = (j + 1) & mask_) {
            std::size_t home = home_slot(slots_[j].hash);
            bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            slots_[j] = {};
            i = j;
        }
    }
    // The reserved words (translator/scanner/reserved_words.h) that were
    // ever entered as keys, one bit each: the scanner looks them up.
    std::uint64_t reserved_named() const { return reserved_named_; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        Symbol* newest = nullptr;  // none: the slot is free
    };
    // Every identifier is looked up: in place.
    std::size_t slot_of(std::string_view name, std::uint64_t h) const {
        std::size_t i = home_slot(h);
        while (slots_[i].newest && !(slots_[i].hash == h && holds_key(*slots_[i].newest, name))) i = (i + 1) & mask_;
        return i;
    }
    // Whether the entry, whose hash is the key's, has the key as its name.
    // A key of one word needs no compare of its characters: its hash is
    // (length ^ word) times an odd number, which no other word gives, so
    // the hash and the length tell it.  A longer key is compared out of line,
    // so that the look-up of a short one needs few registers.
    static bool holds_key(const Symbol& entry, std::string_view key) {
        return entry.name.size() == key.size() && (key.size() <= 8 || has_long_name(entry, key));
    }
    [[gnu::noinline]] static bool has_long_name(const Symbol& entry, std::string_view key);
    std::size_t home_slot(std::uint64_t h) const { return static_cast<std::size_t>(h >> shift_); }
    [[gnu::noinline]] void grow();

    std::vector<Slot> slots_ = std::vector<Slot>(64);
    std::size_t mask_ = 63;  // the size of slots_ less one
    unsigned shift_ = 58;    // 64 less the bits of a slot's number
    std::size_t used_ = 0;
    std::uint64_t reserved_named_ = 0;
};

// The key of a name, upper case and cut to the key length, and its hash
// (SymbolIndex::hash of the key): made in one pass, eight characters at a
// time.
struct SymbolKey {
    NameText text;
    std::uint64_t hash;
};
// The name in the text made its key in place; its hash is returned.  The
// last word (the only one of nearly every name) is taken apart from the
// loop: an empty name's "last word" is mixed in as zero, which leaves its
// hash zero, as hash gives it.
inline std::uint64_t make_key(NameText& text) {
    static_assert(NameText::capacity() % 8 == 0, "whole words");
    // The characters past the key's end in its last word are left out of
    // the hash; upper-casing them changes nothing that counts.
    char* chars = text.data();
    std::size_t size = text.size();
    std::uint64_t h = size;
    auto upcase_at = [chars](std::size_t i) {
        std::uint64_t word;
        std::memcpy(&word, chars + i, 8);
        word = upcase_word(word);
        std::memcpy(chars + i, &word, 8);
        return word;
    };
    std::size_t i = 0;
    for (; size - i > 8; i += 8) h = SymbolIndex::mix(h, upcase_at(i));
    return SymbolIndex::finish(SymbolIndex::mix(h, SymbolIndex::first_bytes(upcase_at(i), size - i)));
}
inline SymbolKey symbol_key(std::string_view name) {
    SymbolKey key{name, 0};
    key.hash = make_key(key.text);
    return key;
}

// A list of symbols used as a stack: searched newest first, entries taken
// off only at the head.  The index finds the newest entry of a name at
// once, however long the list grows.
class SymbolList {
public:
    SymbolList() = default;
    SymbolList(const SymbolList&) = delete;
    SymbolList& operator=(const SymbolList&) = delete;

    Symbol* head() const { return head_; }
    // The newest entry whose name is the key (of the given hash), or none.
    Symbol* find(std::string_view key, std::uint64_t h) const { return index_.find(key, h); }
    Symbol* find(std::string_view key) const { return index_.find(key, SymbolIndex::hash(key)); }
    std::uint64_t reserved_named() const { return index_.reserved_named(); }
    void push(Symbol* entry) { push(entry, SymbolIndex::hash(entry->name)); }
    // The same with the hash of the entry's name made already.
    void push(Symbol* entry, std::uint64_t h) {
        entry->key_hash = h;
        entry->next = head_;
        head_ = entry;
        index_.put(entry);
    }
    // Takes the head off the list; the caller owns it.
    Symbol* pop() {
        Symbol* entry = head_;
        head_ = entry->next;
        index_.take_out(entry);
        return entry;
    }

private:
    Symbol* head_ = nullptr;
    SymbolIndex index_;
};

}  // namespace velt
