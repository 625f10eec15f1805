// The shipped symbol files of the standard units Dos, Crt, Printer, Graph,
// Strings, WinDos and Overlay:
// loaded through the translator's own loader, checked record by record for
// a well-formed file, checked entry by entry against the units' Pascal
// declarations, and used by the expression translator.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/unit/translator_fixture.h"
#include "tests/unit/unit_symbol_file.h"

using namespace velt;
using namespace unit_symbol_file;

namespace {

const char* const unit_files[] = {"DOS.UNS",   "CRT.UNS",     "PRINTER.UNS", "GRAPH.UNS",
                                  "STRINGS.UNS", "WINDOS.UNS", "OVERLAY.UNS"};

class StandardUnits : public TranslatorFixture {
protected:
    // Opens a run on the source and loads the files by their full names, as
    // USES Dos, Crt, Printer, Graph, Strings, WinDos, Overlay would; what
    // the loader wrote to the console is kept.
    void load(const std::string& source = "x\n") {
        prepare(source);
        std::string before = console.output;
        for (const char* file : unit_files) translator->read_unit_symbols(data_path(file), translator->global_symbols);
        loader_output = console.output.substr(before.size());
    }

    std::string loader_output;
};

class StandardUnitFile : public StandardUnits, public ::testing::WithParamInterface<const char*> {};

TEST_P(StandardUnitFile, LoadsEveryRecordWithoutComplaint) {
    prepare("x\n");
    const std::string path = data_path(GetParam());
    std::size_t records = crlf_lines(read_bytes(path)).size() / 3;
    ASSERT_GT(records, 0u) << path;

    SymbolList loaded;
    translator->read_unit_symbols(path, loaded);
    std::size_t count = 0;
    for (const Symbol* s = loaded.head(); s; s = s->next) ++count;
    translator->release_symbols(loaded, nullptr);

    EXPECT_EQ(console.output.find("Damaged unit symbol file"), std::string::npos) << console.output;
    EXPECT_EQ(console.output, "");
    EXPECT_FALSE(translator->error_recovery);
    EXPECT_EQ(count, records);
}

// The C name is the Pascal name in lower case, except for these, whose
// lower-case name is a C library function of another meaning.
const std::map<std::string, std::string> renamed = {{"GETDATE", "pas_getdate"}, {"GETENV", "pas_getenv"},
                                                    {"STRLEN", "pas_strlen"},   {"STRCAT", "pas_strcat"},
                                                    {"STRLCAT", "pas_strlcat"}};

std::string lower(std::string t) {
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
}

TEST_P(StandardUnitFile, EveryRecordIsWellFormed) {
    const std::string bytes = read_bytes(data_path(GetParam()));
    expect_crlf_text(bytes);
    if (HasFatalFailure()) return;
    std::vector<std::string> lines = crlf_lines(bytes);
    ASSERT_EQ(lines.size() % 3, 0u);
    std::vector<Record> records = parse_records(lines);

    const std::set<std::string> c_keywords = {
        "auto",     "break",  "case",     "char",   "const",  "continue", "default", "do",     "double",
        "else",     "enum",   "extern",   "float",  "for",    "goto",     "if",      "inline", "int",
        "long",     "register", "restrict", "return", "short", "signed",  "sizeof",  "static", "struct",
        "switch",   "typedef", "union",   "unsigned", "void", "volatile", "while",   "delete", "new",
        "private",  "public", "class",    "this"};
    // C library and POSIX functions a lower-cased name of these units would
    // fall on.  A record field is a member name in C and clashes with none.
    const std::set<std::string> c_library = {"getdate", "getenv", "time", "exit", "system", "signal",
                                             "sleep", "pause", "abs", "close", "remove", "rename",
                                             "strlen", "strcat", "strlcat", "strcpy", "strncpy", "strchr",
                                             "strrchr", "strstr", "strdup", "strcmp", "strncmp", "strcasecmp"};

    std::set<std::string> names;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(names.insert(r.name).second) << "declared twice";
        EXPECT_LE(r.name.size(), 40u);
        EXPECT_TRUE(is_c_identifier(r.name));
        for (char c : r.name) EXPECT_FALSE(c >= 'a' && c <= 'z') << "lower-case letter in the name";

        EXPECT_LE(r.cname.size(), 40u);
        EXPECT_TRUE(is_c_identifier(r.cname)) << r.cname;
        EXPECT_EQ(c_keywords.count(r.cname), 0u) << r.cname;
        const bool field = r.symclass != c_function && r.varmask == 1;
        if (!field) {
            EXPECT_EQ(c_library.count(r.cname), 0u) << r.cname;
        }
        auto rename = renamed.find(r.name);
        EXPECT_EQ(r.cname, rename == renamed.end() ? lower(r.name) : rename->second);

        // The class builtin is left to names the translator handles itself.
        EXPECT_GE(r.symclass, c_scalar);
        EXPECT_LE(r.symclass, c_pointer);
        EXPECT_GE(r.symtype, t_int);
        EXPECT_LE(r.symtype, t_void);
        EXPECT_GE(r.base, -32768);
        EXPECT_LE(r.base, 32767);
        EXPECT_GE(r.limit, 0);
        EXPECT_LE(r.limit, 65535);
        if (r.symclass == c_function) {
            EXPECT_GE(r.pars, 0);
            EXPECT_LE(r.pars, 16);
            EXPECT_LT(r.varmask, 1L << r.pars);
            EXPECT_EQ(r.base, 0);
            EXPECT_EQ(r.limit, 0);
        } else {
            EXPECT_EQ(r.pars, -1);
            // Not a routine: the mask field is the record nesting depth.
            EXPECT_TRUE(r.varmask == 0 || r.varmask == 1) << r.varmask;
        }
        if (r.symclass == c_constant) {
            EXPECT_EQ(r.varmask, 0);
            EXPECT_EQ(r.base, 0);
        }
        // A field follows its record type or another field of it, as a
        // record's entries are written: the type, then its fields newest
        // first.
        if (field) {
            ASSERT_GT(i, 0u) << "field at the start of the file";
            const Record& before = records[i - 1];
            EXPECT_TRUE((before.symclass != c_function && before.varmask == 1) ||
                        (before.symclass == c_structure && before.symtype == t_struct))
                << "field after " << before.name;
        }
    }
}

