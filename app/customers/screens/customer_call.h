#pragma once

#include <QString>

class QWidget;

namespace zara::customers {

class CustomerShell;

// The call button of the customer card and the information tab: the number is reduced to
// digits, '+', '*' and '#' (blanks and separators dropped) and handed to the shell's
// outgoing-call procedure; a number holding anything else is refused and logged, never dialled.
class CustomerCall final
{
public:
    // Answers whether the number went to the shell.
    static bool place(CustomerShell *shell, QWidget *context, const QString &number,
                      const QString &name);
};

} // namespace zara::customers
