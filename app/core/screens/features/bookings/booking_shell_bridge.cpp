/*
 * Forwards two requests of the booking screens to the shell: calls go to the shared dialling
 * helper with the scope given at construction, profiles to the registered CoreController. Only a
 * reference to the scope is kept, so the scope must outlive the bridge.
 */
#include "core/screens/features/bookings/booking_shell_bridge.h"

#include "core/controllers/core_controller.h"
#include "core/screens/features/calling/call_placing.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"

#include <QPointer>

namespace zara {

BookingShellBridge::BookingShellBridge(ProviderScope &scope)
    : m_scope(scope)
{
}

void BookingShellBridge::placeCall(QWidget *context, const QString &number, const QString &name)
{
    placeCallFrom(&m_scope, context, number, name, "[Bookings]");
}

void BookingShellBridge::openStaffProfile(QWidget *context, const User &creator)
{
    auto &locator = ServiceLocator::instance();
    // With no controller registered the request is dropped silently.
    if (!locator.isRegistered<CoreController>())
        return;
    auto controller = locator.get<CoreController>();
    controller->onViewUserDetail(context, creator.avatar, creator.fullName, creator.id,
                                 creator.username);
}

} // namespace zara
