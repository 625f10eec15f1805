// Ways a run is stopped from outside: the escape key, and memory running
// out.  Each ends with its fatal diagnostic, the statistics and exit code 88.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/unit/scratch_run.h"
#include "tests/unit/test_console.h"
#include "translator/translator.h"


namespace {

class RunStops : public ScratchRun {
protected:
    int translate(const std::string& source, const std::vector<std::string>& args) {
        write("T.PAS", source);
        return run_velt(console, args);
    }

    TestConsole console;
};

// Under the scan trace the keyboard is polled at every line feed: the first
// poll reads the x, the second the escape key, at the line feed that ends
// the first comment, while the token is still the "{" that began it.
const std::string three_lines = "program t;\r\n{ one }\r\n{ two }\r\nbegin\r\nend.\r\n";

TEST_F(RunStops, AKeyOtherThanEscapeChangesNothing) {
    ASSERT_EQ(translate(three_lines, {"t", "-B"}), 0);
    std::string alone = read("T.C");
    console = TestConsole();
    console.keys = "x";
    EXPECT_EQ(translate(three_lines, {"t", "-B"}), 0);
    EXPECT_EQ(read("T.C"), alone);
    EXPECT_TRUE(console.keys.empty()) << "the key was not read";
}

TEST_F(RunStops, EscapeEndsTheRunWithACompleteOutput) {
    console.keys = std::string("x") + '\x1b';
    EXPECT_EQ(translate(three_lines, {"t", "-B"}), 88);
    const std::string diagnostic = "/* VELT: T.PAS(3): Fatal: Aborted by <escape> key, tok={ */";
    EXPECT_NE(console.output.find("\n" + diagnostic + "\n"), std::string::npos) << console.output;
    EXPECT_NE(console.output.find("\n3 source lines, "), std::string::npos) << console.output;
    // The output stops after the first comment and is completed: the
    // diagnostic on a line of its own, then the two closing line ends.
    std::string c = read("T.C");
    std::string ending = " /* program t  */ \r\n  /*  one  */ \r\n" + diagnostic + "\r\n\r\n\r\n";
    ASSERT_GE(c.size(), ending.size());
    EXPECT_EQ(c.substr(c.size() - ending.size()), ending);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif

// With the address space nearly used up, the declarations of a large
// program exhaust it; the run must report it, not crash.
TEST_F(RunStops, MemoryRunningOutIsAFatalError) {
    if (address_sanitizer) GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
    // 400000 symbols, far more than the few megabytes left to them and than
    // the heap the process may already hold.
    std::string source = "program t;\r\nvar\r\n";
    for (int line = 0; line < 25000; ++line) {
        source += "  v" + std::to_string(line) + "_0";
        for (int i = 1; i < 16; ++i) source += ", v" + std::to_string(line) + "_" + std::to_string(i);
        source += ": integer;\r\n";
    }
    source += "begin\r\nend.\r\n";
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        rlim_t limit = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + (4u << 20);
        rlimit as{limit, limit};
        if (setrlimit(RLIMIT_AS, &as) != 0) _exit(2);
        int code = translate(source, {"t", "-Q"});
        bool reported = console.output.find("Fatal: Out of memory") != std::string::npos;
        bool statistics = console.output.find(" source lines, ") != std::string::npos;
        _exit(code == 88 && reported && statistics ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
