#pragma once

#include "platform/provider_scope.h"

#include <QLocale>
#include <QWidget>
#include <memory>

namespace zara {

class AppAudioStopBus;
class BaseModules;
class Home;
class ImageCache;
class Navigator;

// The root screen, built into the main window at the end of start-up and kept for the whole run.
// It provides the sign-in and core modules' repositories and state machines to everything below
// it, installs the text tables of the interface language (and follows the language state), and
// holds the application's top navigator, whose first page is the frame with the main navigator.
// The main navigator always starts at the splash page; the sign-in pages and the home shell are
// pushed onto it later.
class App final : public QWidget
{
    Q_OBJECT
public:
    explicit App(const BaseModules &modules, QWidget *parent = nullptr);
    ~App() override;

    ProviderScope &providers() { return m_blocs; }
    Navigator *rootNavigator() const { return m_rootNavigator; }
    Navigator *mainNavigator() const { return m_mainNavigator; }
    // The home shell, while it is on the main navigator, and the scope of its state machines.
    // Both are defined with the home shell, which lies above the root screen and the features'
    // wiring.
    Home *home() const;
    ProviderScope *homeProviders() const;
    const QLocale &locale() const { return m_locale; }
    // The signed-in user's picture cache while one is signed in (also ImageCache::global()).
    ImageCache *userImages() const { return m_userImages.get(); }
    // Points the pictures of the whole application at the user's own cache folder; none (the
    // signed-out default) for an empty name.
    void bindUserImages(const QString &username);

private:
    QWidget *makeFrame();
    void applyLanguage();

    const BaseModules &m_modules;
    ProviderScope m_repositories;
    ProviderScope m_blocs;
    QLocale m_locale{QLocale::Vietnamese, QLocale::Vietnam};
    Navigator *m_rootNavigator = nullptr;
    Navigator *m_mainNavigator = nullptr;
    std::unique_ptr<AppAudioStopBus> m_audioStopBus;
    std::unique_ptr<ImageCache> m_userImages;
};

} // namespace zara