// Written back by the translator, the loaded entries give the file with its
// records in the reverse order: the file is in the translator's own form.
TEST_P(StandardUnitFile, WritingTheLoadedEntriesGivesTheFileReversed) {
    prepare("x\n");
    const std::string path = data_path(GetParam());
    SymbolList loaded;
    translator->read_unit_symbols(path, loaded);
    const std::string written = directory + "/AGAIN.UNS";
    translator->write_unit_symbols(written, loaded.head(), nullptr);
    translator->release_symbols(loaded, nullptr);

    std::vector<std::string> shipped = crlf_lines(read_bytes(path));
    std::vector<std::string> again = crlf_lines(read_bytes(written));
    ASSERT_EQ(again.size(), shipped.size());
    ASSERT_EQ(shipped.size() % 3, 0u);
    const std::size_t n = shipped.size() / 3;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(again[3 * (n - 1 - i) + k], shipped[3 * i + k]) << shipped[3 * i];
    EXPECT_EQ(read_bytes(written).size(), read_bytes(path).size());
}

INSTANTIATE_TEST_SUITE_P(Files, StandardUnitFile, ::testing::ValuesIn(unit_files));

// A program may name all the units with the system unit loaded. A name that
// two units share must have the same entry in both (Crt's and Graph's
// colours, the Dos records that WinDos repeats), and none may repeat a
// system unit name or a name the translator creates itself. The one
// exception: Graph's PaletteType.Size is a byte, Dos's SearchRec.Size a
// longint; whichever unit USES names later wins.
TEST(StandardUnitFiles, NamesSharedAcrossTheUnitsHaveOneEntry) {
    std::map<std::string, std::pair<std::string, std::string>> seen;  // name -> (file, entry)
    for (const char* name : {"BOOLEAN", "INTEGER", "WORD", "LONGINT", "REAL", "CHAR", "BYTE", "FILE", "TEXT",
                             "TRUE", "FALSE", "STRING", "NOT", "CHR", "POS", "STR", "PORT", "PORTW", "MEM",
                             "MEMW", "EXIT"})
        seen[name] = {"the translator", ""};
    for (const Record& r : parse_records(crlf_lines(read_bytes(data_path("VELTSYS.UNS")))))
        seen[r.name] = {"VELTSYS.UNS", ""};
    ASSERT_GT(seen.size(), 60u);
    auto entry = [](const Record& r) {
        return r.cname + " " + std::to_string(r.symclass) + " " + std::to_string(r.symtype) + " " +
               std::to_string(r.base) + " " + std::to_string(r.limit) + " " + std::to_string(r.pars) + " " +
               std::to_string(r.varmask);
    };
    std::size_t shared = 0;
    for (const char* file : unit_files)
        for (const Record& r : parse_records(crlf_lines(read_bytes(data_path(file))))) {
            auto found = seen.find(r.name);
            if (found == seen.end()) {
                seen[r.name] = {file, entry(r)};
                continue;
            }
            ++shared;
            if (r.name == "SIZE" && std::string(file) == "GRAPH.UNS") continue;
            EXPECT_EQ(entry(r), found->second.second)
                << r.name << " of " << file << " differs from the entry in " << found->second.first;
        }
    EXPECT_GT(shared, 40u);  // sixteen colours, the Dos records and routines in WinDos
}

struct Expected {
    const char* name;
    const char* cname;
    SymbolClass symclass;
    BaseType symtype;
    int pars;
    int varmask;  // a routine's VAR parameters; for a record field, 1
    int limit;
    int base;
};

