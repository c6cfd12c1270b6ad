#pragma once

#include "data/errors/app_exception.h"

#include <QString>

namespace zara {

// Why the server rejected a request.
enum class NetworkExceptionType {
    userInvalid,  // the error body's code is "USER_INVALID"
    moduleError,  // any other code, or none
    expiredToken, // HTTP status 401, whatever the code says
};

// "NetworkExceptionType." followed by the value's name.
QString toText(NetworkExceptionType type);

// The server answered and rejected the request; message is the server's error message, or empty.
class NetworkException final : public AppException
{
public:
    NetworkException(NetworkExceptionType type, const QString &message)
        : m_type(type)
        , m_message(message)
    {
    }

    NetworkExceptionType type() const { return m_type; }
    const QString &message() const { return m_message; }

private:
    NetworkExceptionType m_type;
    QString m_message;
};

} // namespace zara
