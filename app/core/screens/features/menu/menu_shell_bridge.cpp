/*
 * Builds the menu tab and serves its settings, logout and chat requests from the shell's state
 * machines. createTab() makes a bridge over the scope around the tab, and the tab's setup shares
 * ownership of it. Providers are looked up at each call, and a missing one makes the request do
 * nothing or leaves a default in place. Logout has two steps: logOut() posts the request, and
 * completeLogout() later clears the connection and caches, shows the login page and resets the
 * session.
 */
#include "core/screens/features/menu/menu_shell_bridge.h"

#include "auth/bloc/authentication_bloc.h"
#include "auth/remote/auth_repository.h"
#include "core/bus/app_bloc.h"
#include "core/chat_cache/save_chat_detail_bloc.h"
#include "core/controllers/core_controller.h"
#include "core/display/font_size_bloc.h"
#include "core/display/language_bloc.h"
#include "core/env/environment.h"
#include "core/env/flavor_config.h"
#include "core/global_vars.h"
#include "core/localization/app_localization.h"
#include "core/logging/app_logger.h"
#include "core/modules/base_modules.h"
#include "core/preloads/preloads_bloc.h"
#include "core/realtime/mqtt_bloc.h"
#include "core/screens/navigation/navigation_keys.h"
#include "core/screens/navigation/screen_registry.h"
#include "menu/account/account_calls.h"
#include "menu/localization/menu_texts.h"
#include "menu/screens/menu_tab.h"
#include "platform/files/private_file_area.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/navigation/page_transition_type.h"
#include "ui/pickers/qt_file_dialog_port.h"

#include <QPointer>

