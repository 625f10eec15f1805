// scatter end to end: hand-made translator outputs cut into files in a
// destination directory, with the console text of each run.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramResult;

// Every line scatter writes ends with CR LF.
std::string dos_lines(std::initializer_list<std::string> lines) {
    // An empty list gives an empty string, and an empty element gives a bare CR LF, which is how
    // the tests write a blank line: {"a", ""} becomes "a\r\n\r\n".
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The console: the banner, then one line for each message.
std::string console(std::initializer_list<std::string> lines) {
    // Console lines end in LF alone, unlike the lines of the output files, and an empty line comes
    // before the banner. Tests compare the whole string, so an extra or missing message fails them
    // too.
    std::string text = "\nSCATTER - Post-processor for VELT   Version 1.1 03/25/88\n";
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Each test gets a fresh scratch directory with an empty out directory in it, and scatter runs
// with the scratch directory as its working directory. Relative names in the arguments and in put,
// file and all_files therefore start from the same place.
class ScatterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testing_support::make_scratch_directory();
        fs::create_directory(dir_ + "/out");
    }
    void TearDown() override { testing_support::remove_tree(dir_); }

    // With an empty shell_prefix the program is started directly; otherwise /bin/sh runs the
    // prefix first and then becomes the program.
    ProgramResult scatter(std::vector<std::string> args, const std::string& shell_prefix = "") {
        testing_support::ProgramRun run;
        run.program = SCATTER_BINARY;
        run.args = std::move(args);
        run.directory = dir_;
        run.shell_prefix = shell_prefix;
        return testing_support::run_program(run);
    }
    // Writes t.c and cuts it into out.
    ProgramResult scatter_input(const std::string& input) {
        // A second call in the same test overwrites t.c, which the loops over case tables rely on.
        // What an earlier run left in out stays there unless the test removes it.
        put("t.c", input);
        return scatter({"t.c", "out"});
    }

    void put(const std::string& relative, const std::string& content) {
        testing_support::write_file(dir_ + "/" + relative, content);
    }
    // A file that does not exist reads as an empty string, so tests that care whether a file is
    // there compare all_files as well.
    std::string file(const std::string& relative) const { return testing_support::read_file(dir_ + "/" + relative); }

    // Every regular file below the scratch directory, by relative name.
    std::vector<std::string> all_files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), dir_).string());
        }
        // Directory iteration has no fixed order. The sort goes by character code, so upper case
        // comes before lower case and the expected lists must be written that way: "out/DEFS.PAS"
        // before "out/t.c".
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir_;
};

using Files = std::vector<std::string>;

// No t.c is written first, yet the console shows the usage and no complaint about the input, so
// the count is checked before the input is opened.
TEST_F(ScatterTest, WrongArgumentCountsShowTheUsage) {
    const std::vector<std::string> argument_lists[] = {{}, {"t.c"}, {"t.c", "out", "extra"}};
    for (const auto& args : argument_lists) {
        ProgramResult result = scatter(args);
        EXPECT_EQ(result.output, console({"Usage:   scatter INFILE DESTDIR", "Example: scatter test.c c:\\tran"}))
            << args.size() << " arguments";
        EXPECT_EQ(result.exit_code, 0);
    }
    EXPECT_EQ(all_files(), Files{});
}

// --help wins over any other argument, also two that would name files.
TEST_F(ScatterTest, HelpShowsTheUsageAndVersionTheBannerLine) {
    // The input exists here, so a run that took the arguments as names would have something to
    // read. The file list at the end shows that no output came of it.
    put("t.c", "text\r\n");
    const std::vector<std::string> help_lists[] = {{"--help"}, {"t.c", "--HELP"}, {"--Help", "out"}};
    for (const auto& args : help_lists) {
        ProgramResult result = scatter(args);
        EXPECT_EQ(result.output, console({"Usage:   scatter INFILE DESTDIR", "Example: scatter test.c c:\\tran"}))
            << args[0];
        EXPECT_EQ(result.exit_code, 0);
    }
    ProgramResult version = scatter({"--version"});
    // This banner has no empty line in front of it, unlike the one console() builds, so its text
    // is spelled out.
    EXPECT_EQ(version.output, "SCATTER - Post-processor for VELT   Version 1.1 03/25/88\n");
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(all_files(), Files{"t.c"});
}

