#include "notifications/notifications_module.h"

#include "auth/auth_injection.h"
#include "auth/local/session_server_address.h"
#include "auth/remote/auth_repository.h"
#include "notifications/notification_callback_reporter.h"
#include "platform/http/http_client.h"
#include "platform/service_locator.h"

namespace zara::notifications {

namespace {

class NotificationsModuleImp final : public NotificationsModule
{
public:
    QString name() const override { return QStringLiteral("notifications"); }
};

} // namespace

std::shared_ptr<NotificationsModule> NotificationsModule::instance()
{
    static const auto module = std::make_shared<NotificationsModuleImp>();
    return module;
}

QCoro::Task<std::shared_ptr<NotificationCallbackReporter>> NotificationsModule::callbackReporter()
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<AuthRepository>()) {
        auto injecting = AuthInjection::instance().inject();
        co_await injecting;
    }
    auto reporter = std::make_shared<NotificationCallbackReporter>(
        locator.get<AuthRepository>(), locator.get<HttpClient>(),
        locator.get<SessionServerAddress>()->source());
    co_return reporter;
}

} // namespace zara::notifications
