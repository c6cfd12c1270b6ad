#pragma once

#include <stdexcept>
#include <string>

namespace zara {

// What the user agent throws when an operation cannot be done: no connection, a call in the
// wrong state, a refused request (then `statusCode` holds the SIP status).
class SipError : public std::runtime_error
{
public:
    explicit SipError(const std::string &what, int statusCode = 0)
        : std::runtime_error(what)
        , m_statusCode(statusCode)
    {
    }
    int statusCode() const { return m_statusCode; }

private:
    int m_statusCode;
};

} // namespace zara
