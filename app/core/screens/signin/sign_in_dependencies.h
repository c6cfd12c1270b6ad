#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace zara {

class AuthController;
class AuthRepository;
class ConnectivityChecker;
class NavigatorKey;
class ProviderScope;

// What the sign-in pages work with, handed to them by whoever creates them: the scope that
// provides the state machines (sign-in, saved accounts, preloads, splash, language, dashboards,
// emotes), the session cache, the shell's controller, the connectivity check and the main
// navigator's key (toasts, session expiry).
struct SignInDependencies
{
    ProviderScope *scope = nullptr;
    std::shared_ptr<AuthRepository> repository;
    std::shared_ptr<AuthController> controller;
    std::shared_ptr<ConnectivityChecker> connectivity;
    NavigatorKey *mainNavigator = nullptr;
    // The QR reader: whether it looks for a camera, and how it asks for a picture (the system's
    // open dialog when unset).
    bool qrUsesCamera = true;
    std::function<QString()> pickQrImage;

    // The same with the session cache, the controller and the connectivity check taken from the
    // service locator.
    static SignInDependencies fromServices(ProviderScope *scope, NavigatorKey *mainNavigator);
};

} // namespace zara
