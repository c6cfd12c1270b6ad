#pragma once

#include "data/models/language_type.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace zara {

struct SignInPreloads;

// What the sign-in screens ask of the application shell besides opening Home (AuthController):
// the fetches that follow a sign-in, the preloads' progress, the splash pictures, the session
// cache and the interface language. The shell implements it over its own state machines and hands
// it to the screens in their SignInDependencies. A listener is called on the UI thread for every
// change until `receiver` is destroyed.
class SignInShell
{
public:
    virtual ~SignInShell();

    // The one list of fetches after a login or a resumed session: the dashboards, the user's
    // information with the SIP account (the preloads) and the emotes.
    virtual void fetchAfterSignIn() = 0;
    // The emotes alone, fetched again as the preloads advance.
    virtual void fetchEmotes() = 0;

    virtual SignInPreloads preloads() const = 0;
    virtual void listenPreloads(QObject *receiver, std::function<void()> changed) = 0;

    // Moves the splash on to its next picture; `shown` hears the position of the picture to show
    // (any integer, to be taken modulo the number of pictures), or none while there is none.
    virtual void showNextSplashPicture() = 0;
    virtual void listenSplashPicture(QObject *receiver,
                                     std::function<void(std::optional<int>)> shown) = 0;

    // The session cache as the screens need it: the server address of the last login (the
    // login form's first value) and whether a session can be resumed (an address and a token
    // are cached).
    virtual std::optional<QString> previousServerAddress() const = 0;
    virtual bool hasCachedSession() const = 0;

    virtual LanguageType language() const = 0;
    virtual void setLanguage(LanguageType language) = 0;
    virtual void listenLanguage(QObject *receiver, std::function<void()> changed) = 0;
};

} // namespace zara
