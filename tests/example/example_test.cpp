// The shipped example: a unit and a program that uses it, translated in a
// scratch copy of the examples folder as the README shows.  The expected
// lines are worked out from the translation rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Splits at LF and drops one CR before it, so files with CR LF endings compare equal to plain
// literals. Trailing blanks stay, and a final line end adds no empty last line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The position of a whole line in the file, or -1.
long line_index(const std::vector<std::string>& lines, const std::string& line) {
    // The match is exact, blanks included, and the first of several equal lines wins. Since the
    // index counts from 0, a caller tests for presence with >= 0 and can compare two results for
    // order.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return static_cast<long>(i);
    return -1;
}

// GoogleTest builds a new fixture object for each test, so every TEST_F translates both sources
// afresh in its own directory and can't see another test's files.
class ExampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = make_scratch_directory();
        for (const char* name : {"geometry.pas", "report.pas"})
            fs::copy_file(fs::path(EXAMPLES_DIR) / name, fs::path(dir) / name);
        // The unit goes before the program that uses it. Both are named without the .pas
        // extension.
        for (const char* name : {"geometry", "report"}) {
            ProgramRun run{VELT_BINARY, {name, std::string("-S") + DATA_DIR}, dir, {}, "", "", 30};
            auto result = run_program(run);
            // A fatal failure here ends SetUp and GoogleTest skips the test body, but TearDown
            // still runs and removes the directory.
            ASSERT_EQ(result.exit_code, 0) << result.output;
        }
    }
    void TearDown() override { remove_tree(dir); }

    std::vector<std::string> file(const char* name) { return lines_of(read_file(dir + "/" + name)); }

    std::string dir;
};

TEST_F(ExampleTest, WritesEveryFileAndNoWorkFile) {
    for (const char* name : {"GEOMETRY.C", "GEOMETRY.UNH", "GEOMETRY.UNS", "REPORT.C"})
        EXPECT_TRUE(file_exists(dir + "/" + name)) << name;
    // Both translations ran in this directory, so a work file left by either would show up.
    EXPECT_FALSE(file_exists(dir + "/p$1"));
    EXPECT_FALSE(file_exists(dir + "/p$2"));
}

TEST_F(ExampleTest, UnitSymbolFileHoldsTheInterfaceNewestFirst) {
    // Each symbol takes three lines: the name in capitals, the name as declared, and six numbers.
    // For MaxPoints the fourth number is 16, the value its #define has in the unit header.
    const std::string expected =
        "DESCRIBE\r\nDescribe\r\n2 8 0 0 2 1\r\n"
        "AREA\r\nArea\r\n2 0 0 0 1 1\r\n"
        "MAKEPOINT\r\nMakePoint\r\n2 5 0 0 2 0\r\n"
        "CREATED\r\nCreated\r\n0 0 0 32767 -1 0\r\n"
        "NAME\r\nName\r\n0 3 1 0 -1 0\r\n"
        "RECT\r\nRect\r\n3 5 0 32767 -1 0\r\n"
        "BOTTOMRIGHT\r\nBottomRight\r\n3 5 0 32767 -1 1\r\n"
        "TOPLEFT\r\nTopLeft\r\n3 5 0 32767 -1 1\r\n"
        "POINT\r\nPoint\r\n3 5 0 32767 -1 0\r\n"
        "Y\r\nY\r\n0 0 0 32767 -1 1\r\n"
        "X\r\nX\r\n0 0 0 32767 -1 1\r\n"
        "MAXPOINTS\r\nMaxPoints\r\n1 0 0 16 -1 0\r\n";
    // Compares the raw text, because file() would drop the CRs that belong to the expected
    // content.
    EXPECT_EQ(read_file(dir + "/GEOMETRY.UNS"), expected);
}

