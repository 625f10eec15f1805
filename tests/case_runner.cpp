// Runs the translator's end-to-end cases.  Every tests/cases/*.case file holds
// one or more cases:
//
//   === case NAME
//   args: test -NC          the command words (split at blanks)
//   env: -Q                 the VELT variable (absent when the line is missing)
//   stdin: n                one line fed to standard input (repeatable)
//   exit: 0                 the expected exit code
//   system-units: none      do not provide VELTSYS.UNS in the directory
//   --- file NAME [flags]   a file created before the run
//   --- expect NAME [flags] a file that must exist afterwards, byte for byte
//   --- absent NAME         a file that must not exist afterwards
//   --- console [raw]       the expected console lines
//
// File texts are written with CR LF line ends and a final line end unless the
// flags say otherwise: "lf" uses LF alone, "noeol" drops the final line end,
// "esc" turns \xHH, \t, \r and \\ into the bytes they stand for.
//
// The console is compared line by line.  Unless "raw" is given, each line is
// first reduced to what a terminal shows of it: the text after its last
// carriage return (so the progress display vanishes).  In expected lines,
// <ANY> matches any run of characters (used for the timing figures).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace fs = std::filesystem;
using testing_support::ProgramRun;

namespace {

struct FileSection {
    std::string name;
    std::string text;
};

struct Case {
    std::string title;
    std::string source_file;
    int line = 0;
    std::vector<std::string> args;
    bool has_env = false;
    std::string env;
    std::string input;
    int exit_code = 0;
    bool system_units = true;
    std::vector<FileSection> files;
    std::vector<FileSection> expected;
    std::vector<std::string> absent;
    bool has_console = false;
    bool raw_console = false;
    std::string console;
};

std::vector<std::string> split_words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        char k = text[++i];
        if (k == 't') out += '\t';
        else if (k == 'r') out += '\r';
        else if (k == 'n') out += '\n';
        else if (k == '\\') out += '\\';
        else if (k == 'x' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += '\\';
            out += k;
        }
    }
    return out;
}

// Joins section lines into file bytes according to the section's flags.
std::string file_text(const std::vector<std::string>& lines, const std::vector<std::string>& flags) {
    auto has = [&](const char* f) { return std::find(flags.begin(), flags.end(), f) != flags.end(); };
    std::string eol = has("lf") ? "\n" : "\r\n";
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += has("esc") ? unescape(lines[i]) : lines[i];
        if (i + 1 < lines.size() || !has("noeol")) text += eol;
    }
    return text;
}

void finish_section(Case& c, const std::string& kind, const std::vector<std::string>& words,
                    const std::vector<std::string>& lines) {
    if (kind.empty()) return;
    std::vector<std::string> flags(words.size() > 1 ? words.begin() + 1 : words.end(), words.end());
    if (kind == "file") c.files.push_back({words.at(0), file_text(lines, flags)});
    else if (kind == "expect") c.expected.push_back({words.at(0), file_text(lines, flags)});
    else if (kind == "absent") c.absent.push_back(words.at(0));
    else if (kind == "console") {
        c.has_console = true;
        c.raw_console = !words.empty() && words[0] == "raw";
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        c.console = text;
    }
}

void read_header_line(Case& c, const std::string& line) {
    if (line.empty() || line[0] == '#') return;
    auto colon = line.find(':');
    std::string key = line.substr(0, colon);
    std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    if (key == "args") c.args = split_words(value);
    else if (key == "env") {
        c.has_env = true;
        c.env = value;
    } else if (key == "stdin") c.input += value + "\n";
    else if (key == "exit") c.exit_code = std::stoi(value);
    else if (key == "system-units") c.system_units = value != "none";
    else ADD_FAILURE() << c.source_file << ":" << c.line << ": unknown header line: " << line;
}

