// scatter: cuts a C file that velt wrote with option -I back into a main file
// and one file per included Pascal file, in a destination directory.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"

namespace scatter {

// The exit code of a run stopped by a failed read or write; every other run
// ends with 0, errors included.
constexpr int file_failure_exit_code = 1;

class Scatter {
public:
    Scatter(std::vector<std::string> args, platform::Console& console);
    // The whole run: banner, start-up, the copy of every line, the end.
    int run();

private:
    void write_usage();
    bool open_files();
    bool copy_lines();
    bool start_include(const std::string& line);
    void finish_include(const std::string& line);
    void finish_input();
    bool create_output(const std::string& name, const std::string& refusal);
    bool clashes_with_open_file(const std::string& name) const;
    void close_all();
    platform::OutputFile& current_output() { return outputs_[output_level_ - 1]; }

    std::vector<std::string> args_;
    platform::Console& console_;
    platform::InputFile input_;
    std::string input_name_;
    std::string destination_;
    // The output stack: output level 1 (the main output file) is outputs_[0],
    // levels 2 and 3 (include files) follow.
    std::array<platform::OutputFile, 3> outputs_;
    int output_level_ = 0;
    // Begin markers met while all three outputs were open; their text stays
    // in the innermost open file and their end markers close nothing.
    int ignored_levels_ = 0;
};

}  // namespace scatter
