#pragma once
// The one loop that writes a whole buffer to a file handle: the names file
// and a redirected standard output both go through it.

#include <windows.h>

#include <cstddef>

// Writes all `size` bytes to `handle`, again after a short write; false when
// the handle takes no more.
bool WriteAll(HANDLE handle, const void* bytes, std::size_t size);
