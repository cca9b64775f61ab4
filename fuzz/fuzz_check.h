#pragma once

#include <cstdio>
#include <cstdlib>

// A broken promise of the code under test: libFuzzer keeps the input that caused it.
[[noreturn]] inline void fuzzFailure(const char *what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

inline void fuzzCheck(bool holds, const char *what) {
  if (!holds)
    fuzzFailure(what);
}
