// Preloaded into the program to make its heap run out: the N-th
// non-throwing operator new (N from HASHDEMO_TEST_FAIL_NEW_AT) returns null.

#include <cstdlib>
#include <new>

namespace {
long calls = 0;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  static const long fail_at = [] {
    const char* at = std::getenv("HASHDEMO_TEST_FAIL_NEW_AT");
    return at ? std::atol(at) : 0;
  }();
  if (++calls == fail_at) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}
