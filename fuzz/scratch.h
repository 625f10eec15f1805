// What the harnesses share: a scratch directory emptied before every run,
// a console that discards everything, and a way to fail with a message.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace fuzz {

namespace fs = std::filesystem;

// A fault the sanitizers cannot see: libFuzzer records the input that made it.
[[noreturn]] inline void fail(const std::string& message) {
    std::fprintf(stderr, "fuzz harness: %s\n", message.c_str());
    std::abort();
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    return names;
}

// A directory of the harness's own, in memory where the system has such a
// place: every run makes and removes files.  It goes when the harness ends.
inline fs::path make_directory(const char* label) {
    static std::vector<fs::path> made;
    if (made.empty()) {
        std::atexit([] {
            std::error_code ignored;
            for (const fs::path& dir : made) fs::remove_all(dir, ignored);
        });
    }
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / (std::string("velt-fuzz-") + label + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) fail("cannot make a scratch directory");
    made.push_back(pattern);
    return pattern;
}

inline void empty_directory(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

// A directory holding copies of the shipped unit symbol files, made once;
// runs find them through option -S, so a run that writes a unit symbol file
// of the same name writes it into its own directory and cannot change them.
inline const fs::path& shipped_units() {
    static const fs::path dir = [] {
        fs::path made = make_directory("units");
        for (const auto& entry : fs::directory_iterator(VELT_DATA_DIR)) {
            if (entry.path().extension() == ".UNS") fs::copy_file(entry.path(), made / entry.path().filename());
        }
        return made;
    }();
    return dir;
}

inline std::string unit_dir_option() { return "-S" + shipped_units().string() + "/"; }

// Runs a step with the directory as the current one, as the programs are
// run from a shell; libFuzzer's own paths stay relative to where it began.
template <typename Step>
auto inside(const fs::path& dir, Step step) {
    fs::path previous = fs::current_path();
    fs::current_path(dir);
    auto result = step();
    fs::current_path(previous);
    return result;
}

// Every file a translation left is read back whole, so that a write past a
// buffer shows; no work file may be among them.
inline void read_back_outputs(const fs::path& dir) {
    for (const std::string& name : entries(dir)) {
        if (name.starts_with("p$")) fail("work file left: " + name);
        read_file(dir / name);
    }
}

class NullConsole : public platform::Console {
public:
    void write(std::string_view) override {}
    void flush() override {}
    std::string read_line() override { return {}; }
    bool key_pressed() override { return false; }
    int read_key() override { return -1; }
};

}  // namespace fuzz
