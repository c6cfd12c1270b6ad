#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace zara {

class AuthController;
class ConnectivityChecker;
class NavigatorKey;
class ProviderScope;
class SignInShell;

// What the sign-in pages work with, handed to them by whoever creates them: the scope that
// provides the sign-in state machines (sign-in, saved accounts), the shell's part (the fetches
// after a sign-in, the preloads, the splash pictures, the language) and its controller, the
// connectivity check and the main navigator's key (toasts, session expiry).
struct SignInDependencies
{
    ProviderScope *scope = nullptr;
    std::shared_ptr<SignInShell> shell;
    std::shared_ptr<AuthController> controller;
    std::shared_ptr<ConnectivityChecker> connectivity;
    NavigatorKey *mainNavigator = nullptr;
    // The QR reader: whether it looks for a camera, and how it asks for a picture (the system's
    // open dialog when unset).
    bool qrUsesCamera = true;
    std::function<QString()> pickQrImage;
};

} // namespace zara
