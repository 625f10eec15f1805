// The command-line rules run in-process: option words, the VELT variable,
// the argument text, the file names, the usage screen and its pager.  The
// expected values are worked out by hand from the rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/unit/test_console.h"
#include "translator/translator.h"

using namespace velt;

namespace {

using Words = std::vector<std::string>;

// Renders an Options value as one line, so that one EXPECT_EQ compares all the fields listed here
// and a failure prints both sides readably. The directories stand in brackets so that an empty one
// shows. A field that is not written here goes unnoticed by the tests that compare through this
// text, so a new option needs its own entry.
std::string describe(const Options& o) {
    std::string text;
    auto flag = [&](const char* name, bool value) { text += std::string(name) + "=" + (value ? "1 " : "0 "); };
    flag("scan_trace", o.scan_trace);
    flag("parse_trace", o.parse_trace);
    flag("dump_user", o.dump_user);
    flag("dump_predef", o.dump_predef);
    flag("include_contents", o.include_contents);
    flag("lower_case", o.lower_case);
    flag("mt_plus", o.mt_plus);
    flag("pass_comments", o.pass_comments);
    flag("quiet", o.quiet);
    flag("hash_lines", o.hash_lines);
    flag("compilable", o.compilable);
    text += "unit_dir=[" + o.unit_dir.str() + "] work_dir=[" + o.work_dir.str() + "] tab_column=" +
            std::to_string(o.tab_column);
    return text;
}

// Assigning a new TestConsole to console clears the old output and supplies the next answers. The
// object itself stays the same one, so a translator built earlier goes on writing to it.
class CommandLine : public ::testing::Test {
protected:
    // Replaces the translator before it, so a reference returned earlier dangles after the next
    // call of make, parse or usage_exit.
    Translator& make(const Words& environment = {}) {
        translator = std::make_unique<Translator>(console, environment);
        return *translator;
    }
    Translator& parse(const Words& args, const Words& environment = {}) {
        make(environment).parse_command_line(args);
        return *translator;
    }
    // Runs the command line to its usage stop; the exit code, or -1 when
    // the run did not stop.
    int usage_exit(const Words& args, const Words& environment = {}) {
        // Only RunStop is caught; another exception leaves the function and fails the test. The -1
        // for a run that went on differs from both exit codes the tests expect, 0 and 88.
        try {
            parse(args, environment);
        } catch (const RunStop& stop) {
            return stop.exit_code;
        }
        return -1;
    }
    // Without a line end, find gives npos and substr returns the whole output, so an empty console
    // gives an empty string.
    std::string first_console_line() const { return console.output.substr(0, console.output.find('\n')); }

