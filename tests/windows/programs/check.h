#pragma once
// The checks of a Windows test program: each failed one is printed, and the
// program ends with the count and exit code 1 when any failed.

#include <cstdio>

inline int failures = 0;

inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::printf("FAILED: %s\n", what);
  ++failures;
}

inline int ReportChecks() {
  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
