#pragma once

namespace zara::test {

// The program `zara` of this build, as an absolute path. It is defined in a small generated source
// of its own (see host/CMakeLists.txt), so that the host tests compile to the same text in every
// clone and the compiler cache serves them across clones.
extern const char *const zaraProgram;

} // namespace zara::test
