#pragma once

#include <stdexcept>
#include <string>

namespace zara {

// A box could not be opened, read or written: a missing folder, a file that cannot be written,
// a frame this store cannot decode, or a call on a box that is not open.
class BoxError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The box is held open by another opener (its lock file is locked).
class BoxLockedError : public BoxError
{
public:
    using BoxError::BoxError;
};

// A stored value is not of the type its reader expects.
class BoxTypeError : public BoxError
{
public:
    using BoxError::BoxError;
};

} // namespace zara
