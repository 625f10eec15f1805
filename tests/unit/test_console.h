// A console for running the translator in-process: it records what is
// written, answers the pager from a prepared text, and never has a key.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/console.h"

class TestConsole : public platform::Console {
public:
    explicit TestConsole(std::string input = {}) : input_(std::move(input)) {}

    void write(std::string_view text) override { output.append(text); }
    void flush() override {}
    // The next line of the prepared text; empty at its end.
    std::string read_line() override {
        ++lines_read;
        std::size_t end = input_.find('\n');
        std::string line = input_.substr(0, end);
        input_.erase(0, end == std::string::npos ? input_.size() : end + 1);
        return line;
    }
    bool key_pressed() override { return !keys.empty(); }
    int read_key() override {
        int key = static_cast<unsigned char>(keys.front());
        keys.erase(0, 1);
        return key;
    }

    std::string output;  // everything written so far
    std::string keys;    // keystrokes waiting to be polled
    int lines_read = 0;  // calls of read_line, also those at the end of the text

private:
    std::string input_;
};
