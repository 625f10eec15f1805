// The source is read through a buffer of fixed size, and the scanner takes
// identifiers, blanks, strings and comments from it in whole runs.  Where
// the buffer ends must not matter: a program translated through buffers of
// every small size (so that an end falls on every character of it) gives
// the C of the same program read through one buffer that holds it whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/scratch_run.h"
#include "tests/unit/test_console.h"

namespace {

using namespace std::string_literals;

// Every kind of text between and inside tokens: CR LF, LF alone and CR
// alone, tabs, a form feed and a NUL as blanks, indentations of none to
// more than sixteen blanks and one past what is kept, blank lines (empty and
// of blanks), identifiers past 40 and 80
// characters, numbers of many digits (one before a range), strings with quotes, backslashes and joined codes, both kinds
// of comment and a directive, a "#" line and an include file (LF line ends,
// ended by a Ctrl-Z).  The "#" line stands in the program read under -#.
const std::string main_source =
    "{ Boundaries }\r\n"
    "program Buf;\r\n"
    "{$R+,S-}\r\n"
    "const\r\n"
    "  Greeting = 'it''s a \"quoted\" \\ text';\r\n"
    "  Codes = #13#10'x'^M;\r\n"
    "  Hex = $1F;  Ratio = 1.5E3;\n"
    "  Count = 1000200030004000;  Small = 0.000125E-7;  Low = 007;\r\n"
    "type\r\n"
    "\r\n"
    "   \r\n"
    "  Rec = record\r\n"
    "    Alpha, ALongIdentifierThatGoesOnAndOnPastFortyCharacters,\r\n"
    "    AnIdentifierSoLongThatItGoesPastEightyCharactersWhereATokenIsCutUnlessItWidens: integer;\r\n"
    "  end;\r"
    "var\r\n"
    "  R: Rec; P: ^Rec; A: array[1..3] of integer; I: integer; B: array[100..250] of integer;\r\n"
    "#pragma once\r\n"
    "(* a paren comment ** with stars *)\r\n"
    "{$I PART}\r\n"
    "begin\r\n"
    "\tR.Alpha := Hex + 1;   {tab indentation}\r\n"
    "  \f  A[1] := A[2] * (I - 3) div 4;\r\n"
    "  A[3] := ord(Codes[1]) \0 ;\r\n"
    "  if (R.Alpha <> 2) and (A[1] >= 3) then I := 0 else I := 1;\r\n"
    "  P^.Alpha := R.ALongIdentifierThatGoesOnAndOnPastFortyCharacters;\r\n"
    "  for I := 1 to 3 do\r\n"
    "       begin\r\n"
    "        A[I] := I;\r\n"
    "\r\n"s + std::string(130, ' ') + "I := I\r\n"
    "  + 1;\r\n"
    "                   A[I] := A[I] + 1\r\n"
    "                 end\r\n"
    "end.\r\n"s;

const std::string include_source = "{ included }\nprocedure Part;\nbegin\n  I := I + 1\nend;\n\x1a" "ignored";

class ReadBuffer : public ScratchRun {
protected:
    // The C file and the exit code of one translation.
    std::string translate(const std::vector<std::string>& args, std::size_t buffer_bytes) {
        TestConsole console;
        int exit_code = platform::run_with_stack(velt::translation_stack_bytes, [&] {
            velt::Translator translator(console, {});
            translator.read_buffer_bytes = buffer_bytes;
            return translator.run(args);
        });
        bool compilable = args.size() > 1 && args[1] == "-C";
        return read(compilable ? "buf.c" : "BUF.C") + "\nexit " + std::to_string(exit_code);
    }
};

TEST_F(ReadBuffer, WhereABufferEndsChangesNoTranslation) {
    ASSERT_NE(main_source.find('\0'), std::string::npos);
    write("part.pas", include_source);
    const std::vector<std::vector<std::string>> option_sets = {
        {"buf"}, {"buf", "-I"}, {"buf", "-#", "-L", "-NC"}, {"buf", "-C"}, {"buf", "-B", "-T20"},
    };
    for (const auto& args : option_sets) {
        std::string first = args.size() > 1 ? args[1] : "";
        bool hash_lines = first == "-#";
        std::string source = main_source;
        if (!hash_lines) source.erase(source.find("#pragma"), std::string("#pragma once\r\n").size());
        write("buf.pas", source);
        std::string whole = translate(args, 1 << 20);
        // The whole program was translated, the included routine too.
        EXPECT_NE(whole.find(hash_lines ? "#pragma once" : "Greeting"), std::string::npos) << first << whole;
        if (first == "-I" || first == "-C") {
            EXPECT_NE(whole.find("Part"), std::string::npos) << first << whole;
        }
        for (std::size_t bytes = 1; bytes <= 90; ++bytes) {
            EXPECT_EQ(translate(args, bytes), whole) << "options " << first << ", buffer of " << bytes;
        }
    }
}

}  // namespace