// Worked out from the units' Pascal declarations: the parameter list gives
// pars and the mask (VAR parameters except strings), the result type the
// type; a constant's value is its limit ($10 = 16, $800 = 2048,
// $D7B0 = 55216); a field of a record has nesting depth 1; byte has limit
// 255, word 0, integer 32767, boolean 1, a string type base 1.
const Expected expected_entries[] = {
    // Crt
    {"GOTOXY", "gotoxy", c_function, t_void, 2, 0, 0, 0},          // (X, Y: Byte)
    {"WINDOW", "window", c_function, t_void, 4, 0, 0, 0},          // (X1, Y1, X2, Y2: Byte)
    {"KEYPRESSED", "keypressed", c_function, t_boolean, 0, 0, 0, 0},
    {"READKEY", "readkey", c_function, t_char, 0, 0, 0, 0},
    {"WHEREX", "wherex", c_function, t_int, 0, 0, 0, 0},           // : Byte
    {"WHEREY", "wherey", c_function, t_int, 0, 0, 0, 0},
    {"CLRSCR", "clrscr", c_function, t_void, 0, 0, 0, 0},
    {"DELAY", "delay", c_function, t_void, 1, 0, 0, 0},            // (MS: Word)
    {"TEXTCOLOR", "textcolor", c_function, t_void, 1, 0, 0, 0},
    {"TEXTMODE", "textmode", c_function, t_void, 1, 0, 0, 0},
    {"ASSIGNCRT", "assigncrt", c_function, t_void, 1, 1, 0, 0},    // (var F: Text)
    {"TEXTATTR", "textattr", c_scalar, t_int, -1, 0, 255, 0},      // Byte
    {"LASTMODE", "lastmode", c_scalar, t_int, -1, 0, 0, 0},        // Word
    {"WINDMAX", "windmax", c_scalar, t_int, -1, 0, 0, 0},
    {"CHECKBREAK", "checkbreak", c_scalar, t_boolean, -1, 0, 1, 0},
    {"DIRECTVIDEO", "directvideo", c_scalar, t_boolean, -1, 0, 1, 0},
    {"SAVEINT1B", "saveint1b", c_pointer, t_void, -1, 0, 0, 0},    // Pointer
    {"BLACK", "black", c_constant, t_int, -1, 0, 0, 0},
    {"LIGHTGRAY", "lightgray", c_constant, t_int, -1, 0, 7, 0},
    {"YELLOW", "yellow", c_constant, t_int, -1, 0, 14, 0},
    {"WHITE", "white", c_constant, t_int, -1, 0, 15, 0},
    {"BLINK", "blink", c_constant, t_int, -1, 0, 128, 0},
    {"BW40", "bw40", c_constant, t_int, -1, 0, 0, 0},
    {"CO80", "co80", c_constant, t_int, -1, 0, 3, 0},
    {"C80", "c80", c_constant, t_int, -1, 0, 3, 0},
    {"MONO", "mono", c_constant, t_int, -1, 0, 7, 0},
    {"FONT8X8", "font8x8", c_constant, t_int, -1, 0, 256, 0},
    // Dos routines
    {"INTR", "intr", c_function, t_void, 2, 2, 0, 0},              // (IntNo: Byte; var Regs: Registers)
    {"MSDOS", "msdos", c_function, t_void, 1, 1, 0, 0},
    {"GETDATE", "pas_getdate", c_function, t_void, 4, 15, 0, 0},   // (var Year, Month, Day, DayOfWeek: Word)
    {"SETDATE", "setdate", c_function, t_void, 3, 0, 0, 0},
    {"GETTIME", "gettime", c_function, t_void, 4, 15, 0, 0},
    {"SETTIME", "settime", c_function, t_void, 4, 0, 0, 0},
    {"GETINTVEC", "getintvec", c_function, t_void, 2, 2, 0, 0},    // (IntNo: Byte; var Vector: Pointer)
    {"SETINTVEC", "setintvec", c_function, t_void, 2, 0, 0, 0},
    {"GETFTIME", "getftime", c_function, t_void, 2, 3, 0, 0},      // (var F; var Time: Longint)
    {"SETFTIME", "setftime", c_function, t_void, 2, 1, 0, 0},      // (var F; Time: Longint)
    {"GETFATTR", "getfattr", c_function, t_void, 2, 3, 0, 0},
    {"SETFATTR", "setfattr", c_function, t_void, 2, 1, 0, 0},
    {"PACKTIME", "packtime", c_function, t_void, 2, 3, 0, 0},      // (var T: DateTime; var P: Longint)
    {"UNPACKTIME", "unpacktime", c_function, t_void, 2, 2, 0, 0},  // (P: Longint; var T: DateTime)
    {"FINDFIRST", "findfirst", c_function, t_void, 3, 4, 0, 0},    // (Path: PathStr; Attr: Word; var F: SearchRec)
    {"FINDNEXT", "findnext", c_function, t_void, 1, 1, 0, 0},
    {"FSPLIT", "fsplit", c_function, t_void, 4, 0, 0, 0},          // VAR strings get no bit
    {"FSEARCH", "fsearch", c_function, t_strptr, 2, 0, 0, 0},
    {"FEXPAND", "fexpand", c_function, t_strptr, 1, 0, 0, 0},
    {"GETENV", "pas_getenv", c_function, t_strptr, 1, 0, 0, 0},
    {"ENVSTR", "envstr", c_function, t_strptr, 1, 0, 0, 0},
    {"ENVCOUNT", "envcount", c_function, t_int, 0, 0, 0, 0},
    {"DISKFREE", "diskfree", c_function, t_long, 1, 0, 0, 0},
    {"DISKSIZE", "disksize", c_function, t_long, 1, 0, 0, 0},
    {"DOSVERSION", "dosversion", c_function, t_int, 0, 0, 0, 0},
    {"DOSEXITCODE", "dosexitcode", c_function, t_int, 0, 0, 0, 0},
    {"GETCBREAK", "getcbreak", c_function, t_void, 1, 1, 0, 0},
    {"SETVERIFY", "setverify", c_function, t_void, 1, 0, 0, 0},
    {"EXEC", "exec", c_function, t_void, 2, 0, 0, 0},
    {"KEEP", "keep", c_function, t_void, 1, 0, 0, 0},
    {"SWAPVECTORS", "swapvectors", c_function, t_void, 0, 0, 0, 0},
    // Dos variable and constants
    {"DOSERROR", "doserror", c_scalar, t_int, -1, 0, 32767, 0},
    {"READONLY", "readonly", c_constant, t_int, -1, 0, 1, 0},
    {"VOLUMEID", "volumeid", c_constant, t_int, -1, 0, 8, 0},
    {"DIRECTORY", "directory", c_constant, t_int, -1, 0, 16, 0},
    {"ANYFILE", "anyfile", c_constant, t_int, -1, 0, 63, 0},
    {"FCARRY", "fcarry", c_constant, t_int, -1, 0, 1, 0},
    {"FOVERFLOW", "foverflow", c_constant, t_int, -1, 0, 2048, 0},
    {"FMCLOSED", "fmclosed", c_constant, t_int, -1, 0, 55216, 0},
    {"FMINOUT", "fminout", c_constant, t_int, -1, 0, 55219, 0},
    // Dos types and their fields
    {"REGISTERS", "registers", c_structure, t_struct, -1, 0, 255, 0},  // its last field, DH, is a Byte
    {"AX", "ax", c_scalar, t_int, -1, 1, 0, 0},
    {"FLAGS", "flags", c_scalar, t_int, -1, 1, 0, 0},
    {"AL", "al", c_scalar, t_int, -1, 1, 255, 0},
    {"DH", "dh", c_scalar, t_int, -1, 1, 255, 0},
    {"DATETIME", "datetime", c_structure, t_struct, -1, 0, 0, 0},
    {"YEAR", "year", c_scalar, t_int, -1, 1, 0, 0},
    {"SEC", "sec", c_scalar, t_int, -1, 1, 0, 0},
    {"SEARCHREC", "searchrec", c_structure, t_struct, -1, 0, 0, 0},
    {"FILL", "fill", c_array, t_int, -1, 1, 255, 1},               // array[1..21] of Byte
    {"ATTR", "attr", c_scalar, t_int, -1, 1, 255, 0},
    {"TIME", "time", c_scalar, t_long, -1, 1, 0, 0},
    {"NAME", "name", c_scalar, t_strptr, -1, 1, 0, 1},             // string[12]
    {"PATHSTR", "pathstr", c_scalar, t_strptr, -1, 0, 0, 1},
    {"COMSTR", "comstr", c_scalar, t_strptr, -1, 0, 0, 1},
    {"EXTSTR", "extstr", c_scalar, t_strptr, -1, 0, 0, 1},
    // Printer
    {"LST", "lst", c_scalar, t_file, -1, 0, 0, 0},
    // Graph: VAR integers, untyped VAR buffers, array and record parameters
    {"INITGRAPH", "initgraph", c_function, t_void, 3, 3, 0, 0},    // (var GraphDriver, GraphMode: Integer; Path: String)
    {"DETECTGRAPH", "detectgraph", c_function, t_void, 2, 3, 0, 0},
    {"GETMODERANGE", "getmoderange", c_function, t_void, 3, 6, 0, 0},  // (Driver: Integer; var Lo, Hi: Integer)
    {"DRAWPOLY", "drawpoly", c_function, t_void, 2, 2, 0, 0},      // (NumPoints: Word; var PolyPoints)
    {"GETIMAGE", "getimage", c_function, t_void, 5, 16, 0, 0},     // (x1, y1, x2, y2: Integer; var BitMap)
    {"PUTIMAGE", "putimage", c_function, t_void, 4, 4, 0, 0},      // (X, Y: Integer; var BitMap; BitBlt: Word)
    {"SETFILLPATTERN", "setfillpattern", c_function, t_void, 2, 0, 0, 0},  // array parameter: an address already
    {"GETFILLPATTERN", "getfillpattern", c_function, t_void, 1, 0, 0, 0},
    {"GETVIEWSETTINGS", "getviewsettings", c_function, t_void, 1, 1, 0, 0},
    {"SETALLPALETTE", "setallpalette", c_function, t_void, 1, 1, 0, 0},
    {"GRAPHRESULT", "graphresult", c_function, t_int, 0, 0, 0, 0},
    {"GRAPHERRORMSG", "grapherrormsg", c_function, t_strptr, 1, 0, 0, 0},
    {"GETPIXEL", "getpixel", c_function, t_int, 2, 0, 0, 0},
    {"GETMAXX", "getmaxx", c_function, t_int, 0, 0, 0, 0},
    {"BAR3D", "bar3d", c_function, t_void, 6, 0, 0, 0},
    {"ELLIPSE", "ellipse", c_function, t_void, 6, 0, 0, 0},
    {"OUTTEXTXY", "outtextxy", c_function, t_void, 3, 0, 0, 0},
    {"GRAPHGETMEMPTR", "graphgetmemptr", c_pointer, t_void, -1, 0, 0, 0},
    {"VGA", "vga", c_constant, t_int, -1, 0, 9, 0},
    {"VGAHI", "vgahi", c_constant, t_int, -1, 0, 2, 0},
    {"DETECT", "detect", c_constant, t_int, -1, 0, 0, 0},
    {"GRERROR", "grerror", c_constant, t_int, -1, 0, 65525, 0},    // -11 as a 16-bit word
    {"CURRENTDRIVER", "currentdriver", c_constant, t_int, -1, 0, 65408, 0},  // -128
    {"CLIPON", "clipon", c_constant, t_boolean, -1, 0, 1, 0},
    {"TOPOFF", "topoff", c_constant, t_boolean, -1, 0, 0, 0},
    {"XORPUT", "xorput", c_constant, t_int, -1, 0, 1, 0},
    {"USERFILL", "userfill", c_constant, t_int, -1, 0, 12, 0},
    {"VIEWPORTTYPE", "viewporttype", c_structure, t_struct, -1, 0, 1, 0},  // its last field, Clip, is a Boolean
    {"CLIP", "clip", c_scalar, t_boolean, -1, 1, 1, 0},
    {"X1", "x1", c_scalar, t_int, -1, 1, 32767, 0},
    {"X", "x", c_scalar, t_int, -1, 1, 32767, 0},
    {"COLORS", "colors", c_array, t_int, -1, 1, 127, 0},           // array[0..MaxColors] of ShortInt
    {"FILLPATTERNTYPE", "fillpatterntype", c_array, t_int, -1, 0, 255, 1},  // array[1..8] of Byte
    {"POINTTYPE", "pointtype", c_structure, t_struct, -1, 0, 32767, 0},
    // Strings: PChar is a pointer to char, and so are the results
    {"PCHAR", "pchar", c_pointer, t_char, -1, 0, 255, 0},
    {"STRLEN", "pas_strlen", c_function, t_int, 1, 0, 0, 0},
    {"STRCAT", "pas_strcat", c_function, t_char, 2, 0, 0, 0},
    {"STRLCAT", "pas_strlcat", c_function, t_char, 3, 0, 0, 0},
    {"STRPAS", "strpas", c_function, t_strptr, 1, 0, 0, 0},
    {"STRPCOPY", "strpcopy", c_function, t_char, 2, 0, 0, 0},
    {"STRLICOMP", "strlicomp", c_function, t_int, 3, 0, 0, 0},
    {"STRDISPOSE", "strdispose", c_function, t_void, 1, 0, 0, 0},
    // WinDos
    {"FILESPLIT", "filesplit", c_function, t_int, 4, 0, 0, 0},
    {"GETARGSTR", "getargstr", c_function, t_char, 3, 0, 0, 0},
    {"GETENVVAR", "getenvvar", c_function, t_char, 1, 0, 0, 0},
    {"FAANYFILE", "faanyfile", c_constant, t_int, -1, 0, 63, 0},
    {"FCWILDCARDS", "fcwildcards", c_constant, t_int, -1, 0, 8, 0},
    {"FSPATHNAME", "fspathname", c_constant, t_int, -1, 0, 79, 0},
    {"TSEARCHREC", "tsearchrec", c_structure, t_struct, -1, 0, 255, 0},
    {"TDATETIME", "tdatetime", c_structure, t_struct, -1, 0, 0, 0},
    {"TREGISTERS", "tregisters", c_structure, t_struct, -1, 0, 255, 0},
    // Overlay
    {"OVRINIT", "ovrinit", c_function, t_void, 1, 0, 0, 0},
    {"OVRGETBUF", "ovrgetbuf", c_function, t_long, 0, 0, 0, 0},
    {"OVRRESULT", "ovrresult", c_scalar, t_int, -1, 0, 32767, 0},
    {"OVROK", "ovrok", c_constant, t_int, -1, 0, 0, 0},
    {"OVRNOTFOUND", "ovrnotfound", c_constant, t_int, -1, 0, 65534, 0},
};