    // Declared before the translator and therefore destroyed after it, since the translator is
    // built on this object.
    TestConsole console;
    std::unique_ptr<Translator> translator;
};

// ---- option words ----

struct OptionCase {
    const char* word;
    // Applies to default options the change that the word should cause. The lambdas in the table
    // capture nothing, which is what lets them convert to a plain function pointer.
    void (*expect)(Options&);
};

// An empty lambda, as for -N and -NX, says that the word is accepted and changes nothing. Surplus
// letters after a known option are ignored, as in -bx. Tab columns end up in 16 signed bits: 40000
// becomes 40000 - 65536 = -25536, and 1234567890 less 18838 * 65536 leaves 722.
const OptionCase option_cases[] = {
    {"-B", [](Options& o) { o.scan_trace = true; }},
    {"-bx", [](Options& o) { o.scan_trace = true; }},
    {"-BP", [](Options& o) { o.scan_trace = o.parse_trace = true; }},
    {"-D", [](Options& o) { o.dump_user = true; }},
    {"-DP", [](Options& o) { o.dump_user = o.dump_predef = true; }},
    {"-dpx", [](Options& o) { o.dump_user = o.dump_predef = true; }},
    {"-I", [](Options& o) { o.include_contents = true; }},
    {"-il", [](Options& o) { o.include_contents = true; }},
    {"-L", [](Options& o) { o.lower_case = true; }},
    {"-M", [](Options& o) { o.mt_plus = true; }},
    {"-NC", [](Options& o) { o.pass_comments = false; }},
    {"/nc", [](Options& o) { o.pass_comments = false; }},
    {"-N", [](Options&) {}},
    {"-NX", [](Options&) {}},
    {"-Q", [](Options& o) { o.quiet = true; }},
    {"/q", [](Options& o) { o.quiet = true; }},
    {"-qx", [](Options& o) { o.quiet = true; }},
    {"-#", [](Options& o) { o.hash_lines = true; }},
    {"-C", [](Options& o) { o.compilable = true; }},
    {"/cx", [](Options& o) { o.compilable = true; }},
    {"-S", [](Options& o) { o.unit_dir = "\\"; }},
    {"-Sc:\\libs", [](Options& o) { o.unit_dir = "C:\\LIBS\\"; }},
    {"-sd:\\", [](Options& o) { o.unit_dir = "D:\\"; }},
    {"-W", [](Options& o) { o.work_dir = "\\"; }},
    {"-wj:", [](Options& o) { o.work_dir = "J:\\"; }},
    {"-T", [](Options& o) { o.tab_column = 0; }},
    {"-Tabc", [](Options& o) { o.tab_column = 0; }},
    {"-T$10", [](Options& o) { o.tab_column = 16; }},
    {"-t15", [](Options& o) { o.tab_column = 15; }},
    {"/T7", [](Options& o) { o.tab_column = 7; }},
    {"-T40000", [](Options& o) { o.tab_column = -25536; }},
    // Ten characters after the letter are read: 1234567890 cut to 16 bits.
    {"-T12345678901", [](Options& o) { o.tab_column = 722; }},
};

TEST_F(CommandLine, EachOptionWordSetsItsValues) {
    for (const auto& c : option_cases) {
        // A new translator for each word keeps the setting of one word out of the comparison for
        // the next.
        Translator& t = make();
        t.process_argument(c.word);
        Options expected;
        c.expect(expected);
        EXPECT_EQ(describe(t.opt), describe(expected)) << c.word;
        // An empty input name shows that the word was taken as an option and not as a file name.
        EXPECT_TRUE(t.input_name.empty()) << c.word;
    }
}

TEST_F(CommandLine, DirectoryValuesHold64Characters) {
    struct Case {
        std::string word;
        std::string dir;
    };
    // The closing backslash is added only while there is room: 63 letters and the backslash fill
    // the 64 places exactly, while 70 letters are cut to 64 and get none.
    const Case cases[] = {
        {"-S" + std::string(63, 'x'), std::string(63, 'X') + "\\"},
        {"-S" + std::string(70, 'x'), std::string(64, 'X')},
        // The 65th character is read but not stored, so the backslash is lost.
        {"-S" + std::string(64, 'x') + "\\", std::string(64, 'X')},
    };
    for (const auto& c : cases) {
        Translator& t = make();
        t.process_argument(c.word);
        EXPECT_EQ(t.opt.unit_dir.view(), c.dir) << c.word;
    }
}

// The string holds the letters, digits and signs that no entry of option_cases begins with. A new
// option letter must be taken out of it, or this test fails.
TEST_F(CommandLine, EveryOtherOptionLetterIsInvalid) {
    for (char letter : std::string("aefghjkopruvxyz0123456789!$%&*+.:=?@_-/")) {
        // The answer "n" ends the usage screen at its first prompt, and the error line has been
        // written by then.
        console = TestConsole("n\n");
        Translator& t = make();
        std::string word = std::string("-") + letter + "q";
        try {
            t.process_argument(word);
            ADD_FAILURE() << word << " was accepted";
        } catch (const RunStop&) {
            // The expected message shows the word in upper case behind a dash, so "-aq" is
            // reported as "-AQ". Digits and signs stay as they are, and the q added to each word
            // shows that the rest of the word is reported too.
            std::string upper = word.substr(1);
            if (upper[0] >= 'a' && upper[0] <= 'z') upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
            upper[1] = 'Q';
            EXPECT_EQ(first_console_line(), "Error:   invalid option: -" + upper) << word;
        }
    }
}

// An option between two names takes no name's place: "b" is still the output. The third name finds
// both places filled and stops the run.
TEST_F(CommandLine, FileNameWordsFillInputThenOutput) {
    Translator& t = make();
    t.process_argument("a.x");
    t.process_argument("-q");
    t.process_argument("b");
    EXPECT_EQ(t.input_name.view(), "A.X");
    EXPECT_EQ(t.output_name.view(), "B");
    console = TestConsole("n\n");
    EXPECT_THROW(t.process_argument("c"), RunStop);
    EXPECT_EQ(first_console_line(), "Error:   extra output name: C");
}

// ---- the argument text and the file names ----

struct NameCase {
    // The words go in as typed, while the expected names are in upper case and have their default
    // extensions. The base is the output name up to its first ".", so "OUT.X.Y" gives "OUT".
    Words args;
    Words environment;
    std::string input, output, base;
};

// A word of -N and x letters sets no option, so it can use up room in the argument text without
// changing the result. It must be defined above name_cases, which copies it while the file's
// constants are initialized in order.
const std::string long_filler = "-N" + std::string(121, 'x');  // 123 characters

// An input name without a "." gets ".PAS" and an output name without one gets ".C"; without an
// output word, the output is built from the input's part before its first ".". Names are cut after
// the extension is added: 62 letters leave room for ".P" but hold ".C" in full.
const NameCase name_cases[] = {
    {{"test"}, {}, "TEST.PAS", "TEST.C", "TEST"},
    {{"test.inc", "out"}, {}, "TEST.INC", "OUT.C", "OUT"},
    {{"test.c", "out"}, {}, "TEST.C", "OUT.C", "OUT"},
    {{"t", "out.x.y"}, {}, "T.PAS", "OUT.X.Y", "OUT"},
    {{"a.b.c"}, {}, "A.B.C", "A.C", "A"},
    // The first "." anywhere counts, also one that begins a path.
    {{"./t"}, {}, "./T", ".C", ""},
    {{"-q", "t", "-l", "o"}, {}, "T.PAS", "O.C", "O"},
    // The VELT words come first; its name is the input.
    {{"dst"}, {"PATH=/bin", "VELT=src -q"}, "SRC.PAS", "DST.C", "DST"},
    {{"t"}, {"velt=src"}, "T.PAS", "T.C", "T"},
    {{"t"}, {"VELT=   -q    "}, "T.PAS", "T.C", "T"},
    // Words are split at blanks only: a blank inside a word parts it, a tab
    // does not.
    {{"a b"}, {}, "A.PAS", "B.C", "B"},
    {{"a\tb"}, {}, "A\tB.PAS", "A\tB.C", "A\tB"},
    // Names hold 64 characters; the default extension is cut as well.
    {{std::string(70, 'a'), "out"}, {}, std::string(64, 'A'), "OUT.C", "OUT"},
    {{std::string(60, 'a') + ".pasxxxxxx"}, {}, std::string(60, 'A') + ".PAS", std::string(60, 'A') + ".C",
     std::string(60, 'A')},
    {{std::string(62, 'a')}, {}, std::string(62, 'A') + ".P", std::string(62, 'A') + ".C", std::string(62, 'A')},
    // " t", two blank-and-filler words and a blank make 251 characters: the
    // text ends four letters into "outfile", and "extra" is never applied.
    {{"t", long_filler, long_filler, "outfile", "extra"}, {}, "T.PAS", "OUTF.C", "OUTF"},
};

TEST_F(CommandLine, DerivesTheFileNames) {
    for (const auto& c : name_cases) {
        std::string shown;
        // Each word is cut to 20 characters to keep the failure message short for the long names.
        for (const auto& a : c.args) shown.append("[").append(a.substr(0, 20)).append("]");
        Translator& t = parse(c.args, c.environment);
        EXPECT_EQ(t.input_name.view(), c.input) << shown;
        EXPECT_EQ(t.output_name.view(), c.output) << shown;
        EXPECT_EQ(t.output_base.view(), c.base) << shown;
    }
}

// Under -C the C file is named in lower case, or as given; the unit header
// beside it gets ".h"; the names the other options use stay as they were.
TEST_F(CommandLine, CompilableNamesKeepTheirCase) {
    // A C file name derived from the input is put in lower case, while a given output name keeps
    // its letters. The header replaces an extension that was given, so "Out.X" goes with "Out.h".
    struct {
        Words args;
        std::string c_file, header;
    } cases[] = {
        {{"Hello", "-C"}, "hello.c", "hello.h"},
        {{"-c", "GEO.PAS"}, "geo.c", "geo.h"},
        {{"t", "Out", "-C"}, "Out.c", "Out.h"},
        {{"t", "Out.X", "-C"}, "Out.X", "Out.h"},
    };
    for (const auto& c : cases) {
        Translator& t = parse(c.args);
        EXPECT_EQ(t.c_file_name.view(), c.c_file) << c.args[0];
        EXPECT_EQ(t.unit_header_name.view(), c.header) << c.args[0];
    }
    Translator& t = parse({"Hello", "-C"});
    EXPECT_EQ(t.output_name.view(), "HELLO.C");
    EXPECT_EQ(t.output_base.view(), "HELLO");
}

TEST_F(CommandLine, VeltVariableQuietAndTab) {
    Translator& t = parse({"test"}, {"VELT=-q -t15"});
    Options expected;
    expected.quiet = true;
    expected.tab_column = 15;
    EXPECT_EQ(describe(t.opt), describe(expected));
    EXPECT_EQ(t.input_name.view(), "TEST.PAS");
    EXPECT_EQ(t.output_name.view(), "TEST.C");
}

TEST_F(CommandLine, LaterValuesOverrideTheVeltVariable) {
    // The words of VELT are applied before the arguments, so the later -t9 replaces -t15, and both
    // directories are replaced whole rather than added to.
    Translator& t = parse({"t", "-t9", "-sb", "-wd:"}, {"VELT=-t15 -sa -wc:"});
    EXPECT_EQ(t.opt.tab_column, 9);
    EXPECT_EQ(t.opt.unit_dir.view(), "B\\");
    EXPECT_EQ(t.opt.work_dir.view(), "D:\\");
}

TEST_F(CommandLine, UnitDirectoryIsEmptiedFirst) {
    Translator& t = make();
    // Set by hand before parsing, because the value could not otherwise be told from one left by a
    // fresh translator.
    t.opt.unit_dir = "OLD\\";
    t.parse_command_line({"t"});
    EXPECT_TRUE(t.opt.unit_dir.empty());
}

// ---- usage errors ----

TEST_F(CommandLine, UsageErrorsStopWith88) {
    struct Case {
        Words args;
        Words environment;
        std::string message;
    };
    // The first error ends the run, so four names still report "C" and never "D". A word led by
    // "/" is reported with "-". The duplicate cases compare finished names: "test.c" alone gives
    // the output TEST.C, which is the input again, and "u.unh" collides with the header named
    // after its own base.
    const Case cases[] = {
        {{}, {}, "missing input name"},
        {{"-q", "-l"}, {}, "missing input name"},
        {{"a", "b", "c"}, {}, "extra output name: C"},
        {{"a", "b", "c", "d"}, {}, "extra output name: C"},
        {{"c"}, {"VELT=a b"}, "extra output name: C"},
        {{"a", "-x"}, {}, "invalid option: -X"},
        {{"a", "/xyz"}, {}, "invalid option: -XYZ"},
        {{"a", "-"}, {}, "invalid option: -"},
        {{"a", "/"}, {}, "invalid option: -"},
        {{"t"}, {"VELT=-z"}, "invalid option: -Z"},
        {{"test.c"}, {}, "duplicate input/output name"},
        {{"t.pas", "T.PAS"}, {}, "duplicate input/output name"},
        // 64 letters: neither default extension fits, so the names are equal.
        {{std::string(70, 'a')}, {}, "duplicate input/output name"},
        // A unit's header and symbol file are outputs too: neither may be
        // the input or the C file.
        {{"u.unh"}, {}, "duplicate input/output name"},
        {{"t.uns"}, {}, "duplicate input/output name"},
        {{"u", "u.unh"}, {}, "duplicate input/output name"},
        {{"u", "u.uns"}, {}, "duplicate input/output name"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown.append("[").append(a.substr(0, 20)).append("]");
        // With no input, both prompts are answered by empty lines, so the screen runs to its end:
        // code 88 and two lines read, where an "n" would give 0.
        console = TestConsole();
        EXPECT_EQ(usage_exit(c.args, c.environment), 88) << shown;
        EXPECT_EQ(first_console_line(), "Error:   " + c.message) << shown;
        EXPECT_EQ(console.lines_read, 2) << shown;
    }
}

// ---- the pager ----

const std::string first_page = "Error:   missing input name\n\nMore: (Enter)=yes? \n";
// This line and the ones below must match the screen character for character, blanks included; it
// is the last one before the second prompt.
const std::string last_usage_line = "         -#              don't translate lines starting with \"#\"\n";
const std::string second_prompt = "\nMore: (Enter)=yes? \n";
const std::string last_line = "         velt test       ;uses options specified earlier\n";

TEST_F(CommandLine, AnswerNAtTheFirstPromptStopsWith0) {
    // Only the first letter of the answer counts, in either case, so "nonsense" stops the run as
    // well.
    for (const char* answer : {"n", "N", "nonsense"}) {
        console = TestConsole(std::string(answer) + "\n");
        EXPECT_EQ(usage_exit({}), 0) << answer;
        EXPECT_EQ(console.output, first_page) << answer;
    }
}

TEST_F(CommandLine, AnswerNAtTheSecondPromptStopsWith0) {
    console = TestConsole("\nNo\n");
    EXPECT_EQ(usage_exit({}), 0);
    ASSERT_GE(console.output.size(), first_page.size());
    // The extra line end is the blank line with which the screen goes on after the first prompt
    // was answered.
    EXPECT_EQ(console.output.substr(0, first_page.size() + 1), first_page + "\n");
    const std::string ending = last_usage_line + second_prompt;
    // Checked first because the unsigned subtraction below would wrap on a shorter output, and
    // substr would then throw instead of reporting a plain failure.
    ASSERT_GE(console.output.size(), ending.size());
    EXPECT_EQ(console.output.substr(console.output.size() - ending.size()), ending);
}

TEST_F(CommandLine, OtherAnswersAndEndOfInputContinue) {
    // No input at all, as at the end of standard input, answers empty lines.
    for (const char* input : {"", "y\n n\n", "\nyes\n"}) {
        console = TestConsole(input);
        EXPECT_EQ(usage_exit({}), 88) << '"' << input << '"';
        EXPECT_EQ(console.lines_read, 2) << '"' << input << '"';
        EXPECT_NE(console.output.find(last_usage_line + second_prompt + "Default command parameters"),
                  std::string::npos);
        ASSERT_GE(console.output.size(), last_line.size());
        EXPECT_EQ(console.output.substr(console.output.size() - last_line.size()), last_line);
    }
}

}  // namespace
