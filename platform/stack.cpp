#include "platform/stack.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <limits>
#include <new>
#include <system_error>

namespace platform {

namespace {

// The stack of the job running on this thread: the frame it started from and
// the bytes usable below that frame.  Frame addresses rather than addresses
// of locals, because an instrumented build may keep locals off the stack.
struct JobStack {
    const char* first_frame = nullptr;
    std::size_t usable = 0;
};

// Set when a job starts on its fresh thread and cleared when it ends, so no
// job sees the stack of another.
thread_local JobStack job_stack;

struct JobRun {
    const std::function<int()>& job;
    std::size_t stack_bytes;
    int result = 0;
    std::exception_ptr failure = nullptr;
};

// The bytes from frame down to the thread's real lowest stack address, at
// most the requested size: the thread's own bookkeeping kept at the top of its
// stack is no room for the job.  The requested size where the system cannot
// tell.
std::size_t usable_below([[maybe_unused]] const char* frame, std::size_t requested) {
#if defined(__linux__)
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return requested;
    void* lowest = nullptr;
    std::size_t size = 0;
    int got = pthread_attr_getstack(&attributes, &lowest, &size);
    pthread_attr_destroy(&attributes);
    if (got != 0 || frame <= static_cast<const char*>(lowest)) return requested;
    return std::min(requested, static_cast<std::size_t>(frame - static_cast<const char*>(lowest)));
#else
    return requested;
#endif
}

void* run_job(void* argument) {
    auto* run = static_cast<JobRun*>(argument);
    const char* frame = static_cast<const char*>(__builtin_frame_address(0));
    job_stack = {frame, usable_below(frame, run->stack_bytes)};
    try {
        run->result = run->job();
    } catch (...) {
        run->failure = std::current_exception();
    }
    job_stack = {};
    return nullptr;
}

// pthread wants at least PTHREAD_STACK_MIN, in whole pages.
std::size_t thread_stack_size(std::size_t requested) {
    std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t size = std::max<std::size_t>(requested, PTHREAD_STACK_MIN);
    return (size + page - 1) / page * page;
}

}  // namespace

int run_with_stack(std::size_t stack_bytes, const std::function<int()>& job) {
    JobRun run{job, stack_bytes};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    int error = pthread_attr_setstacksize(&attributes, thread_stack_size(stack_bytes));
    pthread_t thread;
    if (error == 0) error = pthread_create(&thread, &attributes, run_job, &run);
    pthread_attr_destroy(&attributes);
    // Without room for the thread and its stack the job cannot run: memory
    // has run out, as for an allocation.
    if (error == EAGAIN || error == ENOMEM) throw std::bad_alloc();
    if (error != 0) throw std::system_error(error, std::generic_category(), "run_with_stack");
    pthread_join(thread, nullptr);
    if (run.failure) std::rethrow_exception(run.failure);
    return run.result;
}

std::size_t stack_remaining() {
    if (!job_stack.first_frame) return std::numeric_limits<std::size_t>::max();
    const char* here = static_cast<const char*>(__builtin_frame_address(0));
    std::size_t used = here < job_stack.first_frame ? static_cast<std::size_t>(job_stack.first_frame - here) : 0;
    return used < job_stack.usable ? job_stack.usable - used : 0;
}

}  // namespace platform

namespace platform {

std::uintptr_t stack_floor(std::size_t reserve) {
    if (!job_stack.first_frame) return 0;
    auto first = reinterpret_cast<std::uintptr_t>(job_stack.first_frame);
    std::uintptr_t lowest = first - job_stack.usable;
    return lowest + reserve;
}

}  // namespace platform
