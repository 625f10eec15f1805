// Runs a job on a stack of known size, so that deep recursion can be stopped
// while enough stack remains to unwind and finish cleanly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

// Runs job on a fresh thread whose stack holds stack_bytes and returns its
// result; an exception of the job is thrown again here.  Inside,
// stack_remaining() measures from the job's first frame.  Throws
// std::bad_alloc when the system has no room for the thread.
int run_with_stack(std::size_t stack_bytes, const std::function<int()>& job);

// Bytes of stack left below the caller's frame, measured against the stack
// that run_with_stack provided; a very large value outside run_with_stack.
std::size_t stack_remaining();

// The stack address below which less than reserve bytes of the job's stack
// remain; 0 outside run_with_stack.  Comparing stack_position() with it is
// the cheap form of stack_remaining() < reserve.
std::uintptr_t stack_floor(std::size_t reserve);

// Where the stack of the calling function is now.  Where the stack pointer
// can be read it is that: a frame address would make the function set up a
// frame pointer, and a guard on every token should cost no more than a
// compare.  Never a local's address: an instrumented build may keep locals
// off the stack.
inline std::uintptr_t stack_position() {
    std::uintptr_t position;
#if defined(__x86_64__)
    asm("mov %%rsp, %0" : "=r"(position));
#elif defined(__aarch64__)
    asm("mov %0, sp" : "=r"(position));
#else
    position = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
#endif
    return position;
}

}  // namespace platform
