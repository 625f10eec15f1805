#include "splitter/scatter.h"

#include <string_view>
#include <utility>

#include "platform/conventions.h"

namespace scatter {

namespace {

constexpr std::size_t input_buffer_bytes = 20000;
constexpr std::size_t output_buffer_bytes = 4000;
constexpr std::size_t longest_line = 255;
constexpr std::size_t longest_marker_name = 99;
constexpr int deepest_output_level = 3;

constexpr std::string_view banner = "SCATTER - Post-processor for VELT   Version 1.1 03/25/88";

constexpr std::string_view any_marker = "/* VELT:";
constexpr std::string_view begin_marker = "/* VELT: include";
constexpr std::string_view end_marker = "/* VELT: end of ";
// The begin marker's name follows "/* VELT: include " and its one blank.
constexpr std::size_t marker_name_start = 17;

const std::string output_refusal = "Can't create output file: ";
const std::string include_refusal = "Can't create include file: ";

void remove_leading_blanks(std::string& line) { line.erase(0, line.find_first_not_of(' ')); }

// The name in a begin marker, up to the blank of its closing " */".
std::string marker_name(const std::string& line) {
    if (line.size() <= marker_name_start) return "";
    std::string name = line.substr(marker_name_start, longest_marker_name);
    return name.substr(0, name.find(' '));
}

// The include file's name in the destination directory: without a drive and
// without any directory part, whichever separator it uses, so that a marker
// can never place a file outside the destination.
std::string bare_name(std::string name) {
    if (name.size() >= 2 && name[1] == ':') name.erase(0, 2);
    std::size_t last_separator = name.find_last_of("\\/");
    if (last_separator != std::string::npos) name.erase(0, last_separator + 1);
    return name;
}

bool names_a_file(const std::string& bare) { return !bare.empty() && bare != "." && bare != ".."; }

}  // namespace

Scatter::Scatter(std::vector<std::string> args, platform::Console& console)
    : args_(std::move(args)),
      console_(console),
      input_(input_buffer_bytes),
      outputs_{platform::OutputFile(output_buffer_bytes), platform::OutputFile(output_buffer_bytes),
               platform::OutputFile(output_buffer_bytes)} {}

int Scatter::run() {
    platform::Request request = platform::conventional_request(args_);
    if (request == platform::Request::version) {
        console_.write_line(banner);
        console_.flush();
        return 0;
    }
    console_.write_line("");
    console_.write_line(banner);
    if (request == platform::Request::help) {
        write_usage();
        console_.flush();
        return 0;
    }
    int exit_code = 0;
    try {
        if (open_files() && copy_lines()) finish_input();
    } catch (const platform::WriteFailure& failure) {
        console_.write_line("Can't write file: " + failure.name);
        exit_code = file_failure_exit_code;
    } catch (const platform::ReadFailure& failure) {
        console_.write_line("Can't read file: " + failure.name);
        exit_code = file_failure_exit_code;
    }
    console_.flush();
    return exit_code;
}

void Scatter::write_usage() {
    console_.write_line("Usage:   scatter INFILE DESTDIR");
    console_.write_line("Example: scatter test.c c:\\tran");
}

bool Scatter::open_files() {
    if (args_.size() != 2) {
        write_usage();
        return false;
    }
    input_name_ = args_[0];
    if (!input_.open(input_name_)) {
        console_.write_line("Can't open input file: " + input_name_);
        return false;
    }
    destination_ = args_[1];
    if (destination_.empty() || destination_.back() != '\\') destination_ += '\\';
    std::string main_name = destination_ + input_name_;
    console_.write_line(main_name);
    output_level_ = 1;
    return create_output(main_name, output_refusal);
}

// Copies every line to the innermost open file, acting on the markers; false
// when an include file could not be created, which ends the run.
bool Scatter::copy_lines() {
    std::string line;
    while (input_.read_line(line, longest_line)) {
        if (line.find(any_marker) != std::string::npos) remove_leading_blanks(line);
        if (line.starts_with(begin_marker)) {
            if (!start_include(line)) {
                close_all();
                return false;
            }
        } else if (line.starts_with(end_marker)) {
            finish_include(line);
        } else {
            current_output().write(line);
            current_output().write("\r\n");
        }
    }
    return true;
}

// The #include line is left without its line end: the next line written to
// the enclosing file, normally the empty rest of the directive's source line,
// completes it.
bool Scatter::start_include(const std::string& line) {
    if (output_level_ == deepest_output_level) {
        console_.write_line("Improper include nesting (too many levels) (" + line + ")");
        ++ignored_levels_;
        return true;
    }
    std::string name = bare_name(marker_name(line));
    current_output().write("#include \"" + name + "\"");
    std::string full_name = destination_ + name;
    console_.write_line(full_name);
    ++output_level_;
    if (!names_a_file(name)) {
        console_.write_line(include_refusal + full_name);
        return false;
    }
    return create_output(full_name, include_refusal);
}

void Scatter::finish_include(const std::string& line) {
    if (ignored_levels_ > 0) {
        --ignored_levels_;
        return;
    }
    if (output_level_ < 2) {
        console_.write_line("Improper include nesting (too many exits) (" + line + ")");
        return;
    }
    current_output().close();
    --output_level_;
}

void Scatter::finish_input() {
    if (output_level_ > 1) console_.write_line("scatter: Premature eof");
    close_all();
}

// Creates the file of output_level_ under name, refusing a name that would
// overwrite the input or a file still being written.
bool Scatter::create_output(const std::string& name, const std::string& refusal) {
    if (clashes_with_open_file(name) || !current_output().create(name)) {
        console_.write_line(refusal + name);
        return false;
    }
    return true;
}

bool Scatter::clashes_with_open_file(const std::string& name) const {
    if (platform::same_existing_file(name, input_name_)) return true;
    for (const platform::OutputFile& output : outputs_) {
        if (output.is_open() && platform::same_existing_file(name, output.name())) return true;
    }
    return false;
}

// Innermost first, as the levels were opened.
void Scatter::close_all() {
    for (int level = output_level_; level >= 1; --level) outputs_[level - 1].close();
}

}  // namespace scatter