TEST_F(ScatterTest, AnInputThatDoesNotOpenIsReported) {
    // The console has no line for a main file, so the input is opened before an output name is
    // shown. The message repeats the name as it was typed.
    ProgramResult result = scatter({"MISSING.C", "out"});
    EXPECT_EQ(result.output, console({"Can't open input file: MISSING.C"}));
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(all_files(), Files{});
}

TEST_F(ScatterTest, WithoutMarkersTheMainFileIsACopyInDosLines) {
    // The line has 254 + 1 + 45 = 300 characters, of which the output keeps the first 255. The
    // single b is the last one kept, so a cut one place too early or too late shows up.
    std::string long_line = std::string(254, 'a') + "b" + std::string(45, 'c');
    ProgramResult result = scatter_input("first\r\n"
                                         "\tindented\r\n" +
                                         long_line +
                                         "\r\n"
                                         "line feed only\n"
                                         "\r\n"
                                         "last, ended by Ctrl-Z\x1a"
                                         "never read\r\n");
    EXPECT_EQ(result.output, console({"out\\t.c"}));
    EXPECT_EQ(result.exit_code, 0);
    // The line that ended in LF alone gets CR LF like the others. The Ctrl-Z byte ends the input
    // although more text follows it, and the line it interrupts is still written with a line end.
    EXPECT_EQ(file("out/t.c"), dos_lines({"first", "\tindented", std::string(254, 'a') + "b", "line feed only", "",
                                          "last, ended by Ctrl-Z"}));
    EXPECT_EQ(all_files(), (Files{"out/t.c", "t.c"}));
}

TEST_F(ScatterTest, AnIncludeGetsItsOwnFileAndLeavesAnIncludeLine) {
    // The #include text is written without a line end, and the end marker's own line end goes with
    // the marker. The empty line after the end marker then supplies the CR LF, which is why t.c
    // has three lines and no blank one.
    ProgramResult result = scatter_input(dos_lines({"int x;", "/* VELT: include DEFS.PAS */", "#define N 10",
                                                    "int table[N];", "/* VELT: end of DEFS.PAS */", "",
                                                    "main() {}"}));
    EXPECT_EQ(result.output, console({"out\\t.c", "out\\DEFS.PAS"}));
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(file("out/t.c"), dos_lines({"int x;", "#include \"DEFS.PAS\"", "main() {}"}));
    EXPECT_EQ(file("out/DEFS.PAS"), dos_lines({"#define N 10", "int table[N];"}));
    EXPECT_EQ(all_files(), (Files{"out/DEFS.PAS", "out/t.c", "t.c"}));
}

TEST_F(ScatterTest, TextRightAfterAnEndMarkerJoinsTheIncludeLine) {
    scatter_input(dos_lines({"/* VELT: include A.PAS */", "a", "/* VELT: end of A.PAS */", " y = 1;", "z"}));
    // The line after the end marker takes the place that an empty line has in the other tests: it
    // keeps its leading blank and brings the line end for the #include.
    EXPECT_EQ(file("out/t.c"), dos_lines({"#include \"A.PAS\" y = 1;", "z"}));
}

TEST_F(ScatterTest, NestedIncludesGiveThreeFiles) {
    ProgramResult result = scatter_input(dos_lines({"top", "/* VELT: include OUTER.PAS */", "outer 1",
                                                    "/* VELT: include INNER.PAS */", "inner",
                                                    "/* VELT: end of INNER.PAS */", "", "outer 2",
                                                    "/* VELT: end of OUTER.PAS */", "", "bottom"}));
    // Files are announced as they are opened, outer before inner. They nest like a stack: the
    // first end marker leads back to OUTER.PAS, where "outer 2" lands, and the second one back to
    // the main file.
    EXPECT_EQ(result.output, console({"out\\t.c", "out\\OUTER.PAS", "out\\INNER.PAS"}));
    EXPECT_EQ(file("out/t.c"), dos_lines({"top", "#include \"OUTER.PAS\"", "bottom"}));
    EXPECT_EQ(file("out/OUTER.PAS"), dos_lines({"outer 1", "#include \"INNER.PAS\"", "outer 2"}));
    EXPECT_EQ(file("out/INNER.PAS"), dos_lines({"inner"}));
}

