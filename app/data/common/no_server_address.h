#pragma once

#include <stdexcept>

namespace zara {

// A request was asked for while the session cache holds no server address (nobody signed in).
class NoServerAddress final : public std::runtime_error
{
public:
    NoServerAddress()
        : std::runtime_error("No server address is cached")
    {
    }
};

} // namespace zara
