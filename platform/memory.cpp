#include "platform/memory.h"

#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace platform {

namespace {

// The process's virtual size in bytes: the first figure of /proc/self/statm,
// counted in pages.
std::optional<std::size_t> virtual_size() {
    int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char text[128];
    ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0) return std::nullopt;
    text[got] = '\0';
    char* end = nullptr;
    unsigned long long pages = std::strtoull(text, &end, 10);
    if (end == text) return std::nullopt;
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

// Only an address-space limit bounds what can be allocated here.  Without one
// the answer is generous, and without /proc it is the whole limit; either way
// an allocation that fails still raises std::bad_alloc.
std::size_t largest_free_block() {
    constexpr std::size_t generous = SIZE_MAX / 2;
    rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return generous;
    std::size_t allowed = static_cast<std::size_t>(limit.rlim_cur);
    std::optional<std::size_t> used = virtual_size();
    if (!used) return allowed;
    return *used < allowed ? allowed - *used : 0;
}

bool heap_usable() {
    void* probe = std::malloc(64 * 1024);
    std::free(probe);
    return probe != nullptr;
}

void use_one_heap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

bool address_space_limited() {
    rlimit limit;
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

}  // namespace platform
