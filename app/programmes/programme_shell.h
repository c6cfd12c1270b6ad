#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::programmes {

// A customer found by phone, as the handover form fills its fields from it ("" where unknown).
struct LookedUpCustomer
{
    QString name;
    QString address;
    QString email;
    friend bool operator==(const LookedUpCustomer &, const LookedUpCustomer &) = default;
};

// What the gift screens need of the rest of the program, implemented by the shell.
class ProgrammeShell
{
public:
    virtual ~ProgrammeShell() = default;

    // The customer known under phone; none when nobody is. Throws when the look-up fails.
    virtual QCoro::Task<std::optional<LookedUpCustomer>> customerByPhone(QString phone) = 0;
    // The organisation of the signed-in user; none while nobody is signed in.
    virtual std::optional<qint64> organizationId() const = 0;
    // Whether the device is online now.
    virtual QCoro::Task<bool> isOnline() = 0;
};

} // namespace zara::programmes
