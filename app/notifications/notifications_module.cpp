/*
 * Supplies the providers for the centre's machines and repository, and separately builds the
 * call-notification reporter. The module object takes its dependencies from the services each time
 * providers are asked for, while the two free functions work with the dependencies they are given.
 * Each factory captures its own copy of them, since it runs later than the function that made it.
 */
#include "notifications/notifications_module.h"

#include "auth/auth_injection.h"
#include "auth/local/session_server_address.h"
#include "auth/remote/auth_repository.h"
#include "notifications/centre/all_notifications_bloc.h"
#include "notifications/centre/notification_category_bloc.h"
#include "notifications/centre/notification_repository.h"
#include "notifications/notification_callback_reporter.h"
#include "platform/http/http_client.h"
#include "platform/service_locator.h"

namespace zara::notifications {

namespace {

// Wraps a lambda in the std::function passed to Provider::of. The lambda may return a shared_ptr
// to a subclass, which converts to T's, as the repository entry below needs.
template <typename T, typename Make> Provider notificationEntry(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

class NotificationsModuleImp final : public NotificationsModule
{
public:
    QString name() const override { return QStringLiteral("notifications"); }

    std::vector<Provider> blocProviders() const override
    {
        return notificationBlocProviders(FeatureDependencies::fromServices());
    }

    std::vector<Provider> repositoryProviders() const override
    {
        return notificationRepositoryProviders(FeatureDependencies::fromServices());
    }
};

} // namespace

std::shared_ptr<NotificationsModule> NotificationsModule::instance()
{
    // Made on the first call; the language guards this initialisation against concurrent callers,
    // and they all share the one object.
    static const auto module = std::make_shared<NotificationsModuleImp>();
    return module;
}

std::vector<Provider> notificationBlocProviders(const FeatureDependencies &deps)
{
    return {
        notificationEntry<AllNotificationsBloc>([deps](ProviderScope &scope) {
            // The repository is looked up when the machine is built, so its entry must be
            // reachable from this scope by then.
            return std::make_shared<AllNotificationsBloc>(scope.read<NotificationRepository>(),
                                                          deps.storage());
        }),
        notificationEntry<TaskNotificationsBloc>([deps](ProviderScope &) {
            // This machine and the next two take only the storage and can be built without a
            // repository.
            return std::make_shared<TaskNotificationsBloc>(deps.storage());
        }),
        notificationEntry<CampaignNotificationsBloc>([deps](ProviderScope &) {
            return std::make_shared<CampaignNotificationsBloc>(deps.storage());
        }),
        notificationEntry<CommunicationNotificationsBloc>([deps](ProviderScope &) {
            return std::make_shared<CommunicationNotificationsBloc>(deps.storage());
        }),
        notificationEntry<NotificationCategoryBloc>([deps](ProviderScope &scope) {
            return std::make_shared<NotificationCategoryBloc>(scope.read<NotificationRepository>(),
                                                              deps.connectivity(), deps.storage());
        }),
    };
}

std::vector<Provider> notificationRepositoryProviders(const FeatureDependencies &deps)
{
    return {
        notificationEntry<NotificationRepository>([deps](ProviderScope &) {
            return std::make_shared<NotificationRepositoryImp>(deps.http(), deps.serverAddress);
        }),
    };
}

QCoro::Task<std::shared_ptr<NotificationCallbackReporter>> NotificationsModule::callbackReporter()
{
    auto &locator = ServiceLocator::instance();
    // A registered AuthRepository is taken as the sign that the sign-in services are in place, so
    // they are not injected a second time.
    if (!locator.isRegistered<AuthRepository>()) {
        auto injecting = AuthInjection::instance().inject();
        co_await injecting;
    }
    // These lookups rely on the injection having finished. The address goes in as a source to
    // call, so the reporter reads it at report time and not now.
    auto reporter = std::make_shared<NotificationCallbackReporter>(
        locator.get<AuthRepository>(), locator.get<HttpClient>(),
        locator.get<SessionServerAddress>()->source());
    co_return reporter;
}

} // namespace zara::notifications
