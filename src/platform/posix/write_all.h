#pragma once
// The one loop that writes a whole buffer to a descriptor: the names file and
// standard output both go through it.

#include <cstddef>

// Writes all `size` bytes to `fd`, again after a short write or a signal;
// false when the descriptor takes no more.
bool WriteAll(int fd, const void* bytes, std::size_t size);
