#pragma once

namespace zara::test {

// The checkout this build was configured from, as an absolute path (the programs started outside
// CTest, such as the benchmarks, find the tree's scripts and data through it). It is defined in a
// small generated source of its own (source_dir.cpp in the build folder), so that the files that
// read it compile to the same text in every clone and the compiler cache serves them across
// clones.
extern const char *const buildSourceDir;

} // namespace zara::test
