// A symbol-table entry, and the codes of its base types and classes.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "translator/driver/bounded_text.h"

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
    Symbol* next = nullptr;
    Symbol* shadowed = nullptr;  // the older entry of the same name in the same list
};

// A list of symbols used as a stack: searched newest first, entries taken
// off only at the head.  An index by name finds the newest entry of a name
// at once, however long the list grows.
class SymbolList {
public:
    SymbolList() = default;
    SymbolList(const SymbolList&) = delete;
    SymbolList& operator=(const SymbolList&) = delete;

    Symbol* head() const { return head_; }
    // The newest entry whose name is the key, or none.
    Symbol* find(std::string_view key) const {
        auto found = newest_.find(key);
        return found == newest_.end() ? nullptr : found->second;
    }
    void push(Symbol* entry);
    // Takes the head off the list; the caller owns it.
    Symbol* pop();

private:
    // FNV-1a: names are short, and this is asked for every identifier.
    struct NameHash {
        std::size_t operator()(std::string_view name) const {
            std::uint64_t h = 14695981039346656037ull;
            for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
            return static_cast<std::size_t>(h);
        }
    };

    Symbol* head_ = nullptr;
    std::unordered_map<std::string_view, Symbol*, NameHash> newest_;  // keys view the entries' names
};

}  // namespace velt
