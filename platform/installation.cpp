/*
 * Finds directories by cutting the program's name off the target of /proc/self/exe and joining a
 * relative path; failures give an empty string.
 */
#include "platform/installation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace platform {

std::string program_directory() {
    // The link's target can be longer than any fixed buffer; grow until it fits.
    std::vector<char> path(256);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) return "";
        // readlink cuts a long target without an error, so 256 bytes in a 256-byte buffer may be
        // incomplete.
        if (static_cast<std::size_t>(length) < path.size()) {
            std::string program(path.data(), static_cast<std::size_t>(length));
            std::size_t slash = program.rfind('/');
            if (slash == std::string::npos) return "";
            // For /prog the slash at 0 is kept, since an empty result would mean failure.
            return program.substr(0, slash == 0 ? 1 : slash);
        }
        path.resize(path.size() * 2);
    }
}

std::string installed_directory(std::string_view relative_to_program) {
    std::string directory = program_directory();
    if (directory.empty()) return "";
    directory += '/';
    directory += relative_to_program;
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    struct stat st;
    if (stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "";
    return directory;
}

}  // namespace platform
