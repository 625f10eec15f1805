// Runs a program as a child process in a given directory, for the
// end-to-end tests of velt and scatter.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
    int exit_code = -1;      // -1 when the child did not exit normally
    int signal = 0;          // the signal that ended it, if any
    std::string output;      // everything written to standard output
};

struct ProgramRun {
    std::string program;                       // full path of the binary
    std::vector<std::string> args;             // without the program name
    std::string directory;                     // working directory
    std::map<std::string, std::string> env;    // replaces the environment
    std::string input;                         // fed to standard input
    std::string shell_prefix;                  // e.g. "ulimit -f 1;": run through /bin/sh
    int timeout_seconds = 30;                  // killed after this
};

ProgramResult run_program(const ProgramRun& run);

// A fresh empty directory under the system's temporary directory.
std::string make_scratch_directory();
void remove_tree(const std::string& path);

std::string read_file(const std::string& path);
bool file_exists(const std::string& path);
void write_file(const std::string& path, const std::string& content);

}  // namespace testing_support
