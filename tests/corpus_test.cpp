// velt over real DOS-era code: every .PAS file of the third-party corpus is
// translated in a scratch copy of its folder.  Every run must end normally
// with exit code 0 or 88, within the hang timeout, without a sanitizer report
// and without leaving a work file behind.  How many end with 0 and why the
// others stop is printed, not asserted: it changes as the translator grows.
//
// The files are grouped into projects: a project is the shallowest folder
// below the corpus root that directly holds a .PAS file, with everything
// under it.  Within a project the units are translated first, in passes
// repeated while new units succeed (units use other units; a unit is tried
// again only when it stopped for want of a unit symbol file); each unit symbol
// file written is collected into the project's symbol directory, which also
// holds the shipped unit symbol files (VELTSYS.UNS and the standard units)
// and is passed with -S.  Then the programs are translated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

constexpr int kHangSeconds = 20;

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool is_pascal_file(const fs::path& path) { return upper(path.extension().string()) == ".PAS"; }

bool holds_pascal_file(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && is_pascal_file(entry.path())) return true;
    return false;
}

// The first word of the source after blanks, comments and directives.
std::string first_word(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c) || c == 0x1A) {
            ++i;
        } else if (c == '{') {
            std::size_t end = text.find('}', i);
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (c == '(' && i + 1 < text.size() && text[i + 1] == '*') {
            std::size_t end = text.find("*)", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
        } else {
            break;
        }
    }
    std::size_t start = i;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
    return upper(text.substr(start, i - start));
}

// The console line holding "Fatal:", as a terminal shows it (the text after
// the progress display's last carriage return); empty when there is none.
std::string fatal_line(const std::string& output) {
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::size_t at = line.find("Fatal:");
        if (at == std::string::npos) continue;
        std::size_t cr = line.rfind('\r', at);
        return cr == std::string::npos ? line : line.substr(cr + 1);
    }
    return "";
}

// The reason for the tally: the message after "Fatal:", with the directory
// part of the diagnostic's token (a path into the scratch tree) dropped.
std::string fatal_reason(const std::string& line) {
    std::size_t at = line.find("Fatal:");
    if (at == std::string::npos) return "(no Fatal: line)";
    std::string reason = line.substr(at);
    if (reason.size() >= 3 && reason.compare(reason.size() - 3, 3, " */") == 0) reason.resize(reason.size() - 3);
    std::size_t tok = reason.find(", tok=");
    if (tok != std::string::npos) {
        std::string token = reason.substr(tok + 6);
        std::size_t sep = token.find_last_of("/\\");
        if (sep != std::string::npos) token = token.substr(sep + 1);
        reason = reason.substr(0, tok) + ", tok=" + token;
    }
    return reason;
}

std::set<std::string> work_files(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = upper(entry.path().filename().string());
        if (name.rfind("P$", 0) == 0) names.insert(entry.path().filename().string());
    }
    return names;
}

// A directory entry whose name equals name ignoring case.
std::optional<fs::path> find_ignoring_case(const fs::path& dir, const std::string& name) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (upper(entry.path().filename().string()) == upper(name)) return entry.path();
    return std::nullopt;
}

struct Source {
    std::string relative;  // below the corpus root, for the report
    fs::path copy;         // the file in the scratch tree
    bool unit = false;
};

struct Project {
    fs::path symbol_dir;
    std::vector<Source> sources;
};

struct Outcome {
    int exit_code = -1;
    std::string fatal;
};

class CorpusRunner {
public:
    CorpusRunner(fs::path corpus, fs::path scratch) : corpus_(std::move(corpus)), scratch_(std::move(scratch)) {
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (const char* value = std::getenv(name)) env_[name] = value;
    }

