// Memory running out at any allocation of a run.  This program replaces the
// global operator new with one that can be told to fail: for small runs of
// the translator, the k-th allocation fails for every k until the run no
// longer allocates that often, once alone and once with every allocation
// after it failing too.  Each run must end with "Out of memory" and exit code
// 88, leave no work file, and, when only one allocation failed and the C file
// was made, complete the C file with the diagnostic.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "translator/translator.h"

namespace {

// The allocation that fails (counted from 1 while armed), and whether the
// ones after it fail too.
std::atomic<long> allocations{0};
std::atomic<long> failing_allocation{0};  // 0: disarmed
std::atomic<bool> keep_failing{false};
std::atomic<bool> injected{false};

bool injection_fails() {
    long k = failing_allocation.load();
    if (k == 0) return false;
    long n = ++allocations;
    if (n == k || (n > k && keep_failing)) {
        injected = true;
        return true;
    }
    return false;
}

void* allocate(std::size_t size) {
    if (injection_fails()) return nullptr;
    return std::malloc(size ? size : 1);
}

void arm(long k, bool keep) {
    allocations = 0;
    injected = false;
    keep_failing = keep;
    failing_allocation = k;
}

void disarm() { failing_allocation = 0; }

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
// The replacements allocate with malloc, so free is their match; the compiler
// cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

// A console that never allocates while a run writes to it: its text has
// room reserved beforehand, and what does not fit is dropped.
class QuietConsole : public platform::Console {
public:
    QuietConsole() { text.reserve(1 << 20); }
    void write(std::string_view more) override {
        if (text.size() + more.size() <= text.capacity()) text.append(more);
    }
    void flush() override {}
    std::string read_line() override { return {}; }
    bool key_pressed() override { return false; }
    int read_key() override { return -1; }

    std::string text;
};

struct Scenario {
    const char* title;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> args;
    std::string c_file;
    std::string unit_header;
};

// More symbols than a block of entries holds, so that a block is made while
// the program's variables are declared.
std::string many_variables() {
    std::string text = "program t;\r\nvar\r\n";
    for (int line = 0; line < 40; ++line) {
        text += "  a" + std::to_string(line);
        for (int i = 1; i < 10; ++i) text += ", " + std::string(1, static_cast<char>('a' + i)) + std::to_string(line);
        text += ": integer;\r\n";
    }
    return text + "begin\r\n  a0 := j39\r\nend.\r\n";
}

const std::vector<Scenario> scenarios = {
    {"a program using a unit, with the symbol listing",
     {{"U.UNS", "SHOW\r\nShow\r\n2 8 0 0 1 0\r\nLIMIT\r\nLimit\r\n1 0 0 0 -1 0\r\n"},
      {"T.PAS", "program t;\r\nuses u;\r\nvar i, j: integer;\r\n    s: string[20];\r\nbegin\r\n"
                "  s := 'abc';\r\n  for i := 1 to limit do j := i * 2;\r\n  show(j);\r\n"
                "  writeln(s, j:5)\r\nend.\r\n"}},
     {"t", "-D"},
     "T.C",
     ""},
    {"a unit",
     {{"U2.PAS", "unit u2;\r\ninterface\r\nvar x: integer;\r\nprocedure p(a: integer);\r\n"
                 "implementation\r\nprocedure p(a: integer);\r\nbegin\r\n  x := a\r\nend;\r\nend.\r\n"}},
     {"u2"},
     "U2.C",
     "U2.UNH"},
    {"includes two levels deep",
     {{"T.PAS", "program t;\r\n{$I A}\r\nbegin\r\n  i := 1\r\nend.\r\n"},
      {"A.PAS", "var i: integer;\r\n{$I B}\r\n"},
      {"B.PAS", "const c = 3;\r\n"}},
     {"t", "-I"},
     "T.C",
     ""},
    {"nested routines",
     {{"T.PAS", "program t;\r\nvar i: integer;\r\nprocedure a;\r\n  procedure b;\r\n    procedure c;\r\n"
                "    begin i := 3 end;\r\n  begin c end;\r\nbegin b end;\r\nfunction f(x: integer): integer;\r\n"
                "begin f := x end;\r\nbegin\r\n  a;\r\n  i := f(2)\r\nend.\r\n"}},
     {"t"},
     "T.C",
     ""},
    {"many variables", {{"T.PAS", many_variables()}}, {"t"}, "T.C", ""},
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AllocationFailure : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velt-alloc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        previous_ = fs::current_path();
        fs::copy_file(VELT_SYSTEM_UNITS, directory_ / "VELTSYS.UNS");
        fs::current_path(directory_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }

    // Everything in the directory but the inputs goes before each run.
    void remove_outputs(const Scenario& s) {
        for (const auto& entry : fs::directory_iterator(directory_)) {
            std::string name = entry.path().filename().string();
            bool input = name == "VELTSYS.UNS";
            for (const auto& file : s.files) input = input || file.first == name;
            if (!input) fs::remove(entry.path());
        }
    }

    std::vector<std::string> work_files() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(directory_)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("p$")) found.push_back(name);
        }
        return found;
    }

    fs::path directory_;

private:
    fs::path previous_;
};

TEST_P(AllocationFailure, EveryAllocationOfSmallRuns) {
    bool keep = GetParam();
    for (const Scenario& s : scenarios) {
        for (const auto& [name, text] : s.files) std::ofstream(directory_ / name, std::ios::binary) << text;
        int faults = 0;
        long k = 1;
        for (; faults < 5; ++k) {
            remove_outputs(s);
            QuietConsole console;
            arm(k, keep);
            int code = velt::run_translator(console, s.args, {});
            disarm();
            if (!injected) {
                EXPECT_EQ(code, 0) << s.title << ": the run without a failure\n" << console.text;
                break;
            }
            std::string where = std::string(s.title) + ", allocation " + std::to_string(k);
            bool good = code == 88 && console.text.find("Fatal: Out of memory") != std::string::npos &&
                        work_files().empty();
            EXPECT_EQ(code, 88) << where << "\n" << console.text;
            EXPECT_NE(console.text.find("Fatal: Out of memory"), std::string::npos) << where << "\n" << console.text;
            EXPECT_EQ(work_files(), std::vector<std::string>{}) << where;
            // The diagnostic goes to the output being written: the C file, or
            // the unit header while an interface is open.
            if (!keep && fs::exists(directory_ / s.c_file)) {
                std::string c = read_file(directory_ / s.c_file) + read_file(directory_ / s.unit_header);
                bool reported = c.find("Fatal: Out of memory") != std::string::npos;
                EXPECT_TRUE(reported) << where << ": the output lacks the diagnostic";
                good = good && reported;
            }
            if (!good) ++faults;
        }
        // Small as they are, these runs allocate many times: the loop above
        // did reach every allocation.
        EXPECT_GT(k, 20) << s.title;
        remove_outputs(s);
        for (const auto& file : s.files) fs::remove(directory_ / file.first);
    }
}

INSTANTIATE_TEST_SUITE_P(Once, AllocationFailure, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(FromThenOn, AllocationFailure, ::testing::Values(true));

}  // namespace
