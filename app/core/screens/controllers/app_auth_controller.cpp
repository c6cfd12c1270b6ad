/*
 * Takes the app from finished preloads to the home shell and starts the telephony path that fits
 * the user's account. Both preload outcomes end in goToHome, which replaces the whole navigator
 * stack; the failed one starts a path from the cached account first, while the successful one
 * leaves that to onGetSipAccountSuccess. An unreachable server is only remembered until the next
 * shell is built, so it has to be reported before goToHome runs.
 */
#include "core/screens/controllers/app_auth_controller.h"

#include "core/controllers/sip_paths.h"
#include "core/display/size_height_bloc.h"
#include "core/env/environment.h"
#include "core/env/flavor_config.h"
#include "core/screens/home/home.h"
#include "data/models/sip_account.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"

#include <QPointer>
#include <utility>

namespace zara {

AppAuthController::AppAuthController(SipPathsSource sipPaths)
    : m_sipPaths(sipPaths ? std::move(sipPaths) : SipPathsSource(&registeredSipPaths))
{
}

std::shared_ptr<SipPaths> AppAuthController::registeredSipPaths()
{
    auto &locator = ServiceLocator::instance();
    return locator.isRegistered<SipPaths>() ? locator.get<SipPaths>() : nullptr;
}

void AppAuthController::onPreloadSuccess(QWidget *context)
{
    goToHome(context);
    if (ProviderScope *scope = context ? ProviderScope::of(context) : nullptr)
        scope->read<SizeHeightBloc>()->add(ShowSizeHeightEvent{});
}

void AppAuthController::onPreloadFail(QWidget *context, const SipAccount *cachedAccount)
{
    initSip(cachedAccount);
    goToHome(context);
}

void AppAuthController::onServerUnreachable()
{
    m_serverUnreachable = true;
}

void AppAuthController::onGetSipAccountSuccess(const SipAccount *account)
{
    initSip(account);
}

void AppAuthController::goToHome(QWidget *context)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        return;
    auto *home = new Home(FlavorConfig::env().modules(), ProviderScope::of(context));
    // Reading the flag also clears it, so one report marks one shell and a later sign-in starts
    // without it.
    home->setServerUnreachable(std::exchange(m_serverUnreachable, false));
    auto *route = new PageTransition(home, PageTransitionType::fade,
                                     RouteSettings{QStringLiteral("home"), {}});
    // The shell lets itself be popped only once its back handling has run out of pages.
    route->setCanUserPop(false);
    QPointer<Home> shell(home);
    QPointer<PageTransition> shellRoute(route);
    // A refused pop goes to the shell, whose answer then decides whether the next back press may
    // remove the route. Both captures are weak, as the handler is kept by the route itself.
    route->setOnPopInvoked([shell, shellRoute](bool didPop) {
        if (didPop || !shell || !shellRoute)
            return;
        shell->handleBack();
        shellRoute->setCanUserPop(shell->canPop());
    });
    QPointer<Navigator> target(navigator);
    spawn(
        [target, route]() -> QCoro::Task<> {
            // With the navigator gone nobody takes the route over, so it is deleted here.
            if (!target) {
                delete route;
                co_return;
            }
            auto pushed = target->pushAndRemoveUntil(route, [](const Route *) { return false; });
            co_await pushed;
        },
        QStringLiteral("go to home"));
}

void AppAuthController::initSip(const SipAccount *account)
{
    if (!account)
        return;
    auto paths = m_sipPaths();
    if (!paths)
        return;
    // An account that is neither kind starts nothing.
    if (account->isWss()) {
        if (!paths->webSocketStarted())
            paths->startWebSocket();
    } else if (account->isTls()) {
        if (!paths->tlsStarted())
            paths->startTls();
    }
}

} // namespace zara
