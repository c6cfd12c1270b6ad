#pragma once

#include "auth/screens/sign_in_shell.h"

namespace zara {

class ProviderScope;

// The shell's side of the sign-in screens, over the state machines that the scope provides
// (preloads, dashboards, emotes, splash, language) and the session repository. The fetches after a
// sign-in are listed here once, for the login page and the splash alike.
class ShellSignIn final : public SignInShell
{
public:
    explicit ShellSignIn(ProviderScope *scope);

    void fetchAfterSignIn() override;
    void fetchEmotes() override;

    SignInPreloads preloads() const override;
    void listenPreloads(QObject *receiver, std::function<void()> changed) override;

    void showNextSplashPicture() override;
    void listenSplashPicture(QObject *receiver,
                             std::function<void(std::optional<int>)> shown) override;

    std::optional<QString> previousServerAddress() const override;
    bool hasCachedSession() const override;

    LanguageType language() const override;
    void setLanguage(LanguageType language) override;
    void listenLanguage(QObject *receiver, std::function<void()> changed) override;

private:
    ProviderScope *m_scope;
};

} // namespace zara
