// The shipped system unit symbol file: loaded through the translator's own
// loader, checked entry by entry against its design, checked record by record
// for a well-formed file, and used by the expression translator.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/translator_fixture.h"
#include "tests/unit/unit_symbol_file.h"

using namespace velt;
using namespace unit_symbol_file;

namespace {

// data/VELTSYS.UNS of the source tree this test was compiled from.
std::string shipped_path() { return data_path("VELTSYS.UNS"); }

class SystemUnits : public TranslatorFixture {
protected:
    // Opens a run on a source with an empty system file in its directory,
    // then loads the shipped file by its full name on top of what the start
    // of the run loaded, so its entries are the ones found.
    void load(const std::string& source = "x\n") {
        prepare(source);
        ASSERT_TRUE(std::filesystem::exists(shipped_path())) << shipped_path();
        std::string before = console.output;
        translator->read_unit_symbols(shipped_path(), translator->global_symbols);
        loader_output = console.output.substr(before.size());
    }

    Symbol* entry(const char* name) { return translator->find_symbol(translator->global_symbols, name); }

    std::string loader_output;
};

TEST_F(SystemUnits, LoadsWithoutComplaint) {
    load();
    EXPECT_EQ(loader_output.find("Damaged unit symbol file"), std::string::npos) << loader_output;
    EXPECT_EQ(loader_output, "");
    EXPECT_FALSE(translator->error_recovery);
}

struct Expected {
    const char* name;
    const char* cname;
    SymbolClass symclass;
    BaseType symtype;
    int pars;
    int varmask;
    int limit;
    int base;
};

// The design, worked out from what each routine does with its arguments.
const Expected expected_entries[] = {
    {"VAL", "val", c_function, t_void, 3, 6, 0, 0},
    {"INC", "inc", c_function, t_void, 2, 1, 0, 0},
    {"DEC", "dec", c_function, t_void, 2, 1, 0, 0},
    {"LENGTH", "length", c_function, t_int, 1, 0, 0, 0},
    {"COPY", "copy", c_function, t_strptr, 3, 0, 0, 0},
    {"CONCAT", "concat", c_function, t_strptr, 2, 0, 0, 0},
    {"INSERT", "insert", c_function, t_void, 3, 0, 0, 0},
    {"DELETE", "pas_delete", c_function, t_void, 3, 0, 0, 0},
    {"UPCASE", "upcase", c_function, t_char, 1, 0, 0, 0},
    {"FILLCHAR", "fillchar", c_function, t_void, 3, 1, 0, 0},
    {"MOVE", "move", c_function, t_void, 3, 3, 0, 0},
    {"SIZEOF", "sizeof", c_function, t_int, 1, 0, 0, 0},
    {"GETMEM", "getmem", c_function, t_void, 2, 1, 0, 0},
    {"DISPOSE", "dispose", c_function, t_void, 1, 1, 0, 0},
    {"ASSIGN", "assign", c_function, t_void, 2, 1, 0, 0},
    {"CLOSE", "pas_close", c_function, t_void, 1, 1, 0, 0},
    {"RENAME", "pas_rename", c_function, t_void, 2, 1, 0, 0},
    {"EOF", "eof", c_function, t_boolean, 1, 1, 0, 0},
    {"FILESIZE", "filesize", c_function, t_long, 1, 1, 0, 0},
    {"BLOCKREAD", "blockread", c_function, t_void, 4, 11, 0, 0},
    {"IORESULT", "ioresult", c_function, t_int, 0, 0, 0, 0},
    {"PARAMSTR", "paramstr", c_function, t_strptr, 1, 0, 0, 0},
    {"SQRT", "sqrt", c_function, t_double, 1, 0, 0, 0},
    {"LN", "log", c_function, t_double, 1, 0, 0, 0},
    {"ARCTAN", "atan", c_function, t_double, 1, 0, 0, 0},
    {"INT", "pas_int", c_function, t_double, 1, 0, 0, 0},
    {"ROUND", "pas_round", c_function, t_long, 1, 0, 0, 0},
    {"TRUNC", "pas_trunc", c_function, t_long, 1, 0, 0, 0},
    {"ABS", "pas_abs", c_function, t_int, 1, 0, 0, 0},
    {"RANDOM", "pas_random", c_function, t_int, 1, 0, 0, 0},
    {"PTR", "MK_FP", c_function, t_void, 2, 0, 0, 0},
    {"SEG", "seg", c_function, t_int, 1, 1, 0, 0},
    {"BREAK", "pas_break", c_function, t_void, 0, 0, 0, 0},
    {"MAXINT", "maxint", c_constant, t_int, -1, 0, 32767, 0},
    {"PI", "pi", c_constant, t_double, -1, 0, 0, 0},
    {"INPUT", "input", c_scalar, t_file, -1, 0, 0, 0},
    {"OUTPUT", "output", c_scalar, t_file, -1, 0, 0, 0},
    {"EXITPROC", "exitproc", c_pointer, t_void, -1, 0, 0, 0},
    {"FILEMODE", "filemode", c_scalar, t_int, -1, 0, 255, 0},
    {"SHORTINT", "shortint", c_scalar, t_int, -1, 0, 127, 0},
    {"EXTENDED", "extended", c_scalar, t_double, -1, 0, 0, 0},
    {"POINTER", "pointer", c_pointer, t_void, -1, 0, 0, 0},
    {"OPENSTRING", "openstring", c_scalar, t_strptr, -1, 0, 0, 1},
};

TEST_F(SystemUnits, EntriesHaveTheirDesignedFields) {
    load();
    for (const Expected& e : expected_entries) {
        Symbol* s = entry(e.name);
        ASSERT_NE(s, nullptr) << e.name;
        EXPECT_EQ(s->cname.str(), e.cname) << e.name;
        EXPECT_EQ(s->symclass, e.symclass) << e.name;
        EXPECT_EQ(s->symtype, e.symtype) << e.name;
        EXPECT_EQ(s->pars, e.pars) << e.name;
        EXPECT_EQ(s->varmask, e.varmask) << e.name;
        EXPECT_EQ(s->limit, e.limit) << e.name;
        EXPECT_EQ(s->base, e.base) << e.name;
    }
}

// Loaded at the start of a run, the entries lie below the "<predef>" marker:
// they count as predefined.
TEST_F(SystemUnits, StartOfRunLoadsThemAmongThePredefined) {
    prepare("x\n", read_bytes(shipped_path()));
    bool below_marker = false;
    int found = 0;
    for (const Symbol* s = translator->global_symbols.head(); s; s = s->next) {
        if (s->cname == "<predef>") below_marker = true;
        if (s->name == "VAL" || s->name == "MAXINT" || s->name == "INPUT") {
            EXPECT_TRUE(below_marker) << s->name.str();
            ++found;
        }
    }
    EXPECT_EQ(found, 3);
    EXPECT_EQ(console.output.find("Damaged"), std::string::npos) << console.output;
}

TEST(SystemUnitsFile, EveryRecordIsWellFormed) {
    std::string bytes = read_bytes(shipped_path());
    ASSERT_FALSE(bytes.empty()) << shipped_path();
    // CR LF ends every line, the last one included; no bare CR or LF.
    expect_crlf_text(bytes);
    if (HasFatalFailure()) return;
    std::vector<std::string> lines = crlf_lines(bytes);
    ASSERT_EQ(lines.size() % 3, 0u);
    std::vector<Record> records = parse_records(lines);
    ASSERT_GT(records.size(), 60u);

    // The names the translator creates itself must not come again.
    const std::set<std::string> predefined = {"BOOLEAN", "INTEGER", "WORD", "LONGINT", "REAL", "CHAR", "BYTE",
                                              "FILE",    "TEXT",    "TRUE", "FALSE",   "STRING", "NOT", "CHR",
                                              "POS",     "STR",     "PORT", "PORTW",   "MEM",  "MEMW", "EXIT"};
    // C keywords; two stand for the same thing in C and are allowed.
    const std::set<std::string> keywords = {
        "auto",   "break",  "case",     "char",   "const",    "continue", "default",  "do",     "double",
        "else",   "enum",   "extern",   "float",  "for",      "goto",     "if",       "inline", "int",
        "long",   "register", "restrict", "return", "short",  "signed",   "sizeof",   "static", "struct",
        "switch", "typedef", "union",   "unsigned", "void",   "volatile", "while",    "delete", "new"};
    const std::set<std::string> same_meaning_keywords = {"double", "sizeof"};
    // C library and POSIX names a Pascal name could fall on; only those of
    // the same meaning may be used.
    const std::set<std::string> library = {"abs",  "close", "rename", "remove", "random", "trunc", "round",
                                           "truncate", "chdir", "mkdir", "rmdir", "read", "write", "open",
                                           "exp",  "log",   "sin",    "cos",    "sqrt",   "atan",  "floor",
                                           "time", "exit",  "free",   "signal", "system", "toupper"};
    const std::set<std::string> same_meaning_library = {"exp", "log", "sin", "cos", "sqrt", "atan"};

    std::set<std::string> names;
    for (const Record& r : records) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(names.insert(r.name).second) << "declared twice";
        EXPECT_EQ(predefined.count(r.name), 0u);
        EXPECT_LE(r.name.size(), 40u);
        EXPECT_TRUE(is_c_identifier(r.name));
        EXPECT_TRUE(std::none_of(r.name.begin(), r.name.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
        EXPECT_LE(r.cname.size(), 40u);
        EXPECT_TRUE(is_c_identifier(r.cname)) << r.cname;
        EXPECT_TRUE(!keywords.count(r.cname) || same_meaning_keywords.count(r.cname)) << r.cname;
        EXPECT_TRUE(!library.count(r.cname) || same_meaning_library.count(r.cname)) << r.cname;

        EXPECT_GE(r.symclass, c_scalar);
        EXPECT_LT(r.symclass, c_none);
        EXPECT_GE(r.symtype, t_int);
        EXPECT_LE(r.symtype, t_void);
        EXPECT_GE(r.base, -32768);
        EXPECT_LE(r.base, 32767);
        EXPECT_GE(r.limit, 0);
        EXPECT_LE(r.limit, 65535);
        EXPECT_GE(r.pars, -2);
        EXPECT_LE(r.pars, 16);
        // A routine is exactly what has a parameter count; its mask names
        // only parameters it has.  Everything else is no record field.
        EXPECT_EQ(r.pars >= 0, r.symclass == c_function);
        if (r.pars >= 0) {
            EXPECT_LT(r.varmask, 1L << r.pars);
            EXPECT_EQ(r.base, 0);
            EXPECT_EQ(r.limit, 0);
        } else {
            EXPECT_EQ(r.varmask, 0);
        }
    }
}

// What the translator writes for the loaded list is the shipped file with its
// records in the reverse order (loading pushes each record on the list): the
// file is in the translator's own form, byte for byte.
TEST_F(SystemUnits, WritingTheLoadedEntriesGivesTheFileReversed) {
    prepare("x\n");
    SymbolList loaded;
    translator->read_unit_symbols(shipped_path(), loaded);
    std::string written = directory + "/AGAIN.UNS";
    translator->write_unit_symbols(written, loaded.head(), nullptr);
    translator->release_symbols(loaded, nullptr);

    std::vector<std::string> shipped = crlf_lines(read_bytes(shipped_path()));
    std::vector<std::string> again = crlf_lines(read_bytes(written));
    ASSERT_EQ(again.size(), shipped.size());
    ASSERT_EQ(shipped.size() % 3, 0u);
    std::size_t n = shipped.size() / 3;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(again[3 * (n - 1 - i) + k], shipped[3 * i + k]) << shipped[3 * i];
    EXPECT_EQ(read_bytes(written).size(), read_bytes(shipped_path()).size());
}

struct CallCase {
    const char* source;
    const char* c_text;
    BaseType type;
};

class SystemUnitCalls : public SystemUnits, public ::testing::WithParamInterface<CallCase> {};

// The entries at work: the C names, the "()" of a routine named alone, the
// "&" of the VAR mask and the result types, by the translation rules.
TEST_P(SystemUnitCalls, TranslateByTheirEntries) {
    const CallCase& c = GetParam();
    load(std::string(c.source) + "\n");
    declare("s", t_strptr, c_scalar, -1, 0, 1);
    declare("t", t_strptr, c_scalar, -1, 0, 1);
    declare("n", t_int, c_scalar, -1, 0, 0, 32767);
    declare("code", t_int, c_scalar, -1, 0, 0, 32767);
    declare("x", t_double, c_scalar);
    declare("ch", t_char, c_scalar, -1, 0, 0, 255);
    declare("f", t_file, c_scalar);
    declare("buf", t_int, c_array, -1, 0, 1, 255);
    declare("rec", t_struct, c_structure);
    declare("name", t_strptr, c_scalar, -1, 1, 1);
    declare("p", t_int, c_pointer);
    begin();
    EXPECT_EQ(translator->pexpr().str(), c.c_text) << c.source;
    EXPECT_EQ(translator->expr_type, c.type) << c.source;
    EXPECT_FALSE(translator->error_recovery) << c.source;
}

const CallCase calls[] = {
    {"val(s, n, code)", "val(s,&n,&code)", t_void},
    {"inc(n)", "inc(&n)", t_void},
    {"dec(n, 2)", "dec(&n,2)", t_void},
    {"length(s) + 1", "length(s) + 1", t_int},
    {"copy(s, 2, n)", "copy(s,2,n)", t_strptr},
    {"upcase(ch)", "upcase(ch)", t_char},
    // A string argument is passed as it is, a field of a record too.
    {"insert(t, s, 1)", "insert(t,s,1)", t_void},
    {"insert(t, rec.name, 1)", "insert(t,rec.name,1)", t_void},
    {"delete(s, 1, n)", "pas_delete(s,1,n)", t_void},
    // Untyped buffers: an array stays, a record and a number get "&",
    // a dereference loses its "*".
    {"fillchar(buf, sizeof(buf), 0)", "fillchar(buf,sizeof(buf),0)", t_void},
    {"fillchar(rec, sizeof(rec), 0)", "fillchar(&rec,sizeof(rec),0)", t_void},
    {"move(p^, n, 2)", "move(p,&n,2)", t_void},
    {"blockread(f, buf, 10, n)", "blockread(&f,buf,10,&n)", t_void},
    {"getmem(p, 10)", "getmem(&p,10)", t_void},
    {"assign(f, s)", "assign(&f,s)", t_void},
    {"close(f)", "pas_close(&f)", t_void},
    {"eof(f)", "eof(&f)", t_boolean},
    {"eof", "eof()", t_boolean},
    {"ioresult", "ioresult()", t_int},
    {"filesize(f)", "filesize(&f)", t_long},
    {"sqrt(x) + ln(x)", "sqrt(x) + log(x)", t_double},
    {"arctan(x)", "atan(x)", t_double},
    {"round(x)", "pas_round(x)", t_long},
    {"random", "pas_random()", t_int},
    {"pi", "pi", t_double},
    {"maxint", "maxint", t_int},
    {"ptr(seg0040, $17)", "MK_FP(seg0040,0x17)", t_void},
    {"seg(rec)", "seg(&rec)", t_int},
    {"ofs(buf)", "ofs(buf)", t_int},
};
INSTANTIATE_TEST_SUITE_P(Calls, SystemUnitCalls, ::testing::ValuesIn(calls));

}  // namespace
