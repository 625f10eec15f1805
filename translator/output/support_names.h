// The names that generated C relies on.  The support header "veltmac.h" and
// its run-time library define them; every translator takes them from here.
#pragma once

#include <string_view>

namespace velt::support {

inline constexpr std::string_view header = "veltmac.h";

// Sets: setof(e, lo,__,hi, _E) builds a set value, inset(x,set) tests
// membership, setrec is the type of SET variables.
inline constexpr std::string_view setof = "setof";
inline constexpr std::string_view set_range = "__";
inline constexpr std::string_view set_end = "_E";
inline constexpr std::string_view inset = "inset";
inline constexpr std::string_view setrec = "setrec";

// Strings and characters.
inline constexpr std::string_view cpos = "cpos";  // cpos(c,s): position of a character
inline constexpr std::string_view spos = "spos";  // spos(p,s): position of a string
inline constexpr std::string_view chr = "chr";    // chr(x): character of code x
inline constexpr std::string_view ctos = "ctos";  // ctos(c): one-character string
inline constexpr std::string_view scat = "scat";  // scat("fmt",args): temporary formatted string
inline constexpr std::string_view sbld = "sbld";  // sbld(t,"fmt",args): formatted into t
inline constexpr std::string_view first = "first";  // first(s): first character of s

// Formatted input and output.
inline constexpr std::string_view fscanv = "fscanv";
inline constexpr std::string_view fiscanf = "fiscanf";
inline constexpr std::string_view iprintf = "iprintf";

// Ports and memory.
inline constexpr std::string_view inportb = "inportb";
inline constexpr std::string_view inport = "inport";
inline constexpr std::string_view outportb = "outportb";
inline constexpr std::string_view outport = "outport";
inline constexpr std::string_view peekb = "peekb";
inline constexpr std::string_view peek = "peek";
inline constexpr std::string_view pokeb = "pokeb";
inline constexpr std::string_view poke = "poke";
inline constexpr std::string_view mk_fp = "MK_FP";

// Types.
inline constexpr std::string_view strsiz = "STRSIZ";
inline constexpr std::string_view strptr = "strptr";
inline constexpr std::string_view boolean = "boolean";
inline constexpr std::string_view file = "file";
inline constexpr std::string_view text = "text";

// Standard C names the translation writes directly.
inline constexpr std::string_view strcmp = "strcmp";
inline constexpr std::string_view strcpy = "strcpy";
inline constexpr std::string_view printf = "printf";
inline constexpr std::string_view fprintf = "fprintf";
inline constexpr std::string_view fscanf = "fscanf";
inline constexpr std::string_view malloc = "malloc";
inline constexpr std::string_view sizeof_ = "sizeof";
inline constexpr std::string_view exit = "exit";

// -C: formatted input and output through the library's files, the size and
// address of an l-value, and NEW.
inline constexpr std::string_view velt_write = "velt_write";
inline constexpr std::string_view velt_read = "velt_read";
inline constexpr std::string_view velt_ref = "VELT_REF";
inline constexpr std::string_view velt_new = "velt_new";
inline constexpr std::string_view file_of = "VELT_FILE_OF";
// -C: the length byte s[0] of a string, read and set; whole arrays copied.
inline constexpr std::string_view length_byte = "VELT_LENGTH_BYTE";
inline constexpr std::string_view set_length = "VELT_SET_LENGTH";
inline constexpr std::string_view copy_array = "VELT_COPY";
// -C: the null pointer, whatever the spelling of NIL.
inline constexpr std::string_view nil = "nil";

// -C: a string function's result copied into storage that outlives the
// call.
inline constexpr std::string_view string_result = "velt_sret";

// Names the translator makes up: WITH record pointers, labels, the variant
// path, and the stand-in for a missing l-value.
inline constexpr std::string_view with_pointer = "with";
inline constexpr std::string_view label_prefix = "label_";
inline constexpr std::string_view variant_path = "v.s";
inline constexpr std::string_view missing_lvalue = "lvalue";

}  // namespace velt::support