TEST_F(ExampleTest, UnitFileHoldsTheExternBlockAndTheRoutines) {
    auto c = file("GEOMETRY.C");
    // These are whole lines, so their trailing blanks count. Only their presence is checked here,
    // not their order.
    for (const char* line : {"#define extern /* globals defined here */", "#include \"GEOMETRY.UNH\"",
                             "#undef extern", "Point        MakePoint(integer      AX,",
                             "                       integer      AY)", "  return P; } ",
                             "void         Describe(Rect *       R,", "                      char *       Text)",
                             "    case 9:   strcpy(Text,\"small\"); ", "    strcpy(Text,\"large\"); } "})
        EXPECT_GE(line_index(c, line), 0) << line;
    // The nested function comes out before the function that encloses it,
    // which keeps a note where it was declared.
    long side = line_index(c, "integer      Side(integer      A,");
    long area = line_index(c, "integer      Area(Rect *       R)");
    long note = line_index(c, "   /* Nested function: Side */ ");
    // The first check and the two strict comparisons together prove that all three lines exist: a
    // missing one gives -1, which can't be greater than an index of 0 or more.
    EXPECT_GE(side, 0);
    EXPECT_LT(side, area);
    EXPECT_LT(area, note);
}

TEST_F(ExampleTest, UnitHeaderDeclaresTheInterface) {
    auto h = file("GEOMETRY.UNH");
    for (const char* line : {"/* Unit header for: GEOMETRY.C -- Made by VELT - Translate Pascal to C */",
                             "  #define MaxPoints 16  ", "  typedef char Name[21]; ", "  extern integer Created; ",
                             "extern Point MakePoint(integer      AX,", "extern integer Area(Rect *       R);"})
        EXPECT_GE(line_index(h, line), 0) << line;
}

TEST_F(ExampleTest, ProgramUsesTheUnitsSymbols) {
    auto c = file("REPORT.C");
    // Indexes become zero-based in C: with Boxes[3], I = 3 reaches Boxes[2].
    for (const char* line : {"#include \"Geometry.UNH\"", "  Rect         Boxes[3]; ",
                             "    { void *with1 = &Boxes[I-1]; ", "      with1->TopLeft = MakePoint(0,0); ",
                             "    Describe(&Boxes[I-1],Words); ",
                             "    printf(\"Box %d: %d is %s\\n\",I,Area(&Boxes[I-1]),Words); "})
        EXPECT_GE(line_index(c, line), 0) << line;
}

}  // namespace

// The README's route to a program: both translated with -C, compiled and
// linked with the run-time library, run.  The expected output is the one
// the same Pascal program prints when built with fpc -Mtp.
TEST(ExampleCompilable, TranslatedWithCTheReportRuns) {
    std::string dir = make_scratch_directory();
    for (const char* name : {"geometry.pas", "report.pas"})
        fs::copy_file(fs::path(EXAMPLES_DIR) / name, fs::path(dir) / name);
    for (const char* name : {"geometry", "report"}) {
        ProgramRun run{VELT_BINARY, {name, "-C", std::string("-S") + DATA_DIR}, dir, {}, "", "", 30};
        auto result = run_program(run);
        ASSERT_EQ(result.exit_code, 0) << result.output;
    }
    // With -C the output names are in lower case, unlike the GEOMETRY.UNH of the other tests, and
    // the build command relies on that.
    EXPECT_TRUE(file_exists(dir + "/geometry.h"));
    // The redirection covers the compiler alone, so its messages land in the output that a failure
    // prints. Even a mere warning would then break the exact comparison below. The && keeps a
    // failed build from running anything.
    std::string build = std::string(C_COMPILER) + " -std=gnu17 -Wall -Werror=implicit-function-declaration " +
                        COMPILE_FLAGS + " -I" + RUNTIME_INCLUDE + " geometry.c report.c " + VELTRT_LIBRARY +
                        " -lm -o report 2>&1 && ./report";
    // getenv gives null when PATH is unset, hence the fallback; the shell needs a PATH to find a
    // compiler named without a directory.
    const char* path = std::getenv("PATH");
    ProgramRun run{"/bin/sh", {"-c", build}, dir, {{"PATH", path ? path : "/usr/bin:/bin"}}, "", "", 60};
    auto result = run_program(run);
    EXPECT_EQ(result.exit_code, 0) << result.output;
    // The areas reach both outcomes of Describe: 4 is small, while 12 and 24 are large.
    EXPECT_EQ(result.output,
              "Box 1: 4 is small\n"
              "Box 2: 12 is large\n"
              "Box 3: 24 is large\n"
              "6 points made\n");
    remove_tree(dir);
}
