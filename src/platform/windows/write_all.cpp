/*
 * Hands the buffer to WriteFile in pieces, advancing by the count each call reports; a failure may
 * leave a prefix written.
 */
#include "platform/windows/write_all.h"

#include <algorithm>

bool WriteAll(HANDLE handle, const void* bytes, std::size_t size) {
  const char* next = static_cast<const char*>(bytes);
  while (size > 0) {
    // WriteFile takes a 32-bit count.
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD done = 0;
    // A call that succeeds with zero bytes taken would otherwise repeat for ever.
    if (!WriteFile(handle, next, chunk, &done, nullptr) || done == 0) return false;
    next += done;
    size -= done;
  }
  return true;
}
