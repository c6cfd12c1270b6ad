#include "core/screens/modules/app_modules.h"

#include "auth/auth_module.h"
#include "calling/calling_module.h"
#include "calling/contacts/contacts_bloc.h"
#include "calling/my_calls/my_calls_bloc.h"
#include "calling/session/call_session_bloc.h"
#include "chatting/chatting_module.h"
#include "core/controllers/logout_resets.h"
#include "core/modules/core_module.h"
#include "core/modules/inject_all.h"
#include "core/screens/controllers/app_auth_controller.h"
#include "core/screens/controllers/app_core_controller.h"
#include "core/screens/features/calling/calling_shell_bridge.h"
#include "core/screens/features/tasks/task_shell_bridge.h"
#include "customers/customers_logout.h"
#include "customers/customers_module.h"
#include "dashboard/dashboard_module.h"
#include "menu/menu_module.h"
#include "notifications/notifications_module.h"
#include "orders/orders_logout.h"
#include "orders/orders_module.h"
#include "platform/guarded_zone.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"
#include "tasks/tasks_logout.h"
#include "tasks/tasks_module.h"
#include "tickets/tickets_logout.h"
#include "tickets/tickets_module.h"
#include "ui/l10n/ui_kit_texts.h"

namespace zara {

void AppModules::initEnv()
{
    // The chat package resets its state machines and deletes their stored entries in one go.
    LogoutResets::global().define(QStringLiteral("InternalChatBloc"), [](ProviderScope &scope) {
        spawn(
            [&scope]() -> QCoro::Task<> {
                co_await chatting::ChattingModule::resetAtLogout(scope);
            },
            QStringLiteral("chat reset at logout"));
    });
    // The customer and ticket packages reset their state machines and delete their stored
    // entries, each in one go.
    LogoutResets::global().define(QStringLiteral("CustomerBloc"), [](ProviderScope &scope) {
        spawn(
            [&scope] {
                return customers::CustomersLogout::resetAtLogout(scope, StateStorage::global());
            },
            QStringLiteral("customer reset at logout"));
    });
    LogoutResets::global().define(QStringLiteral("SearchOrderBloc"), [](ProviderScope &scope) {
        spawn(
            [&scope] { return orders::OrdersLogout::resetAtLogout(scope, StateStorage::global()); },
            QStringLiteral("order reset at logout"));
    });
    LogoutResets::global().define(QStringLiteral("TicketItemsBloc"), [](ProviderScope &scope) {
        spawn(
            [&scope] {
                return tickets::TicketsLogout::resetAtLogout(scope, StateStorage::global());
            },
            QStringLiteral("ticket reset at logout"));
    });
    // The phone book is emptied and its stored copy deleted, also when no screen made it yet.
    LogoutResets::global().define(QStringLiteral("ContactsBloc"), [](ProviderScope &scope) {
        if (scope.isCreated<calling::ContactsBloc>())
            scope.read<calling::ContactsBloc>()->add(calling::ResetContactsEvent{});
        if (auto *storage = StateStorage::global())
            storage->remove(QStringLiteral("ContactsBloc"));
    });
    // The call history is emptied and its stored copy deleted, also when no screen made it yet.
    LogoutResets::global().define(QStringLiteral("MyCallsBloc"), [](ProviderScope &scope) {
        if (scope.isCreated<calling::MyCallsBloc>())
            scope.read<calling::MyCallsBloc>()->add(calling::ResetMyCallsEvent{});
        if (auto *storage = StateStorage::global())
            storage->remove(QStringLiteral("MyCallsBloc"));
    });
    // The task package resets its to-do list, option lists and calendar cache and deletes the
    // cache's stored entry.
    LogoutResets::global().define(
        QStringLiteral("TaskCalendarCacheBloc"), [](ProviderScope &scope) {
            spawn(
                [&scope] {
                    return tasks::TasksLogout::resetAtLogout(scope, StateStorage::global());
                },
                QStringLiteral("task reset at logout"));
        });
    TaskShellBridge::registerScreens();
    CallingShellBridge::registerScreens();
    // The call session forgets the party of the last call.
    LogoutResets::global().define(QStringLiteral("CallSessionBloc"), [](ProviderScope &scope) {
        scope.read<calling::CallSessionBloc>()->add(calling::CallSessionPartyCleared{true, true});
    });
    if (!m_modules.empty()) {
        // A later start-up of the same registry (after the services were reset) finds the
        // controllers it made the first time.
        auto &locator = ServiceLocator::instance();
        if (!locator.isRegistered<CoreController>())
            locator.registerSingleton<CoreController>(m_coreController);
        if (!locator.isRegistered<AuthController>())
            locator.registerSingleton<AuthController>(m_authController);
        return;
    }
    m_coreController = std::make_shared<AppCoreController>(true);
    m_authController = std::make_shared<AppAuthController>();
    auto core = CoreModule::newInstance(m_coreController);
    auto auth = AuthModule::newInstance(m_authController);
    m_modules = {core,
                 auth,
                 calling::CallingModule::instance(),
                 chatting::ChattingModule::instance(),
                 customers::CustomersModule::instance(),
                 dashboard::DashboardModule::instance(),
                 menu::MenuModule::instance(),
                 notifications::NotificationsModule::instance(),
                 orders::OrdersModule::instance(),
                 tasks::TasksModule::instance(),
                 tickets::TicketsModule::instance()};
}

QCoro::Task<> AppModules::inject()
{
    co_await injectAll(m_modules);
}

LocalizationsDelegates AppModules::localizationsDelegates() const
{
    LocalizationsDelegates delegates;
    for (const auto &module : m_modules) {
        if (auto delegate = module->localizationsDelegate())
            delegates.push_back(std::move(delegate));
    }
    delegates.push_back(ui::UiKitTexts::delegate());
    return delegates;
}

} // namespace zara