TEST_F(ScatterTest, AnUnmatchedEndMarkerIsReportedAndDropped) {
    ProgramResult result = scatter_input(dos_lines({"  /* VELT: end of X.PAS */", "after"}));
    // The message quotes the marker without its leading blanks, and the run goes on. The marker
    // line leaves nothing in t.c, not even a line end.
    EXPECT_EQ(result.output,
              console({"out\\t.c", "Improper include nesting (too many exits) (/* VELT: end of X.PAS */)"}));
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(file("out/t.c"), dos_lines({"after"}));
}

TEST_F(ScatterTest, AMissingEndMarkerSendsTheRestIntoTheIncludeFile) {
    ProgramResult result = scatter_input(dos_lines({"a", "/* VELT: include DEFS.PAS */", "b", "c"}));
    // The input ends while DEFS.PAS is still open. That is reported, but the text already sent
    // there is kept and the exit code stays 0.
    EXPECT_EQ(result.output, console({"out\\t.c", "out\\DEFS.PAS", "scatter: Premature eof"}));
    EXPECT_EQ(result.exit_code, 0);
    // Nothing followed the #include in the main file to end its line.
    EXPECT_EQ(file("out/t.c"), "a\r\n#include \"DEFS.PAS\"");
    EXPECT_EQ(file("out/DEFS.PAS"), dos_lines({"b", "c"}));
}

TEST_F(ScatterTest, OnlyBlanksBeforeAMarkerAreSkipped) {
    ProgramResult result = scatter_input(dos_lines({"  keep my blanks",
                                                    "   /* VELT: include DEFS.PAS */",
                                                    "  inside",
                                                    "    /* VELT: T.PAS(3): Warning: x, tok=y */",
                                                    "    x = 1; /* VELT: not first */",
                                                    "  /* VELT: end of DEFS.PAS */",
                                                    "",
                                                    "\t/* VELT: include TAB.PAS */",
                                                    " \t/* VELT: end of TAB.PAS */"}));
    EXPECT_EQ(result.output, console({"out\\t.c", "out\\DEFS.PAS"}));
    // A tab is not skipped as a blank, so neither TAB.PAS marker comes first on its line and both
    // are copied as plain text. The second loses the one space before its tab, and no TAB.PAS is
    // made.
    EXPECT_EQ(file("out/t.c"), dos_lines({"  keep my blanks", "#include \"DEFS.PAS\"",
                                          "\t/* VELT: include TAB.PAS */", "\t/* VELT: end of TAB.PAS */"}));
    EXPECT_EQ(file("out/DEFS.PAS"), dos_lines({"  inside", "/* VELT: T.PAS(3): Warning: x, tok=y */",
                                               "x = 1; /* VELT: not first */"}));
    EXPECT_EQ(all_files(), (Files{"out/DEFS.PAS", "out/t.c", "t.c"}));
}

