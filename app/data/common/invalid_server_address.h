#pragma once

#include <stdexcept>

namespace zara {

// A server address is not one plain host with an optional port; nothing is sent to it.
class InvalidServerAddress final : public std::invalid_argument
{
public:
    InvalidServerAddress()
        : std::invalid_argument("The server address is not a plain host name with a port")
    {
    }
};

} // namespace zara
