#pragma once

#include <QString>

namespace zara {

// The one way the shell dials a number it was handed from outside (a launch link): the
// outgoing-call procedure registers its implementation in the service locator. The number it
// receives holds only digits, '+', '*' and '#'.
class DialPort
{
public:
    virtual ~DialPort();

    virtual void dial(const QString &number) = 0;
};

} // namespace zara
