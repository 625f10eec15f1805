// Where the running program was installed, so that it can find the data
// that was installed with it wherever the installation was put.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The directory that holds the running program's executable, with symbolic
// links resolved; empty when the system does not tell.
std::string program_directory();

// The directory at the relative path from the program's directory, without
// a final "/"; empty when the program's directory is unknown or the result
// is not an existing directory.
std::string installed_directory(std::string_view relative_to_program);

}  // namespace platform