TEST_F(StandardUnits, EntriesHaveTheirDesignedFields) {
    load();
    EXPECT_EQ(loader_output, "");
    for (const Expected& e : expected_entries) {
        SCOPED_TRACE(e.name);
        Symbol* s = translator->find_symbol(translator->global_symbols, e.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->cname.str(), e.cname);
        EXPECT_EQ(s->symclass, e.symclass);
        EXPECT_EQ(s->symtype, e.symtype);
        EXPECT_EQ(s->pars, e.pars);
        EXPECT_EQ(s->varmask, e.varmask);
        EXPECT_EQ(s->limit, e.limit);
        EXPECT_EQ(s->base, e.base);
    }
}

// What the units hold, name by name: the routines, variables, constants
// and types of each unit, the fields of its record types included.
TEST(StandardUnitFiles, EachUnitDeclaresItsNames) {
    const std::map<std::string, std::set<std::string>> expected = {
        {"PRINTER.UNS", {"LST"}},
        {"CRT.UNS",
         {"ASSIGNCRT", "CLREOL", "CLRSCR", "DELAY", "DELLINE", "GOTOXY", "HIGHVIDEO", "INSLINE", "KEYPRESSED",
          "LOWVIDEO", "NORMVIDEO", "NOSOUND", "READKEY", "SOUND", "TEXTBACKGROUND", "TEXTCOLOR", "TEXTMODE",
          "WHEREX", "WHEREY", "WINDOW", "CHECKBREAK", "CHECKEOF", "CHECKSNOW", "DIRECTVIDEO", "LASTMODE",
          "SAVEINT1B", "TEXTATTR", "WINDMAX", "WINDMIN", "BW40", "CO40", "BW80", "CO80", "MONO", "FONT8X8", "C40",
          "C80", "BLACK", "BLUE", "GREEN", "CYAN", "RED", "MAGENTA", "BROWN", "LIGHTGRAY", "DARKGRAY",
          "LIGHTBLUE", "LIGHTGREEN", "LIGHTCYAN", "LIGHTRED", "LIGHTMAGENTA", "YELLOW", "WHITE", "BLINK"}},
        {"DOS.UNS",
         {"DISKFREE", "DISKSIZE", "DOSEXITCODE", "DOSVERSION", "ENVCOUNT", "ENVSTR", "EXEC", "FEXPAND",
          "FINDFIRST", "FINDNEXT", "FSEARCH", "FSPLIT", "GETCBREAK", "GETDATE", "GETENV", "GETFATTR", "GETFTIME",
          "GETINTVEC", "GETTIME", "GETVERIFY", "INTR", "KEEP", "MSDOS", "PACKTIME", "SETCBREAK", "SETDATE",
          "SETFATTR", "SETFTIME", "SETINTVEC", "SETTIME", "SETVERIFY", "SWAPVECTORS", "UNPACKTIME", "DOSERROR",
          "FCARRY", "FPARITY", "FAUXILIARY", "FZERO", "FSIGN", "FOVERFLOW", "FMCLOSED", "FMINPUT", "FMOUTPUT",
          "FMINOUT", "READONLY", "HIDDEN", "SYSFILE", "VOLUMEID", "DIRECTORY", "ARCHIVE", "ANYFILE", "COMSTR",
          "PATHSTR", "DIRSTR", "NAMESTR", "EXTSTR", "REGISTERS", "AX", "BX", "CX", "DX", "BP", "SI", "DI", "DS",
          "ES", "FLAGS", "AL", "AH", "BL", "BH", "CL", "CH", "DL", "DH", "DATETIME", "YEAR", "MONTH", "DAY",
          "HOUR", "MIN", "SEC", "SEARCHREC", "FILL", "ATTR", "TIME", "SIZE", "NAME"}},
        {"STRINGS.UNS",
         {"PCHAR", "STRCAT", "STRCOMP", "STRCOPY", "STRDISPOSE", "STRECOPY", "STREND", "STRICOMP", "STRLCAT",
          "STRLCOMP", "STRLCOPY", "STRLEN", "STRLICOMP", "STRLOWER", "STRMOVE", "STRNEW", "STRPAS", "STRPCOPY",
          "STRPOS", "STRRSCAN", "STRSCAN", "STRUPPER"}},
        {"OVERLAY.UNS",
         {"OVRCLEARBUF", "OVRGETBUF", "OVRGETRETRY", "OVRINIT", "OVRINITEMS", "OVRSETBUF", "OVRSETRETRY",
          "OVRFILEMODE", "OVRLOADCOUNT", "OVRRESULT", "OVRTRAPCOUNT", "OVRERROR", "OVRIOERROR", "OVRNOEMSDRIVER",
          "OVRNOEMSMEMORY", "OVRNOMEMORY", "OVRNOTFOUND", "OVROK"}},
        {"WINDOS.UNS",
         {"PCHAR", "CREATEDIR", "DISKFREE", "DISKSIZE", "DOSVERSION", "FILEEXPAND", "FILESEARCH", "FILESPLIT",
          "FINDFIRST", "FINDNEXT", "GETARGCOUNT", "GETARGSTR", "GETCBREAK", "GETCURDIR", "GETDATE", "GETENVVAR",
          "GETFATTR", "GETFTIME", "GETINTVEC", "GETTIME", "GETVERIFY", "INTR", "MSDOS", "PACKTIME", "REMOVEDIR",
          "SETCBREAK", "SETCURDIR", "SETDATE", "SETFATTR", "SETFTIME", "SETINTVEC", "SETTIME", "SETVERIFY",
          "UNPACKTIME", "DOSERROR", "FAANYFILE", "FAARCHIVE", "FADIRECTORY", "FAHIDDEN", "FAREADONLY",
          "FASYSFILE", "FAVOLUMEID", "FAUXILIARY", "FCARRY", "FCDIRECTORY", "FCEXTENSION", "FCFILENAME",
          "FCWILDCARDS", "FOVERFLOW", "FPARITY", "FSDIRECTORY", "FSEXTENSION", "FSFILENAME", "FSIGN",
          "FSPATHNAME", "FZERO", "TDATETIME", "YEAR", "MONTH", "DAY", "HOUR", "MIN", "SEC", "TREGISTERS", "AX",
          "BX", "CX", "DX", "BP", "SI", "DI", "DS", "ES", "FLAGS", "AL", "AH", "BL", "BH", "CL", "CH", "DL", "DH",
          "TSEARCHREC", "FILL", "ATTR", "TIME", "SIZE", "NAME"}},
    };
    for (const auto& [file, names] : expected) {
        std::set<std::string> found;
        for (const Record& r : parse_records(crlf_lines(read_bytes(data_path(file))))) found.insert(r.name);
        EXPECT_EQ(found, names) << file;
    }
}

