#pragma once

#include <QString>
#include <QVariant>

namespace zara {

// The answer to a method call: a success with a value, an error with a code, a message and
// details, or "not implemented" (the receiving side has no handler or does not know the method).
struct MethodResult
{
    enum class Kind { Success, Error, NotImplemented };

    Kind kind = Kind::NotImplemented;
    QVariant value;
    QString errorCode;
    QString errorMessage;
    QVariant errorDetails;

    static MethodResult success(QVariant value = {})
    {
        return {Kind::Success, std::move(value), {}, {}, {}};
    }
    static MethodResult error(QString code, QString message = {}, QVariant details = {})
    {
        return {Kind::Error, {}, std::move(code), std::move(message), std::move(details)};
    }
    static MethodResult notImplemented() { return {}; }

    bool isSuccess() const { return kind == Kind::Success; }
    bool isError() const { return kind == Kind::Error; }
    bool isNotImplemented() const { return kind == Kind::NotImplemented; }
};

} // namespace zara
