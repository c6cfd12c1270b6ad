#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::calling {

// The session cache's call entries as the call listener keeps them: "currentIdNotification" and
// "callState" (implemented by the shell). The defaults store nothing.
class CallSessionStore
{
public:
    virtual ~CallSessionStore() = default;

    virtual std::optional<QString> storedNotificationId() const { return std::nullopt; }
    virtual QCoro::Task<> saveNotificationId(std::optional<QString> id)
    {
        Q_UNUSED(id);
        co_return;
    }
    virtual QCoro::Task<> clearCallState() { co_return; }
    // Reports a notification action ("answered") for an id; stores it as the current id.
    virtual QCoro::Task<> notificationCallback(QString id, QString action)
    {
        Q_UNUSED(id);
        Q_UNUSED(action);
        co_return;
    }
};

} // namespace zara::calling
