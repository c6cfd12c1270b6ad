#pragma once

#include <QString>
#include <exception>
#include <string>

namespace zara {

// The base of the application errors that the shared repositories throw in place of transport
// failures (see ExceptionMapper). It holds one text, empty in every error the mapper makes.
class AppException : public std::exception
{
public:
    explicit AppException(const QString &text = {})
        : m_text(text)
        , m_what(text.toStdString())
    {
    }

    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_text;
    std::string m_what;
};

} // namespace zara