// Graph's routines, each with the class of a routine.
TEST(StandardUnitFiles, GraphHasEveryRoutine) {
    const std::set<std::string> routines = {
        "ARC", "BAR", "BAR3D", "CIRCLE", "CLEARDEVICE", "CLEARVIEWPORT", "CLOSEGRAPH", "DETECTGRAPH", "DRAWPOLY",
        "ELLIPSE", "FILLELLIPSE", "FILLPOLY", "FLOODFILL", "GETARCCOORDS", "GETASPECTRATIO", "GETBKCOLOR",
        "GETCOLOR", "GETDEFAULTPALETTE", "GETDRIVERNAME", "GETFILLPATTERN", "GETFILLSETTINGS", "GETGRAPHMODE",
        "GETIMAGE", "GETLINESETTINGS", "GETMAXCOLOR", "GETMAXMODE", "GETMAXX", "GETMAXY", "GETMODENAME",
        "GETMODERANGE", "GETPALETTE", "GETPALETTESIZE", "GETPIXEL", "GETTEXTSETTINGS", "GETVIEWSETTINGS", "GETX",
        "GETY", "GRAPHDEFAULTS", "GRAPHERRORMSG", "GRAPHRESULT", "IMAGESIZE", "INITGRAPH", "INSTALLUSERDRIVER",
        "INSTALLUSERFONT", "LINE", "LINEREL", "LINETO", "MOVEREL", "MOVETO", "OUTTEXT", "OUTTEXTXY", "PIESLICE",
        "PUTIMAGE", "PUTPIXEL", "RECTANGLE", "REGISTERBGIDRIVER", "REGISTERBGIFONT", "RESTORECRTMODE", "SECTOR",
        "SETACTIVEPAGE", "SETALLPALETTE", "SETASPECTRATIO", "SETBKCOLOR", "SETCOLOR", "SETFILLPATTERN",
        "SETFILLSTYLE", "SETGRAPHBUFSIZE", "SETGRAPHMODE", "SETLINESTYLE", "SETPALETTE", "SETRGBPALETTE",
        "SETTEXTJUSTIFY", "SETTEXTSTYLE", "SETUSERCHARSIZE", "SETVIEWPORT", "SETVISUALPAGE", "SETWRITEMODE",
        "TEXTHEIGHT", "TEXTWIDTH"};
    std::set<std::string> found;
    for (const Record& r : parse_records(crlf_lines(read_bytes(data_path("GRAPH.UNS")))))
        if (r.symclass == c_function) found.insert(r.name);
    EXPECT_EQ(found, routines);
}

