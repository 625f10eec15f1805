// The requests that command-line programs take from anyone: --help and
// --version.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class Request { none, help, version };

// The first of --help and --version (in any case) among the program's
// arguments; none when neither is there.
Request conventional_request(const std::vector<std::string>& args);

}  // namespace platform
