// C names of user identifiers under -C: a name that C, its library or the
// support header already uses, or that hides a standard routine or variable,
// gets a trailing underscore, so that the program and the library link.
#include <algorithm>
#include <iterator>

#include "translator/translator.h"

namespace velt {

namespace {

// Sorted, compared exactly: C is case-sensitive.
constexpr std::string_view reserved_names[] = {
    "EOF", "FALSE", "MK_FP", "NULL", "STRSIZ", "TRUE", "_Alignas", "_Alignof", "_Atomic", "_Bool", "_Complex",
    "_Generic", "_Imaginary", "_Noreturn", "_Static_assert", "_Thread_local", "abort", "abs", "access", "acos", "asin",
    "asm", "atan", "atan2", "atof", "atoi", "atol", "auto", "bcmp", "bool", "boolean", "break", "bsearch", "byte",
    "bzero", "calloc", "case", "ceil", "char", "chr", "clock", "close", "const", "continue", "cos", "cosh", "cpos",
    "creat", "ctime", "ctos", "default", "delete", "div", "do", "double", "dup", "else", "enum", "environ", "errno",
    "exit", "exp", "extern", "fabs", "false", "fclose", "feof", "ferror", "fflush", "fgetc", "fgets", "file", "first",
    "fiscanf", "float", "floor", "fmod", "fopen", "for", "fork", "fprintf", "fputc", "fputs", "fread", "free",
    "freopen", "fscanf", "fscanv", "fseek", "ftell", "fwrite", "gamma", "getc", "getchar", "getenv", "gets", "goto",
    "if", "index", "inline", "inport", "inportb", "inset", "int", "integer", "iprintf", "isalnum", "isalpha",
    "isdigit", "islower", "isspace", "isupper", "j0", "j1", "jn", "kill", "labs", "ldiv", "link", "log", "log10",
    "long", "longjmp", "lseek", "main", "malloc", "memchr", "memcmp", "memcpy", "memmove", "memset", "mkdir", "open",
    "outport", "outportb", "pause", "peek", "peekb", "pipe", "poke", "pokeb", "pow", "printf", "putc", "putchar",
    "puts", "qsort", "raise", "rand", "random", "read", "real", "realloc", "register", "remove", "rename", "restrict",
    "return", "rewind", "rindex", "rmdir", "round", "sbld", "scanf", "scat", "select", "setjmp", "setof", "setrec",
    "short", "signal", "signed", "sin", "sinh", "sizeof", "sleep", "spos", "sprintf", "sqrt", "srand", "sscanf",
    "static", "stderr", "stdin", "stdout", "strcat", "strchr", "strcmp", "strcpy", "strlen", "strncat", "strncmp",
    "strncpy", "strptr", "strrchr", "strstr", "strtok", "struct", "switch", "system", "tan", "tanh", "text", "time",
    "tolower", "toupper", "true", "trunc", "typedef", "typeof", "union", "unlink", "unsigned", "void", "volatile",
    "wait", "while", "word", "write", "y0", "y1", "yn",
};

}  // namespace

bool is_reserved_c_name(std::string_view name) {
    return std::binary_search(std::begin(reserved_names), std::end(reserved_names), name);
}

// The C name of a user identifier declared now: its spelling, with a
// trailing underscore under -C when C, the library, a standard identifier
// that it hides or a constant's #define has that name already.
NameText Translator::compilable_name(std::string_view spelled) const {
    NameText name = spelled;
    if (!opt.compilable) return name;
    if (is_reserved_c_name(name) || hides_library_symbol(spelled) || hides_defined_constant(spelled)) name += '_';
    return name;
}

}  // namespace velt
