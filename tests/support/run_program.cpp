/*
 * Runs a program for a test and returns its output with its exit code or signal, and supplies the
 * scratch directories and whole-file reads and writes that tests need. A request is turned into
 * argument words and a child process is forked; one poll loop then feeds its stdin and collects
 * stdout and stderr as one text until the output closes or the time is up. Failing to get a pipe,
 * a process or a scratch directory throws, while a program that can't be started shows as exit
 * code 127.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {

// Within single quotes the shell takes every character as it is except the quote itself. That one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shell_quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

std::vector<std::string> command_words(const ProgramRun& run) {
    std::vector<std::string> words;
    if (run.shell_prefix.empty()) {
        words.push_back(run.program);
        words.insert(words.end(), run.args.begin(), run.args.end());
        return words;
    }
    // The prefix stays unquoted so that the shell runs it, and it must end so that exec can
    // follow, as "ulimit -f 1;" does. Through exec the program keeps the shell's process, so the
    // exit code and signal are its own.
    std::string line = run.shell_prefix + " exec " + shell_quote(run.program);
    for (const auto& arg : run.args) {
        line += ' ';
        line += shell_quote(arg);
    }
    return {"/bin/sh", "-c", line};
}

}  // namespace

ProgramResult run_program(const ProgramRun& run) {
    int to_child[2];
    int from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) throw std::runtime_error("pipe");

    std::vector<std::string> words = command_words(run);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // The child gets the variables in run.env and inherits none. The pointer arrays refer into
    // words and env_strings, which must not change before execve.
    std::vector<std::string> env_strings;
    for (const auto& [key, value] : run.env) env_strings.push_back(key + "=" + value);
    std::vector<char*> envp;
    for (auto& e : env_strings) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        dup2(to_child[0], 0);
        dup2(from_child[1], 1);
        dup2(from_child[1], 2);
        // If the child kept its copy of the stdin pipe's write end, it would never see the end of
        // its input.
        close(to_child[0]);
        close(to_child[1]);
        close(from_child[0]);
        close(from_child[1]);
        if (chdir(run.directory.c_str()) != 0) _exit(127);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(to_child[0]);
    // The same holds here: read reports the end of the output only once no write end is open.
    close(from_child[1]);
    signal(SIGPIPE, SIG_IGN);

    ProgramResult result;
    std::size_t written = 0;
    if (run.input.empty()) close(to_child[1]);
    bool input_open = !run.input.empty();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(run.timeout_seconds);
    bool output_open = true;
    while (output_open) {
        pollfd fds[2] = {{from_child[0], POLLIN, 0}, {to_child[1], POLLOUT, 0}};
        // The wait is at most 200 ms, so the deadline is also checked while the child is silent.
        int n = poll(fds, input_open ? 2 : 1, 200);
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            break;
        }
        if (n <= 0) continue;
        if (fds[0].revents) {
            char buf[65536];
            ssize_t got = read(from_child[0], buf, sizeof buf);
            if (got <= 0) output_open = false;
            else result.output.append(buf, static_cast<std::size_t>(got));
        }
        if (input_open && fds[1].revents) {
            ssize_t put = write(to_child[1], run.input.data() + written, run.input.size() - written);
            if (put <= 0 || (written += static_cast<std::size_t>(put)) == run.input.size()) {
                close(to_child[1]);
                input_open = false;
            }
        }
    }
    if (input_open) close(to_child[1]);
    close(from_child[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

std::string make_scratch_directory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velt-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    return pattern;
}

void remove_tree(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool file_exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

void write_file(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}

}  // namespace testing_support
