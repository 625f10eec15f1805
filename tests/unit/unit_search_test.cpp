// Where unit symbol files are found: the current directory, then the -S
// directory, then the installation's data directory; the fatal error for a
// file found nowhere names the -S name as before the data directory existed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/unit/scratch_run.h"
#include "tests/unit/test_console.h"

namespace {

// One routine FOO, whose C name tells which file was read.
std::string unit_declaring_foo(const std::string& c_name) { return "FOO\r\n" + c_name + "\r\n2 8 0 0 0 0\r\n"; }

// Gives each test two extra directories beside the sources: libs, which a test names with -S, and
// installed, which translate passes to the translator as its data directory.
class UnitSearch : public ScratchRun {
protected:
    void SetUp() override {
        // The base goes first, because the lines below build on its directory.
        ScratchRun::SetUp();
        std::filesystem::create_directory(directory / "libs");
        std::filesystem::create_directory(directory / "installed");
    }

    // Returns the run's exit status. Each call makes a new Translator, so no symbols carry over
    // from an earlier call, but the console is shared and its output grows until a test clears it.
    int translate(const std::string& source, const std::vector<std::string>& args) {
        write("t.pas", source);
        return platform::run_with_stack(velt::translation_stack_bytes, [&] {
            velt::Translator translator(console, {}, (directory / "installed").string());
            return translator.run(args);
        });
    }

    TestConsole console;
};

const std::string uses_u = "program t;\r\nuses U;\r\nbegin\r\n  Foo;\r\nend.\r\n";

// Where U.UNS exists for one run, and the C name that shows which copy was read.
struct Placement {
    bool in_current, in_s_directory, installed;
    const char* found;
};

TEST_F(UnitSearch, TheCurrentDirectoryComesFirstThenMinusSThenTheInstallation) {
    const Placement placements[] = {
        {false, false, true, "from_installed"},
        {false, true, true, "from_libs"},
        {true, false, true, "from_current"},
        {true, true, true, "from_current"},
    };
    for (const Placement& p : placements) {
        std::error_code ignored;
        // Copies from the previous row must go first: libs/U.UNS of the second row would otherwise
        // still exist in the third, whose flag says it does not.
        for (const char* name : {"U.UNS", "libs/U.UNS", "installed/U.UNS"}) std::filesystem::remove(directory / name, ignored);
        if (p.in_current) write("U.UNS", unit_declaring_foo("from_current"));
        if (p.in_s_directory) write("libs/U.UNS", unit_declaring_foo("from_libs"));
        if (p.installed) write("installed/U.UNS", unit_declaring_foo("from_installed"));
        console.output.clear();
        // -Slibs is given in every row, so the first row also shows that a -S directory without
        // the file does not end the search.
        EXPECT_EQ(translate(uses_u, {"t", "-Slibs"}), 0) << console.output;
        EXPECT_NE(read("T.C").find(std::string("  ") + p.found + "();"), std::string::npos)
            << p.found << "\n" << read("T.C");
    }
}

TEST_F(UnitSearch, TheSystemFileIsFoundInTheInstallation) {
    // With no uses clause in the source, Foo can come only from the system file, and this leaves
    // the installed copy to supply it.
    std::filesystem::remove(directory / "VELTSYS.UNS");
    write("installed/VELTSYS.UNS", unit_declaring_foo("from_installed"));
    EXPECT_EQ(translate("program t;\r\nbegin\r\n  Foo;\r\nend.\r\n", {"t"}), 0) << console.output;
    EXPECT_NE(read("T.C").find("  from_installed();"), std::string::npos) << read("T.C");
}

// The name shown is the -S directory in upper case with a backslash, or the bare file name without
// -S; the installed directory never appears in it.
TEST_F(UnitSearch, AFileFoundNowhereIsFatalAndNamedAsWithoutTheInstallation) {
    struct {
        std::vector<std::string> args;
        const char* diagnostic;
    } const runs[] = {
        {{"t", "-Slibs"}, "/* VELT: T.PAS(2): Fatal: Can't open unit symbol file, tok=LIBS\\U.UNS */"},
        {{"t"}, "/* VELT: T.PAS(2): Fatal: Can't open unit symbol file, tok=U.UNS */"},
    };
    for (const auto& run : runs) {
        console.output.clear();
        EXPECT_EQ(translate(uses_u, run.args), 88);
        // The same diagnostic goes to both places, ended by LF on the console and by CR LF in the
        // C file.
        EXPECT_NE(console.output.find(std::string(run.diagnostic) + "\n"), std::string::npos) << console.output;
        EXPECT_NE(read("T.C").find(std::string(run.diagnostic) + "\r\n"), std::string::npos) << read("T.C");
    }
}

}  // namespace
