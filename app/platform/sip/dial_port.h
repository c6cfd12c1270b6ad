#pragma once

#include <QString>

namespace zara {

// The one way a number handed in from outside (a launch link, a "sip" link on Home) is dialled:
// the shell registers its implementation in the service locator. The number it receives holds
// only digits, '+', '*' and '#'.
class DialPort
{
public:
    virtual ~DialPort() = default;

    virtual void dial(const QString &number) = 0;
};

} // namespace zara
