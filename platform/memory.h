// Free dynamic memory, for the translator's reserve checks.
#pragma once

#include <cstddef>

namespace platform {

// The size of the largest block that can still be allocated, as far as the
// system tells.  Where it cannot tell, a generous figure; an allocation that
// then fails raises std::bad_alloc, which the translator turns into its
// "Out of memory" fatal error.
std::size_t largest_free_block();

// True when an address-space limit is set, the only case in which
// largest_free_block() tells more than a generous figure.
bool address_space_limited();

// True when the heap can still give a modest block.  Under a very low
// address-space limit the process starts without any heap, and then even the
// C++ library's reserve for exceptions is missing, so a std::bad_alloc could
// not be thrown: the program must check this first and report without one.
bool heap_usable();

// Makes every thread allocate from the one heap of the process.  By default
// each thread that allocates gets a heap arena of its own, reserved in large
// pieces of address space; under an address-space limit that reservation
// fails and every small allocation becomes a mapping of its own, so the
// limit is met long before the memory actually used.  Call it before any
// thread is started.
void use_one_heap();

}  // namespace platform
