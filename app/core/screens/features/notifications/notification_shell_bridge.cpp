/*
 * Builds the notification tab and carries its requests out to the rest of the app. The registered
 * factory finds the ProviderScope around the requesting widget; createTab reads the state machines
 * from it and hands them to the tab together with a bridge. After that, navigation and read marks
 * leave as AppBloc events, tickets open through the CoreController, and rights come from the
 * authentication state. The bridge holds the scope as a raw pointer, so the scope must outlive
 * every call that reads from it.
 */
#include "core/screens/features/notifications/notification_shell_bridge.h"

#include "auth/bloc/authentication_bloc.h"
#include "auth/feature_dependencies.h"
#include "core/bus/app_bloc.h"
#include "core/controllers/core_controller.h"
#include "core/display/language_bloc.h"
#include "core/screens/navigation/navigation_keys.h"
#include "core/screens/navigation/screen_registry.h"
#include "notifications/centre/all_notifications_bloc.h"
#include "notifications/centre/notification_calls.h"
#include "notifications/centre/notification_category_bloc.h"
#include "notifications/screens/notifications_tab.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"

#include <QPointer>

namespace zara {

NotificationShellBridge::NotificationShellBridge(ProviderScope *scope)
    : m_scope(scope)
{
}

// The template body can stay in this source file because the method is private and used only here.
// Callers must test the result before using it.
template <typename T> std::shared_ptr<T> NotificationShellBridge::optional() const
{
    return ProviderScope::tryRead<T>(m_scope);
}

void NotificationShellBridge::registerScreens()
{
    ScreenRegistry::global().define(QLatin1String(screen_names::tabPrefix) +
                                        QStringLiteral("Notifications"),
                                    [](QWidget *context, const QVariantMap &) {
                                        // The scope is looked up when the tab is requested, not at
                                        // registration, so each tab gets the providers around its
                                        // own context.
                                        return createTab(ProviderScope::of(context));
                                    });
}

QWidget *NotificationShellBridge::createTab(ProviderScope *scope)
{
    // Without a scope there is nothing to read the state machines from, so the caller gets nullptr
    // instead of a tab and must allow for that.
    if (!scope)
        return nullptr;
    auto bridge = std::make_shared<NotificationShellBridge>(scope);
    notifications::NotificationsSetup setup;
    setup.shell = bridge;
    setup.categories = bridge->optional<notifications::NotificationCategoryBloc>();
    setup.list = bridge->optional<notifications::AllNotificationsBloc>();
    setup.calls = notifications::RepositoryNotificationCalls::over(
        bridge->optional<notifications::NotificationRepository>(), [] {
            // Made afresh for each read-all, on the server address cached then.
            const FeatureDependencies deps = FeatureDependencies::fromServices();
            return std::make_shared<notifications::ReadAllNotificationRepositoryImp>(
                deps.http(), deps.serverAddress);
        });
    setup.navigatorKey = &NavigationKeys::navNotificationsState();
    // Anything but LanguageType::en counts as Vietnamese. The value is taken once, when the tab is
    // made; without a LanguageBloc the setup keeps its own default.
    if (auto language = bridge->optional<LanguageBloc>())
        setup.vietnamese = languageOf(language->state()).type != LanguageType::en;
    return new notifications::NotificationsTab(std::move(setup));
}

notifications::NotificationShell::Permissions NotificationShellBridge::permissions() const
{
    // Stays at the default rights when no AuthenticationBloc is provided. Otherwise the checker is
    // worked out from the state at the time of the call, so a caller that keeps the result does
    // not see later changes.
    Permissions rights;
    auto auth = optional<AuthenticationBloc>();
    if (!auth)
        return rights;
    const PermissionsChecker checker = permissionsCheckerOf(auth->state());
    rights.social = checker.social;
    rights.internal = checker.internal;
    rights.viewTicket = checker.viewTicket;
    return rights;
}

void NotificationShellBridge::changeIndex(int index)
{
    // The event is only queued on the bus here, and without an AppBloc in scope the request is
    // dropped silently. The other bus methods below work the same way.
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::ChangeIndex{index});
}

void NotificationShellBridge::goToSocialChat(int conversationId)
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::GoToSocialChat{conversationId});
}

void NotificationShellBridge::goToInternalChat(int chatId)
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::GoToInternalChat{chatId});
}

void NotificationShellBridge::goToCampaign(int campaignId)
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::GoToCampaign{campaignId});
}

void NotificationShellBridge::openFeedbackDetail(QWidget *context, int ticketId)
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<CoreController>())
        return;
    auto controller = locator.get<CoreController>();
    // The coroutine may run after the page has been destroyed, so it holds a QPointer and gives up
    // once that is null. A null context ends the same way.
    QPointer<QWidget> page(context);
    spawn(
        [controller, page, ticketId]() -> QCoro::Task<> {
            if (!page)
                co_return;
            auto opening = controller->onViewFeedbackDetail(page, ticketId);
            co_await opening;
        },
        QStringLiteral("ticket from a notification"));
}

void NotificationShellBridge::markNotificationAsRead(const Notification &notification)
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::MarkNotificationAsRead{notification});
}

QCoro::Task<bool> NotificationShellBridge::isOnline()
{
    auto checker = FeatureDependencies::fromServices().connectivity();
    // The zara:: qualifier is needed: inside this member the bare name would find the method
    // itself, which takes no argument.
    auto asking = zara::isOnline(checker);
    const bool online = co_await asking;
    co_return online;
}

} // namespace zara
