// A symbol-table entry, and the codes of its base types and classes.
#pragma once

#include <cstdint>
#include <string_view>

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
};

}  // namespace velt