    void collect() {
        fs::copy(corpus_, scratch_ / "tree", fs::copy_options::recursive);
        std::map<fs::path, Project> by_root;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(corpus_))
            if (entry.is_regular_file() && is_pascal_file(entry.path())) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            fs::path relative = fs::relative(file, corpus_);
            fs::path root;
            for (const auto& part : relative.parent_path()) {
                root /= part;
                if (holds_pascal_file(corpus_ / root)) break;
            }
            Source source;
            source.relative = relative.string();
            source.copy = scratch_ / "tree" / relative;
            source.unit = first_word(testing_support::read_file(file.string())) == "UNIT";
            by_root[root].sources.push_back(source);
        }
        int index = 0;
        for (auto& [root, project] : by_root) {
            project.symbol_dir = scratch_ / ("U" + std::to_string(index++));
            fs::create_directory(project.symbol_dir);
            for (const auto& shipped : fs::directory_iterator(SHIPPED_UNITS_DIR))
                if (shipped.path().extension() == ".UNS")
                    fs::copy_file(shipped.path(), project.symbol_dir / shipped.path().filename());
            projects_.push_back(std::move(project));
        }
    }

    void run_all() {
        for (const Project& project : projects_) {
            std::vector<const Source*> pending;
            for (const Source& source : project.sources)
                if (source.unit) pending.push_back(&source);
            bool progress = true;
            while (progress && !pending.empty()) {
                progress = false;
                std::vector<const Source*> failed;
                for (const Source* unit : pending) {
                    if (translate(project, *unit)) progress = true;
                    else if (waits_for_unit(outcomes_.at(unit->relative))) failed.push_back(unit);
                }
                pending = failed;
            }
            for (const Source& source : project.sources)
                if (!source.unit) translate(project, source);
        }
    }

    void report() const {
        int units = 0, zero = 0, eighty_eight = 0, other = 0;
        std::map<std::string, int> reasons;
        std::ostringstream fatals;
        for (const Project& project : projects_)
            for (const Source& source : project.sources) {
                units += source.unit;
                const Outcome& outcome = outcomes_.at(source.relative);
                if (outcome.exit_code == 0) ++zero;
                else if (outcome.exit_code == 88) ++eighty_eight;
                else ++other;
                if (outcome.exit_code == 0) continue;
                fatals << "  " << source.relative << " (" << outcome.exit_code
                       << "): " << (outcome.fatal.empty() ? "(no Fatal: line)" : outcome.fatal) << "\n";
                ++reasons[fatal_reason(outcome.fatal)];
            }
        int files = static_cast<int>(outcomes_.size());
        std::cout << "corpus: " << files << " files (" << units << " units, " << files - units
                  << " programs) in " << projects_.size() << " projects, " << runs_ << " runs\n"
                  << "  ended with 0:  " << zero << "\n"
                  << "  ended with 88: " << eighty_eight << "\n";
        if (other) std::cout << "  ended otherwise: " << other << "\n";
        std::cout << "fatal messages (last run of each file):\n" << fatals.str() << "by message:\n";
        for (const auto& [reason, count] : reasons) std::cout << "  " << count << "  " << reason << "\n";
    }

private:
    // A unit that stopped because a unit it uses has no symbol file yet.
    static bool waits_for_unit(const Outcome& outcome) {
        return outcome.exit_code == 88 && outcome.fatal.find("Can't open unit symbol file") != std::string::npos;
    }

    // Translates one file in its folder; true when it ended with 0.
    bool translate(const Project& project, const Source& source) {
        fs::path dir = source.copy.parent_path();
        std::set<std::string> work_before = work_files(dir);
        testing_support::ProgramRun run;
        run.program = VELT_BINARY;
        run.args = {source.copy.filename().string(), "-S" + fs::relative(project.symbol_dir, dir).string()};
        run.directory = dir.string();
        run.env = env_;
        run.timeout_seconds = kHangSeconds;
        auto start = std::chrono::steady_clock::now();
        testing_support::ProgramResult result = testing_support::run_program(run);
        auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
        ++runs_;

        SCOPED_TRACE(source.relative + "\n" + result.output);
        EXPECT_FALSE(result.signal == SIGKILL && seconds.count() >= kHangSeconds)
            << "still running after " << kHangSeconds << " seconds";
        EXPECT_EQ(result.signal, 0) << "ended by a signal";
        EXPECT_TRUE(result.exit_code == 0 || result.exit_code == 88) << "exit code " << result.exit_code;
        EXPECT_EQ(result.output.find("Sanitizer"), std::string::npos) << "sanitizer report";
        EXPECT_EQ(result.output.find("runtime error:"), std::string::npos) << "sanitizer report";
        if (result.exit_code == 0 || result.exit_code == 88) {
            EXPECT_EQ(work_files(dir), work_before) << "a work file remains";
        }

        Outcome& outcome = outcomes_[source.relative];
        outcome.exit_code = result.exit_code;
        outcome.fatal = fatal_line(result.output);
        if (result.exit_code != 0) return false;

        std::string base = upper(source.copy.stem().string());
        EXPECT_TRUE(find_ignoring_case(dir, base + ".C")) << "no C file after exit code 0";
        if (source.unit) {
            std::optional<fs::path> symbols = find_ignoring_case(dir, base + ".UNS");
            EXPECT_TRUE(symbols) << "no unit symbol file after exit code 0";
            if (symbols)
                fs::copy_file(*symbols, project.symbol_dir / (base + ".UNS"), fs::copy_options::overwrite_existing);
        }
        return true;
    }

    fs::path corpus_;
    fs::path scratch_;
    std::map<std::string, std::string> env_;
    std::vector<Project> projects_;
    std::map<std::string, Outcome> outcomes_;
    int runs_ = 0;
};

TEST(Corpus, EveryFileEndsWithZeroOrEightyEight) {
    fs::path corpus = CORPUS_DIR;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus.string();
    ASSERT_TRUE(fs::exists(VELT_BINARY)) << "no translator at " << VELT_BINARY;
    struct Scratch {
        std::string path = testing_support::make_scratch_directory();
        ~Scratch() { testing_support::remove_tree(path); }
    } scratch;
    CorpusRunner runner(corpus, scratch.path);
    runner.collect();
    runner.run_all();
    runner.report();
}

}  // namespace