namespace zara {

namespace {

std::shared_ptr<CoreController> menuCoreController()
{
    auto &locator = ServiceLocator::instance();
    return locator.isRegistered<CoreController>() ? locator.get<CoreController>() : nullptr;
}

} // namespace

MenuShellBridge::MenuShellBridge(ProviderScope *scope, QObject *parent)
    : QObject(parent)
    , m_scope(scope)
{
}

// A null scope and a missing provider both give null, so callers need a single check.
template <typename T> std::shared_ptr<T> MenuShellBridge::optional() const
{
    if (!m_scope)
        return nullptr;
    try {
        return m_scope->read<T>();
    } catch (const ProviderNotFound &) {
        return nullptr;
    }
}

void MenuShellBridge::registerScreens()
{
    ScreenRegistry::global().define(QLatin1String(screen_names::tabPrefix) + QStringLiteral("Menu"),
                                    [](QWidget *context, const QVariantMap &) {
                                        // The scope comes from the widget that the tab is opened
                                        // from, not from the time of registration.
                                        return createTab(ProviderScope::of(context));
                                    });
}

QWidget *MenuShellBridge::createTab(ProviderScope *scope)
{
    if (!scope)
        return nullptr;
    // Created without a parent, because the shared pointer owns it; a QObject parent would delete
    // it a second time.
    auto bridge = std::make_shared<MenuShellBridge>(scope);
    menu::MenuTabSetup setup;
    setup.shell = bridge;
    setup.session = bridge->optional<AuthenticationBloc>();
    // Left unset without a repository. The function holds the repository itself, so it works
    // without going back to the scope.
    if (auto auth = bridge->optional<AuthRepository>())
        setup.previousServer = [auth] { return auth->previousCacheUrl(); };
    // A function, so the repository is looked up when account calls are wanted and not when the
    // tab is built.
    setup.accounts = [bridge] {
        return menu::RepositoryAccountCalls::over(
            bridge->optional<menu::ChangePasswordRepository>());
    };
    setup.dialogs = std::make_shared<QtFileDialogPort>();
    setup.files = std::make_shared<PrivateFileArea>();
    // The menu's own tables first; the modules' follow when the environment is set.
    setup.delegates = LocalizationsDelegates{
        menu::MenuTexts::delegate(), ui::UiKitTexts::delegate(), AppLocalization::delegate()};
    if (FlavorConfig::isSet()) {
        for (auto &delegate : FlavorConfig::env().modules().localizationsDelegates())
            setup.delegates.push_back(delegate);
    }
    setup.navigatorKey = &NavigationKeys::navMenuState();
    return new menu::MenuTab(std::move(setup));
}

menu::MenuSettings MenuShellBridge::settings() const
{
    menu::MenuSettings settings;
    if (auto language = optional<LanguageBloc>())
        settings.language = languageOf(language->state()).type;
    if (auto fontSize = optional<FontSizeBloc>())
        settings.fontSize = fontSize->state().fontSize;
    if (auto preloads = optional<PreloadsBloc>()) {
        const auto &sip = preloadsValues(preloads->state()).sip;
        // True only when SIP values exist and are not empty; a missing bloc leaves the default.
        settings.hasCallSettings = sip && sip->isNotEmpty();
    }
    return settings;
}

// Watches the same three state machines that settings() reads, and the callback carries no values,
// so the receiver calls settings() again. A new source in settings() needs its listener here too.
void MenuShellBridge::listenSettings(QObject *receiver, std::function<void()> changed)
{
    if (auto language = optional<LanguageBloc>())
        language->listen(receiver, [changed](const LanguageState &) { changed(); });
    if (auto fontSize = optional<FontSizeBloc>())
        fontSize->listen(receiver, [changed](const FontSizeState &) { changed(); });
    if (auto preloads = optional<PreloadsBloc>())
        preloads->listen(receiver, [changed](const PreloadsState &) { changed(); });
}

void MenuShellBridge::setLanguage(LanguageType language)
{
    if (auto bloc = optional<LanguageBloc>())
        bloc->add(SetLanguageEvent{language});
}

void MenuShellBridge::increaseFontSize()
{
    if (auto bloc = optional<FontSizeBloc>())
        bloc->add(IncreaseFontSize{});
}

void MenuShellBridge::decreaseFontSize()
{
    if (auto bloc = optional<FontSizeBloc>())
        bloc->add(DecreaseFontSize{});
}

void MenuShellBridge::openCallSettings(QWidget *context)
{
    if (auto controller = menuCoreController())
        controller->onCallSetting(context);
}

QCoro::Task<bool> MenuShellBridge::sendDebugLog(QString message)
{
    auto posting = postHandledException(std::move(message));
    const bool sent = co_await std::move(posting);
    co_return sent;
}

// Only asks for the logout; leaving the screens and clearing the caches is left to
// completeLogout().
void MenuShellBridge::logOut()
{
    if (auto session = optional<AuthenticationBloc>())
        session->add(LogoutEvent{});
}

void MenuShellBridge::completeLogout(QWidget *context)
{
    // A repeated call must not push a second login page or reset the session twice. Nothing in
    // these methods clears the flag, so a bridge completes one logout.
    if (m_loggedOut)
        return;
    m_loggedOut = true;
    // Only now, with the backend's logout confirmed, do the live connection and the caches go.
    if (auto realtime = optional<MQTTBloc>())
        realtime->add(MQTTDisconnect{});
    if (auto chats = optional<SaveChatDetailBloc>())
        chats->add(ClearAllChatCache{});
    // A reset that fails is reported; the login page and the session's reset still follow.
    try {
        if (auto controller = menuCoreController())
            controller->onLogOut(context);
    } catch (...) {
        GuardedZone::report(std::current_exception(), QStringLiteral("menu logout"));
    }
    // Fetched before the navigation, which may tear down the widgets and scope around this tab;
    // the pointer keeps the bloc usable for the reset at the end.
    auto session = optional<AuthenticationBloc>();
    QPointer<Navigator> main(NavigationKeys::mainNavState().currentState());
    if (main) {
        auto *login = ScreenRegistry::global().create(QLatin1String(screen_names::login), main);
        auto *route = new PageTransition(login, PageTransitionType::fade,
                                         RouteSettings{QStringLiteral("login"), {}});
        spawn(
            [main, route]() -> QCoro::Task<> {
                if (!main) {
                    // The navigator went away before it could take over the route, so the route is
                    // deleted here.
                    delete route;
                    co_return;
                }
                // The predicate keeps no route, so login becomes the only page and there is
                // nothing to go back to.
                auto pushed = main->pushAndRemoveUntil(route, [](const Route *) { return false; });
                co_await pushed;
            },
            QStringLiteral("logout to login"));
    }
    // Comes last, and also when there is no main navigator to show the login page on.
    if (session)
        session->add(ResetAuthenticationEvent{});
}

void MenuShellBridge::refreshUser()
{
    if (auto session = optional<AuthenticationBloc>())
        session->add(RefreshUserEvent{});
}

void MenuShellBridge::openInternalChat(int chatId)
{
    if (auto bus = optional<AppBloc>()) {
        // Both events go to the same bus in this order: first the chat to open, then the change of
        // index.
        bus->add(app_events::GoToInternalChat{chatId});
        bus->add(app_events::ChangeIndex{1});
    }
}

void MenuShellBridge::goToChat()
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::GoToChat{});
}

QCoro::Task<> MenuShellBridge::openSocialChat(QWidget *context, int conversationId)
{
    // The social conversation's bridge sets this id while a conversation is shown. With 42 on
    // screen, a request for 42 ends here, while 43 goes on to the controller.
    if (conversationId == GlobalVars::currentSocialChatId)
        co_return;
    auto controller = menuCoreController();
    if (!controller)
        co_return;
    auto opening = controller->onSocialChat(context, conversationId);
    co_await std::move(opening);
}

} // namespace zara