TEST_F(ScatterTest, AMarkerNameLosesItsDriveAndDirectories) {
    struct Case {
        std::string marker_name, bare;
    };
    // The name starts after the last backslash, slash or colon, whichever comes last, also when
    // they are mixed. The final case has 96 + 7 = 103 characters, so the limit of 99 takes off the
    // last four, "SCAL".
    const Case cases[] = {
        {"C:\\SRC\\DEFS.PAS", "DEFS.PAS"},
        {"SRC\\SUB\\DEFS.PAS", "DEFS.PAS"},
        {"C:DEFS.PAS", "DEFS.PAS"},
        {"../../escape/EVIL.PAS", "EVIL.PAS"},
        {"D:\\a/b\\LAST.PAS", "LAST.PAS"},
        {std::string(96, 'N') + ".PASCAL", std::string(96, 'N') + ".PA"},  // 99 characters at most
    };
    for (const Case& c : cases) {
        // The cases share the same check lines, so a failure message needs the marker name to tell
        // which case it belongs to.
        SCOPED_TRACE(c.marker_name);
        ProgramResult result = scatter_input(dos_lines(
            {"/* VELT: include " + c.marker_name + " */", "body", "/* VELT: end of " + c.marker_name + " */", ""}));
        // The bare name has to be the same in three places: the console line, the #include line
        // and the file on disk.
        EXPECT_EQ(result.output, console({"out\\t.c", "out\\" + c.bare}));
        EXPECT_EQ(file("out/t.c"), dos_lines({"#include \"" + c.bare + "\""}));
        EXPECT_EQ(file("out/" + c.bare), dos_lines({"body"}));
        EXPECT_EQ(all_files(), (Files{"out/" + c.bare, "out/t.c", "t.c"}));
        // The first three cases all write DEFS.PAS, and a leftover could stand in for a file the
        // next run failed to write. Later cases would find it as an extra name in the file list.
        fs::remove(dir_ + "/out/" + c.bare);
    }
}

