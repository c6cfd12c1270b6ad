/*
 * Makes the splash and login pages, and returns the user to login when the session expires. Each
 * factory and handler captures its own copy of the dependencies, since it runs after the
 * registering call has returned. Those copies share ownership of the shell, controller and
 * connectivity check, but the scope and navigator key are plain pointers that must outlive them.
 */
#include "auth/screens/sign_in_pages.h"

#include "auth/interceptor/auth_interceptor.h"
#include "auth/screens/login_page.h"
#include "auth/screens/sign_in_texts.h"
#include "auth/screens/splash_page.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/navigator_key.h"
#include "ui/navigation/page_transition.h"
#include "ui/toast/my_toast.h"

namespace zara {

QWidget *createLoginPage(SignInDependencies deps)
{
    return new LoginPage(std::move(deps));
}

QWidget *createSplashPage(SignInDependencies deps)
{
    // The splash page gets a factory rather than a finished login page, so none is built until the
    // factory is called.
    return new SplashPage(deps, [deps] { return createLoginPage(deps); });
}

void registerSignInPages(const SignInPageRegistrar &add, SignInDependencies deps)
{
    add(QStringLiteral("splash"), [deps] { return createSplashPage(deps); });
    add(QStringLiteral("login"), [deps] { return createLoginPage(deps); });
}

void handleSessionExpired(const SignInDependencies &deps)
{
    // The toast comes before the navigator test, so it is requested even when there is no
    // navigator to push on.
    MyToast::show(QString::fromUtf8(SignInTexts::sessionExpired.vi), MyToastType::fail,
                  MyToastDurationType::long_);
    Navigator *main = deps.mainNavigator ? deps.mainNavigator->currentState() : nullptr;
    if (!main)
        return;
    auto *route = new PageTransition(createLoginPage(deps), PageTransitionType::slideToLeft,
                                     RouteSettings{QStringLiteral("login"), {}});
    // The predicate names the route at which removal stops; answering false for each one leaves no
    // old route below the login page.
    main->pushAndRemoveUntil(route, [](const Route *) { return false; });
}

void installSessionExpiredHandler(AuthInterceptor &interceptor, SignInDependencies deps)
{
    interceptor.setSessionExpiredHandler([deps] { handleSessionExpired(deps); });
}

} // namespace zara
