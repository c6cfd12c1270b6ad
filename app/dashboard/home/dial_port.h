#pragma once

#include <QString>

namespace zara::dashboard {

// Places an outgoing call on the SIP path the signed-in account selects; does nothing when that
// path is not running.
class DialPort
{
public:
    virtual ~DialPort();
    virtual void dial(const QString &number) = 0;

    // The characters of text that can be dialled (digits, "*", "#", "+"), in order.
    static QString dialableCharacters(const QString &text);
};

} // namespace zara::dashboard
