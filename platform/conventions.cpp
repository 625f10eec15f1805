/*
 * Scans the arguments in order and stops at the first help or version request.
 */
#include "platform/conventions.h"

#include <strings.h>

namespace platform {

Request conventional_request(const std::vector<std::string>& args) {
    for (const std::string& word : args) {
        // The whole word must match: --HELP does, --helpme does not.
        if (strcasecmp(word.c_str(), "--help") == 0) return Request::help;
        if (strcasecmp(word.c_str(), "--version") == 0) return Request::version;
    }
    return Request::none;
}

}  // namespace platform
