/*
 * Sorts a caught exception by rethrowing it and matching its type, then hands back a new exception
 * pointer. Only a rejected answer has its body read, through a copy trimmed to what ErrorModel
 * accepts; the other failures are decided by their kind alone. throwMapped takes the same path and
 * ends in a throw.
 */
#include "data/errors/exception_mapper.h"

#include "data/errors/error_model.h"
#include "data/errors/network_exception.h"
#include "data/errors/no_connection_exception.h"
#include "data/errors/unknown_exception.h"
#include "platform/http/http_error.h"

namespace zara {

QString toText(NetworkExceptionType type)
{
    switch (type) {
    case NetworkExceptionType::userInvalid:
        return QStringLiteral("NetworkExceptionType.userInvalid");
    case NetworkExceptionType::moduleError:
        return QStringLiteral("NetworkExceptionType.moduleError");
    case NetworkExceptionType::expiredToken:
        return QStringLiteral("NetworkExceptionType.expiredToken");
    }
    return QStringLiteral("NetworkExceptionType.moduleError");
}

namespace {

// The error body of a rejected answer, read as leniently as the answer allows.
ErrorModel readErrorBody(const nlohmann::json &body)
{
    if (!body.is_object())
        return {};
    nlohmann::json usable = body;
    const auto message = usable.find("message");
    // A message such as 42 is dropped here, so the code beside it can still be read.
    if (message != usable.end() && !message->is_string())
        usable.erase(message);
    return fromJson<ErrorModel>(usable);
}

std::exception_ptr mapRejected(const HttpError &error)
{
    // Without a response the JSON is null, which reads as the default model and so gives
    // moduleError.
    const nlohmann::json body = error.response() ? error.response()->data : nlohmann::json();
    const ErrorModel model = readErrorBody(body);
    NetworkExceptionType type = model.code == QLatin1String("USER_INVALID")
                                    ? NetworkExceptionType::userInvalid
                                    : NetworkExceptionType::moduleError;
    // Tested after the code so that the status wins: 401 with USER_INVALID gives expiredToken.
    if (error.response() && error.response()->status == 401)
        type = NetworkExceptionType::expiredToken;
    return std::make_exception_ptr(NetworkException(type, model.message.value_or(QString())));
}

} // namespace

std::exception_ptr ExceptionMapper::mapException(std::exception_ptr error)
{
    try {
        // std::rethrow_exception must not get a null pointer; a null error falls through to
        // UnknownException.
        if (error)
            std::rethrow_exception(error);
    } catch (const HttpError &failure) {
        switch (failure.kind()) {
        case HttpErrorKind::connectionTimeout:
        case HttpErrorKind::sendTimeout:
        case HttpErrorKind::receiveTimeout:
        case HttpErrorKind::connectionError:
            return std::make_exception_ptr(NoConnectionException());
        case HttpErrorKind::badResponse:
            return mapRejected(failure);
        case HttpErrorKind::badCertificate:
        case HttpErrorKind::cancel:
        case HttpErrorKind::unknown:
            break;
        }
    } catch (...) {
    }
    return std::make_exception_ptr(UnknownException());
}

void ExceptionMapper::throwMapped(std::exception_ptr error)
{
    // mapException returns a non-null pointer on every path, as rethrowing requires.
    std::rethrow_exception(mapException(error));
}

} // namespace zara
