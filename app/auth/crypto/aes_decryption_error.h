#pragma once

#include <stdexcept>

namespace zara {

// The provisioning payload could not be turned into text: not Base64, not whole cipher blocks,
// padding longer than the data, plain text not UTF-8, or unusable cipher settings. The message
// never holds the payload, the key or the plain text.
class AesDecryptionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace zara
