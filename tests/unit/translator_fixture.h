// Runs the translator in-process on a small source: the test prepares the
// symbols it needs, then drives a production and looks at what it returned.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/unit/test_console.h"
#include "translator/translator.h"

class TranslatorFixture : public ::testing::Test {
protected:
    void TearDown() override {
        translator.reset();
        std::error_code ignored;
        if (!directory.empty()) std::filesystem::remove_all(directory, ignored);
    }

    // Opens a run on the source (CR LF line ends are added) with the given
    // system unit symbol file; symbols may be added before begin().
    velt::Translator& prepare(const std::string& source, const std::string& system_units = "") {
        char pattern[] = "/tmp/velt-unit-XXXXXX";
        directory = mkdtemp(pattern);
        write(directory + "/TEST.PAS", crlf(source));
        write(directory + "/VELTSYS.UNS", system_units);
        translator = std::make_unique<velt::Translator>(console, std::vector<std::string>{});
        translator->input_name = directory + "/TEST.PAS";
        translator->output_name = directory + "/TEST.C";
        translator->opt.unit_dir = directory + "/";
        translator->initialize_run();
        return *translator;
    }

    // What the run wrote to the C file so far (it is closed).
    std::string output() {
        translator->c_file->close();
        std::ifstream in(directory + "/TEST.C", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Reads the first character and token.
    void begin() {
        translator->next_char();
        translator->scan_token();
    }

    velt::Symbol* declare(const char* name, velt::BaseType type, velt::SymbolClass cls, int pars = -1,
                          int varmask = 0, int base = 0, int limit = 0) {
        return translator->new_symbol(name, type, cls, static_cast<std::int16_t>(pars),
                                      static_cast<std::uint16_t>(varmask), limit, static_cast<std::int16_t>(base));
    }

    static std::string crlf(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '\n') out += '\r';
            out += c;
        }
        return out;
    }

    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    TestConsole console;
    std::unique_ptr<velt::Translator> translator;
    std::string directory;
};
