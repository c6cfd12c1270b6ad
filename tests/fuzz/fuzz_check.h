#pragma once

#include <cstdio>
#include <cstdlib>

// A property that failed stops the run: libFuzzer saves the input as a crash reproducer.
#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed at %s:%d: %s\n", __FILE__, __LINE__, what);      \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
