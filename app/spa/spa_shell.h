#pragma once

#include "auth/models/hide_phone_number_options.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace zara::spa {

// What the spa screens need of the rest of the program, implemented by the shell.
class SpaShell
{
public:
    virtual ~SpaShell() = default;

    // Asks for the agents of a store (opening a store row on the booking screen).
    virtual void loadStoreStaff(qint64 storeId) = 0;
    // The name of the customer known under phone; none when the answer carries no name. Throws
    // when the look-up fails.
    virtual QCoro::Task<std::optional<QString>> customerNameByPhone(QString phone) = 0;
    // Dials number, shown as name, through the outgoing-call procedure, from context's window.
    virtual void placeCall(QWidget *context, const QString &number, const QString &name) = 0;
    // The signed-in user's phone-masking rule (the default rule while nobody is signed in).
    virtual HidePhoneNumberOptions phoneMasking() const = 0;
};

} // namespace zara::spa
