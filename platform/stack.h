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

// The frame address below which less than reserve bytes of the job's stack
// remain; 0 outside run_with_stack.  Comparing current_frame() with it is
// the cheap form of stack_remaining() < reserve.
std::uintptr_t stack_floor(std::size_t reserve);

// The frame address of the function it is written in.
#define PLATFORM_CURRENT_FRAME() reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))

}  // namespace platform