// USES names a unit as the source spells it; the file is found in the -S
// directory whatever the case of its name.
TEST_F(StandardUnits, UsesFindsTheUpperCaseFileInTheUnitDirectory) {
    prepare("x\n");
    translator->opt.unit_dir = std::filesystem::path(data_path("DOS.UNS")).parent_path().string() + "/";
    translator->read_unit_symbols("Dos.UNS", translator->global_symbols);
    translator->read_unit_symbols("crt.uns", translator->global_symbols);
    EXPECT_EQ(console.output.find("Can't open"), std::string::npos) << console.output;
    EXPECT_NE(translator->find_symbol(translator->global_symbols, "INTR"), nullptr);
    EXPECT_NE(translator->find_symbol(translator->global_symbols, "GOTOXY"), nullptr);
}

struct CallCase {
    const char* source;
    const char* c_text;
    BaseType type;
    int with_level;
};

class StandardUnitCalls : public StandardUnits, public ::testing::WithParamInterface<CallCase> {};

// The entries at work: the C names, the "()" of a routine named alone, the
// "&" of the VAR mask, the result and field types, the WITH pointer of a
// field.
TEST_P(StandardUnitCalls, TranslateByTheirEntries) {
    const CallCase& c = GetParam();
    load(std::string(c.source) + "\n");
    declare("regs", t_struct, c_structure);
    declare("sr", t_struct, c_structure);
    declare("dt", t_struct, c_structure);
    declare("y", t_int, c_scalar);
    declare("m", t_int, c_scalar);
    declare("d", t_int, c_scalar);
    declare("w", t_int, c_scalar);
    declare("t", t_long, c_scalar);
    declare("p", t_void, c_pointer);
    declare("f", t_file, c_scalar);
    declare("s", t_strptr, c_scalar, -1, 0, 1);
    declare("dir", t_strptr, c_scalar, -1, 0, 1);
    declare("n", t_strptr, c_scalar, -1, 0, 1);
    declare("e", t_strptr, c_scalar, -1, 0, 1);
    translator->with_level = static_cast<std::int16_t>(c.with_level);
    begin();
    EXPECT_EQ(translator->pexpr().str(), c.c_text) << c.source;
    EXPECT_EQ(translator->expr_type, c.type) << c.source;
    EXPECT_FALSE(translator->error_recovery) << c.source;
}

