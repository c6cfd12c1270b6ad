/*
 * Maps machine names to reset callbacks and runs them by walking order(), so that list decides the
 * sequence, not the map's sorting or the time of registration. Owners call define() on the shared
 * instance before run() is due; a machine registered later is reported as missing.
 */
#include "core/controllers/logout_resets.h"

#include <QDebug>

namespace zara {

const QStringList &LogoutResets::order()
{
    static const QStringList names = {
        QStringLiteral("ContactsBloc"),
        QStringLiteral("QuickRepliesBloc"),
        QStringLiteral("CustomerBloc"),
        QStringLiteral("TicketItemsBloc"),
        QStringLiteral("OrderBloc"),
        QStringLiteral("ProductBloc"),
        QStringLiteral("BookingBloc"),
        QStringLiteral("ListBookingSpaBloc"),
        QStringLiteral("CampaignBloc"),
        QStringLiteral("CheckInBloc"),
        QStringLiteral("InternalChatBloc"),
        QStringLiteral("SocialChatBloc"),
        QStringLiteral("MyCallsBloc"),
        QStringLiteral("AllNotificationsBloc"),
        QStringLiteral("CommunicationNotificationsBloc"),
        QStringLiteral("TaskNotificationsBloc"),
        QStringLiteral("CampaignNotificationsBloc"),
        QStringLiteral("TaskCalendarCacheBloc"),
        QStringLiteral("CurrentCallBloc"),
        QStringLiteral("CallSessionBloc"),
    };
    return names;
}

LogoutResets &LogoutResets::global()
{
    static LogoutResets resets;
    return resets;
}

void LogoutResets::define(const QString &name, Reset reset)
{
    // Only a warning: the reset is still stored and resetOf() finds it, but run() does not reach a
    // name outside order().
    if (!order().contains(name))
        qWarning().noquote() << "LogoutResets: no machine named" << name << "is reset at logout";
    m_resets[name] = std::move(reset);
}

LogoutResets::Reset LogoutResets::resetOf(const QString &name) const
{
    const auto found = m_resets.find(name);
    // Callers must test the result before calling it, because calling an empty std::function
    // throws std::bad_function_call.
    return found == m_resets.end() ? Reset() : found->second;
}

QStringList LogoutResets::run(ProviderScope &scope) const
{
    QStringList missing;
    for (const QString &name : order()) {
        const auto found = m_resets.find(name);
        // The second test covers a name defined with an empty function: isDefined() answers true
        // for it, but calling it would throw and stop the resets that follow.
        if (found == m_resets.end() || !found->second) {
            missing << name;
            continue;
        }
        found->second(scope);
    }
    if (!missing.isEmpty())
        qInfo().noquote() << "Logout: no reset registered for"
                          << missing.join(QStringLiteral(", "));
    return missing;
}

} // namespace zara