std::vector<Case> read_cases(const fs::path& file) {
    std::vector<Case> cases;
    std::istringstream in(testing_support::read_file(file.string()));
    std::string kind;
    std::vector<std::string> words;
    std::vector<std::string> lines;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        bool new_case = line.rfind("=== case ", 0) == 0;
        bool new_section = line.rfind("--- ", 0) == 0;
        if ((new_case || new_section) && !cases.empty()) finish_section(cases.back(), kind, words, lines);
        if (new_case) {
            cases.emplace_back();
            cases.back().title = file.stem().string() + "/" + line.substr(9);
            cases.back().source_file = file.filename().string();
            cases.back().line = number;
            kind.clear();
        } else if (new_section) {
            words = split_words(line.substr(4));
            kind = words.empty() ? "" : words[0];
            words.erase(words.begin());
            lines.clear();
        } else if (!cases.empty() && kind.empty()) {
            read_header_line(cases.back(), line);
        } else if (!cases.empty()) {
            lines.push_back(line);
        }
    }
    if (!cases.empty()) finish_section(cases.back(), kind, words, lines);
    return cases;
}

std::vector<Case> all_cases() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(CASES_DIR))
        if (entry.path().extension() == ".case") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Case> cases;
    for (const auto& f : files) {
        auto more = read_cases(f);
        cases.insert(cases.end(), more.begin(), more.end());
    }
    return cases;
}

// Glob match of one line where <ANY> stands for any run of characters.
bool line_matches(const std::string& pattern, const std::string& text) {
    const std::string any = "<ANY>";
    auto star = pattern.find(any);
    if (star == std::string::npos) return pattern == text;
    std::string head = pattern.substr(0, star);
    if (text.compare(0, head.size(), head) != 0) return false;
    std::string rest = pattern.substr(star + any.size());
    for (std::size_t from = head.size(); from <= text.size(); ++from)
        if (line_matches(rest, text.substr(from))) return true;
    return false;
}

std::vector<std::string> console_lines(const std::string& text, bool raw) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!raw) {
            auto cr = line.rfind('\r');
            if (cr != std::string::npos) line.erase(0, cr + 1);
        }
        lines.push_back(line);
    }
    return lines;
}

std::string visible(const std::string& text) {
    std::string out;
    for (unsigned char ch : text) {
        if (ch == '\r') out += "\\r";
        else if (ch == '\n') out += "\\n\n";
        else if (ch < 32 && ch != '\t') {
            char buf[8];
            snprintf(buf, sizeof buf, "\\x%02X", ch);
            out += buf;
        } else out += static_cast<char>(ch);
    }
    return out;
}

class TranslatorCase : public ::testing::TestWithParam<Case> {};

TEST_P(TranslatorCase, Runs) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.source_file + ":" + std::to_string(c.line));
    std::string dir = testing_support::make_scratch_directory();
    if (c.system_units) fs::copy_file(VELT_SYSTEM_UNITS, fs::path(dir) / "VELTSYS.UNS");
    for (const auto& f : c.files) testing_support::write_file(dir + "/" + f.name, f.text);

    ProgramRun run;
    run.program = VELT_BINARY;
    run.args = c.args;
    run.directory = dir;
    run.env = {{"PATH", "/usr/bin:/bin"}};
    if (c.has_env) run.env["VELT"] = c.env;
    run.input = c.input;
    auto result = testing_support::run_program(run);

    EXPECT_EQ(result.signal, 0) << "killed by a signal";
    EXPECT_EQ(result.exit_code, c.exit_code) << "console:\n" << result.output;
    for (const auto& e : c.expected) {
        std::string path = dir + "/" + e.name;
        ASSERT_TRUE(testing_support::file_exists(path)) << e.name << " was not written";
        std::string got = testing_support::read_file(path);
        EXPECT_EQ(visible(got), visible(e.text)) << "in " << e.name;
    }
    for (const auto& name : c.absent)
        EXPECT_FALSE(testing_support::file_exists(dir + "/" + name)) << name << " should not exist";
    if (c.has_console) {
        auto want = console_lines(c.console, c.raw_console);
        auto got = console_lines(result.output, c.raw_console);
        bool same = want.size() == got.size();
        for (std::size_t i = 0; same && i < want.size(); ++i) same = line_matches(want[i], got[i]);
        std::string want_text, got_text;
        for (auto& l : want) want_text += l + "\n";
        for (auto& l : got) got_text += l + "\n";
        EXPECT_TRUE(same) << "console expected:\n" << visible(want_text) << "\nconsole got:\n" << visible(got_text);
    }
    if (!::testing::Test::HasFailure()) testing_support::remove_tree(dir);
    else std::cerr << "case directory kept: " << dir << "\n";
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (char ch : info.param.title) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, TranslatorCase, ::testing::ValuesIn(all_cases()), case_name);

}  // namespace
