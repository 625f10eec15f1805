// Whole runs of the translator in-process: each test gets a scratch
// directory, made current and holding an empty VELTSYS.UNS, and runs the
// translator there on the stack that main gives it, as "velt ..." run in
// that directory would.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/stack.h"
#include "translator/translator.h"

class ScratchRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velt-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        previous_ = std::filesystem::current_path();
        write("VELTSYS.UNS", "");
        std::filesystem::current_path(directory);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    static int run_velt(platform::Console& console, const std::vector<std::string>& args) {
        return platform::run_with_stack(velt::translation_stack_bytes, [&] {
            velt::Translator translator(console, {});
            return translator.run(args);
        });
    }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(directory / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(directory / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path directory;

private:
    std::filesystem::path previous_;
};
