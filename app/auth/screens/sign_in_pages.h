#pragma once

#include "auth/screens/sign_in_dependencies.h"

#include <QString>
#include <functional>

class QWidget;

namespace zara {

class AuthInterceptor;

// The pages of the sign-in screens, made by name for the shell's page registry: "splash" (the
// main navigator's first page) and "login" (after the splash, a session expiry or a logout).
QWidget *createSplashPage(SignInDependencies deps);
QWidget *createLoginPage(SignInDependencies deps);

using SignInPageRegistrar =
    std::function<void(const QString &name, std::function<QWidget *()> makePage)>;
void registerSignInPages(const SignInPageRegistrar &add, SignInDependencies deps);

// What happens when the request interceptor finds the session expired (once until the next
// login): the expiry's failure toast (long, in Vietnamese whatever the language), and the login
// page entering from the right on the main navigator as its only route.
void handleSessionExpired(const SignInDependencies &deps);
void installSessionExpiredHandler(AuthInterceptor &interceptor, SignInDependencies deps);

} // namespace zara
