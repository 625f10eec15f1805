// Reading a shipped unit symbol file as bytes, lines and records, for the
// tests that check the files in data/ record by record.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace unit_symbol_file {

// data/<file> of the source tree the tests were compiled from.
inline std::string data_path(const std::string& file) {
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / file).string();
}

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a text whose lines all end with CR LF.
inline std::vector<std::string> crlf_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

// Every line ends with CR LF, the last one included; no bare CR or LF; the
// rest is printable ASCII.
inline void expect_crlf_text(const std::string& bytes) {
    ASSERT_GE(bytes.size(), 2u);
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        ASSERT_TRUE(bytes[i] != '\n' || (i > 0 && bytes[i - 1] == '\r')) << "bare LF at byte " << i;
        ASSERT_TRUE(bytes[i] != '\r' || (i + 1 < bytes.size() && bytes[i + 1] == '\n')) << "bare CR at byte " << i;
        ASSERT_TRUE(bytes[i] == '\r' || bytes[i] == '\n' || (bytes[i] >= ' ' && bytes[i] < 127)) << "byte " << i;
    }
}

struct Record {
    std::string name, cname;
    long symclass, symtype, base, limit, pars, varmask;
};

// The records of the file, in file order.  Line 3 must be six integers in
// their shortest form, one blank between them.
inline std::vector<Record> parse_records(const std::vector<std::string>& lines) {
    static const std::regex numbers_line(R"((-?(?:0|[1-9][0-9]*))(?: (-?(?:0|[1-9][0-9]*))){5})");
    std::vector<Record> records;
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
        EXPECT_TRUE(std::regex_match(lines[i + 2], numbers_line)) << lines[i] << ": " << lines[i + 2];
        Record r{lines[i], lines[i + 1], 0, 0, 0, 0, 0, 0};
        std::istringstream in(lines[i + 2]);
        in >> r.symclass >> r.symtype >> r.base >> r.limit >> r.pars >> r.varmask;
        records.push_back(r);
    }
    return records;
}

inline bool is_c_identifier(const std::string& t) {
    static const std::regex ident("[A-Za-z_][A-Za-z0-9_]*");
    return std::regex_match(t, ident);
}

}  // namespace unit_symbol_file
