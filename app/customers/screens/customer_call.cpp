/*
 * Checks a number and passes it to the shell to be called, answering false when nothing was handed
 * over.
 */
#include "customers/screens/customer_call.h"

#include "customers/customer_shell.h"
#include "data/utils/sip_link_number.h"

#include <QDebug>

namespace zara::customers {

bool CustomerCall::place(CustomerShell *shell, QWidget *context, const QString &number,
                         const QString &name)
{
    const std::optional<QString> digits = SipLinkNumber::dialable(number);
    if (!digits) {
        // The warning leaves out the number, so it does not end up in the log.
        qWarning().noquote()
            << "[Customers] call refused: the number holds more than a phone number";
        return false;
    }
    if (!shell) {
        qWarning().noquote() << "[Customers] no call path to dial with";
        return false;
    }
    // The shell gets the reduced number, not the text as it was entered.
    shell->placeCall(context, *digits, name);
    return true;
}

} // namespace zara::customers