const CallCase calls[] = {
    {"gotoxy(1, wherey)", "gotoxy(1,wherey())", t_void, 0},
    {"keypressed", "keypressed()", t_boolean, 0},
    {"readkey", "readkey()", t_char, 0},
    {"textattr", "textattr", t_int, 0},
    {"lightgray + blink", "lightgray + blink", t_int, 0},
    {"intr($21, regs)", "intr(0x21,&regs)", t_void, 0},
    {"msdos(regs)", "msdos(&regs)", t_void, 0},
    {"regs.ax", "regs.ax", t_int, 0},
    {"regs.AH", "regs.ah", t_int, 0},
    {"getdate(y, m, d, w)", "pas_getdate(&y,&m,&d,&w)", t_void, 0},
    {"gettime(dt.hour, dt.min, dt.sec, w)", "gettime(&dt.hour,&dt.min,&dt.sec,&w)", t_void, 0},
    {"getintvec($1C, p)", "getintvec(0x1C,&p)", t_void, 0},
    {"getintvec($1C, @p)", "getintvec(0x1C,&p)", t_void, 0},
    {"getftime(f, t)", "getftime(&f,&t)", t_void, 0},
    {"unpacktime(sr.time, dt)", "unpacktime(sr.time,&dt)", t_void, 0},
    {"findfirst(s, anyfile, sr)", "findfirst(s,anyfile,&sr)", t_void, 0},
    // VAR strings are passed as they are, a string field too.
    {"fsplit(s, dir, n, e)", "fsplit(s,dir,n,e)", t_void, 0},
    {"fsplit(sr.name, dir, n, e)", "fsplit(sr.name,dir,n,e)", t_void, 0},
    {"sr.name", "sr.name", t_strptr, 0},
    {"sr.size", "sr.size", t_long, 0},
    {"getenv(s)", "pas_getenv(s)", t_strptr, 0},
    {"diskfree(0)", "diskfree(0)", t_long, 0},
    {"dosversion", "dosversion()", t_int, 0},
    {"doserror", "doserror", t_int, 0},
    // Fields named alone inside WITH go through the record pointer.
    {"ax", "with1->ax", t_int, 1},
    {"name", "with2->name", t_strptr, 2},
    // Graph and Strings
    {"initgraph(y, m, s)", "initgraph(&y,&m,s)", t_void, 0},
    {"getviewsettings(regs)", "getviewsettings(&regs)", t_void, 0},
    {"putimage(y, m, p, xorput)", "putimage(y,m,&p,xorput)", t_void, 0},
    {"getmaxx - 1", "getmaxx() - 1", t_int, 0},
    {"grapherrormsg(graphresult)", "grapherrormsg(graphresult())", t_strptr, 0},
    {"strlen(s)", "pas_strlen(s)", t_int, 0},
    {"strpas(p)", "strpas(p)", t_strptr, 0},
    {"ovrresult = ovrok", "ovrresult == ovrok", t_boolean, 0},
};
INSTANTIATE_TEST_SUITE_P(Calls, StandardUnitCalls, ::testing::ValuesIn(calls));

}  // namespace
