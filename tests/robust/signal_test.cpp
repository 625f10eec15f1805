// SIGINT, SIGTERM and SIGHUP in the middle of nested routine bodies: velt
// removes its work files and ends with the signal, as a process that did not
// catch it.  The source comes through a named pipe, so the run waits inside
// the bodies until the signal is sent.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Waits for a file to appear; false after ten seconds.
bool appears(const fs::path& path) {
    for (int i = 0; i < 1000; ++i) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class SignalDuringBodies : public ::testing::TestWithParam<int> {};

TEST_P(SignalDuringBodies, RemovesTheWorkFilesAndEndsWithTheSignal) {
    int signal_number = GetParam();
    fs::path dir = testing_support::make_scratch_directory();
    testing_support::write_file((dir / "VELTSYS.UNS").string(), "");
    ASSERT_EQ(mkfifo((dir / "T.PAS").c_str(), 0600), 0);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A shell may have started this test with some of them ignored.
        for (int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_DFL);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        if (chdir(dir.c_str()) == 0) execl(VELT_BINARY, "velt", "t", static_cast<char*>(nullptr));
        _exit(127);
    }
    int pipe_end = open((dir / "T.PAS").c_str(), O_WRONLY);
    ASSERT_GE(pipe_end, 0);
    std::string head = "program t;\r\nprocedure a;\r\n  procedure b;\r\n  begin\r\n    writeln(1);\r\n";
    ASSERT_EQ(write(pipe_end, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    bool both = appears(dir / "p$1") && appears(dir / "p$2");
    kill(child, signal_number);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipe_end);

    EXPECT_TRUE(both) << "the run did not reach the inner body";
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_FALSE(fs::exists(dir / "p$1"));
    EXPECT_FALSE(fs::exists(dir / "p$2"));
    testing_support::remove_tree(dir.string());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringBodies, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

}  // namespace