TEST_F(ScatterTest, TheDestinationGetsItsFinalBackslashOnlyWhenMissing) {
    // This makes a directory whose name really is "c:", because the destination c:\tran is looked
    // up as the relative path c:/tran.
    fs::create_directories(dir_ + "/c:/tran");
    // The field shown is the destination as the console prints it, and directory is where the
    // files land. OUT is printed as typed, but its files go to the existing lower-case out.
    struct Case {
        std::string destination, shown, directory;
    };
    const Case cases[] = {
        {"out", "out\\", "out"},
        {"out\\", "out\\", "out"},
        {"OUT", "OUT\\", "out"},
        {"c:\\tran", "c:\\tran\\", "c:/tran"},
        {"c:\\tran\\", "c:\\tran\\", "c:/tran"},
    };
    put("t.c", dos_lines({"/* VELT: include DEFS.PAS */", "d", "/* VELT: end of DEFS.PAS */", "", "m"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        ProgramResult result = scatter({"t.c", c.destination});
        EXPECT_EQ(result.output, console({c.shown + "t.c", c.shown + "DEFS.PAS"}));
        EXPECT_EQ(file(c.directory + "/t.c"), dos_lines({"#include \"DEFS.PAS\"", "m"}));
        EXPECT_EQ(file(c.directory + "/DEFS.PAS"), dos_lines({"d"}));
        EXPECT_EQ(all_files(), (Files{c.directory + "/DEFS.PAS", c.directory + "/t.c", "t.c"}));
        // The destination is removed and made again because several cases share one. Old files
        // would hide a run that wrote nothing, and the directory itself must exist for the next
        // run.
        fs::remove_all(dir_ + "/" + c.directory);
        fs::create_directories(dir_ + "/" + c.directory);
    }
}

TEST_F(ScatterTest, TheInputsDirectoryPartStaysInTheMainFilesName) {
    put("src/t.c", dos_lines({"x"}));
    fs::create_directory(dir_ + "/out/src");
    // The input name is joined whole to the destination, unlike a marker name, which loses its
    // directories. Existing names are matched without regard to case, so src/t.c is found and
    // out/src is used, while the new file keeps the typed T.C.
    ProgramResult result = scatter({"SRC\\T.C", "out"});
    EXPECT_EQ(result.output, console({"out\\SRC\\T.C"}));
    EXPECT_EQ(file("out/src/T.C"), dos_lines({"x"}));
}

TEST_F(ScatterTest, AMainFileThatCannotBeCreatedStopsTheRun) {
    put("t.c", dos_lines({"x"}));
    ProgramResult result = scatter({"t.c", "nowhere"});
    // The output name is shown before the attempt to create the file, so it appears once by itself
    // and once in the message.
    EXPECT_EQ(result.output, console({"nowhere\\t.c", "Can't create output file: nowhere\\t.c"}));
    EXPECT_EQ(result.exit_code, 0);
}

TEST_F(ScatterTest, AMainFileThatIsTheInputIsRefused) {
    const std::string input = dos_lines({"/* VELT: include DEFS.PAS */", "d", "/* VELT: end of DEFS.PAS */"});
    put("t.c", input);
    struct Case {
        std::string infile, destination, main_name;
    };
    // All four cases reach the same t.c: by the current directory, in another case, by the full
    // path of the scratch directory, and by a detour through out. Comparing the two names as text
    // would not find this.
    const Case cases[] = {
        {"t.c", ".", ".\\t.c"},
        {"T.C", ".", ".\\T.C"},
        {"t.c", dir_, dir_ + "\\t.c"},
        {"t.c", "out\\..", "out\\..\\t.c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.infile + " " + c.destination);
        ProgramResult result = scatter({c.infile, c.destination});
        EXPECT_EQ(result.output, console({c.main_name, "Can't create output file: " + c.main_name}));
        EXPECT_EQ(result.exit_code, 0);
        // Opening the input as an output would empty it before it was read, so its content must be
        // unchanged after the refusal.
        EXPECT_EQ(file("t.c"), input);
        EXPECT_EQ(all_files(), Files{"t.c"});
    }
}

TEST_F(ScatterTest, IncludeNamesThatNameNoFileAreRefused) {
    struct Case {
        std::string marker_name, bare;
    };
    // A name that ends in a separator leaves nothing after the cut, and "." and ".." are
    // directories.
    const Case cases[] = {{"C:\\SRC\\", ""}, {".", "."}, {"SRC\\..", ".."}, {"a/..", ".."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker_name);
        ProgramResult result =
            scatter_input(dos_lines({"before", "/* VELT: include " + c.marker_name + " */", "lost", "/* VELT: end of " +
                                     c.marker_name + " */", "", "lost too"}));
        EXPECT_EQ(result.output, console({"out\\t.c", "out\\" + c.bare, "Can't create include file: out\\" + c.bare}));
        EXPECT_EQ(result.exit_code, 0);
        // The #include text is written before the include file is created, so it is there without
        // a line end. The run stops at that point, and neither "lost" nor "lost too" reaches a
        // file.
        EXPECT_EQ(file("out/t.c"), "before\r\n#include \"" + c.bare + "\"");
        EXPECT_EQ(all_files(), (Files{"out/t.c", "t.c"}));
    }
}

TEST_F(ScatterTest, AnIncludeFileThatCannotBeCreatedStopsTheRun) {
    // A directory that already has the include file's name makes its creation fail.
    fs::create_directory(dir_ + "/out/DEFS.PAS");
    ProgramResult result =
        scatter_input(dos_lines({"a", "/* VELT: include DEFS.PAS */", "d", "/* VELT: end of DEFS.PAS */", "", "b"}));
    EXPECT_EQ(result.output, console({"out\\t.c", "out\\DEFS.PAS", "Can't create include file: out\\DEFS.PAS"}));
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(file("out/t.c"), "a\r\n#include \"DEFS.PAS\"");
}

TEST_F(ScatterTest, AnIncludeFileThatIsAnOpenOutputIsRefused) {
    // T.C differs from t.c only in case and leads to the main file, which is still open. Creating
    // it again would throw away the "a" and the #include text that the last check expects.
    ProgramResult result =
        scatter_input(dos_lines({"a", "/* VELT: include T.C */", "d", "/* VELT: end of T.C */", "", "b"}));
    EXPECT_EQ(result.output, console({"out\\t.c", "out\\T.C", "Can't create include file: out\\T.C"}));
    EXPECT_EQ(file("out/t.c"), "a\r\n#include \"T.C\"");
}

// The main file and two include files fill the three outputs; a third
// nested include would be the fourth.
TEST_F(ScatterTest, AFourthLevelIsReportedAndStaysInTheInnermostFile) {
    ProgramResult result = scatter_input(dos_lines({"/* VELT: include A.PAS */", "a1",
                                                    "/* VELT: include B.PAS */", "b1",
                                                    "/* VELT: include C.PAS */", "c1",
                                                    "/* VELT: end of C.PAS */", "", "b2",
                                                    "/* VELT: end of B.PAS */", "", "a2",
                                                    "/* VELT: end of A.PAS */", "", "main"}));
    EXPECT_EQ(result.output, console({"out\\t.c", "out\\A.PAS", "out\\B.PAS",
                                      "Improper include nesting (too many levels) (/* VELT: include C.PAS */)"}));
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(file("out/t.c"), dos_lines({"#include \"A.PAS\"", "main"}));
    EXPECT_EQ(file("out/A.PAS"), dos_lines({"a1", "#include \"B.PAS\"", "a2"}));
    // The refused marker is dropped and c1 stays in B.PAS. The end marker of C.PAS belongs to the
    // refused level and does not close B.PAS, so b2 lands there too. With no #include line to
    // finish, the empty line after that marker stays as a blank line.
    EXPECT_EQ(file("out/B.PAS"), dos_lines({"b1", "c1", "", "b2"}));
    EXPECT_EQ(all_files(), (Files{"out/A.PAS", "out/B.PAS", "out/t.c", "t.c"}));
}

TEST_F(ScatterTest, AFailedWriteStopsTheRunWithAnErrorCode) {
    // 100 lines of 50 bytes fill the 4000-byte buffer past a 512-byte limit.
    std::string input;
    for (int i = 0; i < 100; ++i) input += std::string(48, 'w') + "\r\n";
    put("t.c", input);
    // The shell sets the limit and then becomes scatter, so it holds for this run alone and not
    // for the test program, which has already written t.c.
    ProgramResult result = scatter({"t.c", "out"}, "ulimit -f 1;");
    EXPECT_EQ(result.output, console({"out\\t.c", "Can't write file: out\\t.c"}));
    // A write past the file size limit raises SIGXFSZ, which by default ends the process. Signal 0
    // with a non-zero exit code shows that scatter lived on to report the failed write itself.
    EXPECT_EQ(result.signal, 0);
    EXPECT_NE(result.exit_code, 0);
    EXPECT_LT(file("out/t.c").size(), 4000u);
}

// ---- a real translation ----

// Each included file's text put back in place of its #include line, as if
// scatter had never cut it out.
std::string rejoined(const std::string& text, const std::string& directory) {
    const std::string directive = "#include \"";
    std::string whole;
    std::size_t from = 0;
    // Text before a directive is copied, then the included file takes the directive's place,
    // rejoined itself first so that nested levels unfold. With "x\r\n" in X, the text
    // "a\r\n#include \"X\"\r\nb" becomes "a\r\nx\r\n\r\nb", just what is left of the translation
    // once its two marker lines are gone.
    for (std::size_t at; (at = text.find(directive, from)) != std::string::npos;) {
        std::size_t name_start = at + directive.size();
        std::size_t name_end = text.find('"', name_start);
        std::string included = directory + "/" + text.substr(name_start, name_end - name_start);
        whole += text.substr(from, at - from);
        // A directive that names no file in the directory is kept as it stands, since it is not
        // the trace of a cut.
        if (testing_support::file_exists(included)) whole += rejoined(testing_support::read_file(included), directory);
        else whole += text.substr(at, name_end + 1 - at);
        from = name_end + 1;
    }
    return whole + text.substr(from);
}

std::string without_marker_lines(const std::string& text) {
    std::string kept;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find("\r\n", from);
        // The line end counts as part of the line, so a dropped marker takes its CR LF along. A
        // last line without one runs to the end of the text.
        end = end == std::string::npos ? text.size() : end + 2;
        std::string line = text.substr(from, end - from);
        if (!line.starts_with("/* VELT: include ") && !line.starts_with("/* VELT: end of ")) kept += line;
        from = end;
    }
    return kept;
}

bool every_line_ends_in_cr_lf(const std::string& text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        // The test for 0 comes first because a LF at the very start has no character before it.
        if (at == 0 || text[at - 1] != '\r') return false;
    }
    // A text without a LF passes the loop untested, so this also turns down an empty text and one
    // whose last line is unfinished.
    return text.ends_with("\r\n");
}

bool has_line_starting(const std::string& text, const std::string& start) {
    // The first line has no LF before it and needs a test of its own.
    return text.starts_with(start) || text.find("\n" + start) != std::string::npos;
}

TEST_F(ScatterTest, CutsARealTranslationWithTwoLevelsOfIncludes) {
    fs::copy_file(VELT_SYSTEM_UNITS, dir_ + "/VELTSYS.UNS");
    // Each file's comment marks where its text went: "{ x }" becomes "  /*  x  */ ".
    put("prog.pas", "PROGRAM Prog;\r\n{ top }\r\n{$I LEVEL1}\r\nBEGIN\r\nEND.\r\n");
    // The source asks for LEVEL1 and LEVEL2 while the files on disk have lower-case names; the
    // markers, and so the files cut out later, carry the upper-case names with .PAS.
    put("level1.pas", "{ middle }\r\n{$I LEVEL2}\r\n");
    put("level2.pas", "{ deep }\r\n");
    testing_support::ProgramRun velt;
    velt.program = VELT_BINARY;
    velt.args = {"-I", "prog"};
    velt.directory = dir_;
    ProgramResult translated = testing_support::run_program(velt);
    ASSERT_EQ(translated.exit_code, 0) << translated.output;
    const std::string translation = file("PROG.C");
    // The test ends here if the translator wrote no inner marker, because scatter would then have
    // no second level to cut and the later checks would say little.
    ASSERT_TRUE(has_line_starting(translation, "/* VELT: include LEVEL2.PAS */")) << translation;

    ProgramResult result = scatter({"PROG.C", "out"});
    EXPECT_EQ(result.output, console({"out\\PROG.C", "out\\LEVEL1.PAS", "out\\LEVEL2.PAS"}));
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(all_files(), (Files{"PROG.C", "VELTSYS.UNS", "level1.pas", "level2.pas", "out/LEVEL1.PAS",
                                  "out/LEVEL2.PAS", "out/PROG.C", "prog.pas"}));

    const std::string main_file = file("out/PROG.C"), level1 = file("out/LEVEL1.PAS"), level2 = file("out/LEVEL2.PAS");
    for (const std::string* text : {&main_file, &level1, &level2}) {
        EXPECT_TRUE(every_line_ends_in_cr_lf(*text)) << *text;
        EXPECT_EQ(text->find("/* VELT: include"), std::string::npos) << *text;
        EXPECT_EQ(text->find("/* VELT: end of"), std::string::npos) << *text;
    }
    EXPECT_TRUE(has_line_starting(main_file, "#include \"LEVEL1.PAS\""));
    EXPECT_TRUE(has_line_starting(main_file, "main(int   argc,"));
    EXPECT_NE(main_file.find("/*  top  */"), std::string::npos);
    EXPECT_TRUE(has_line_starting(level1, "#include \"LEVEL2.PAS\""));
    EXPECT_NE(level1.find("/*  middle  */"), std::string::npos) << level1;
    EXPECT_NE(level2.find("/*  deep  */"), std::string::npos) << level2;
    EXPECT_EQ(level2.find("#include"), std::string::npos);
    for (const char* word : {"top", "middle", "deep"}) {
        int files_with_word = 0;
        // The comparison adds 0 or 1 for each file, so this counts files and not occurrences: a
        // word found twice in one file still gives 1.
        for (const std::string* text : {&main_file, &level1, &level2}) files_with_word += text->find(word) != std::string::npos;
        EXPECT_EQ(files_with_word, 1) << word;
    }
    // Nothing lost, nothing doubled: put back together, the files are the
    // translation without its marker lines.
    EXPECT_EQ(rejoined(main_file, dir_ + "/out"), without_marker_lines(translation));
}

}  // namespace
