#pragma once

#include <exception>

namespace zara {

// Turns whatever a repository operation threw into one application error, thrown in its place
// by the shared repositories (preloads, addresses, sign-in):
// - NoConnectionException for a connect, send or receive time-out and a connection error;
// - NetworkException for an answer the server rejected: its type is expiredToken on HTTP
//   status 401, else userInvalid when the error body's code is "USER_INVALID", else
//   moduleError; its message is the body's message or empty. A body that is not a JSON object
//   (none, plain text, an HTML page) counts as an empty one, and a message that is not a text
//   as none, so that every rejected answer gives a NetworkException;
// - UnknownException for a bad certificate, a cancelled request, any other failure of the
//   HTTP client, and anything that is not a failure of the HTTP client.
// The mapper never logs, retries or shows anything.
class ExceptionMapper
{
public:
    // The application error for error (never null).
    static std::exception_ptr mapException(std::exception_ptr error);
    // Throws the application error for error.
    [[noreturn]] static void throwMapped(std::exception_ptr error);
};

} // namespace zara
