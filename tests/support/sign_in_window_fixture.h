#pragma once

// The sign-in screens in a window as the shell shows them, over a fresh run of the sign-in
// services: a root navigator (dialogs) whose page holds the keyed main navigator (toasts, session
// expiry), which makes the sign-in pages by name from the test's dependencies. The screens' tests
// build on it: over the real shell, or over a stand-in for its port.
#include "auth/screens/sign_in_dependencies.h"
#include "auth/screens/sign_in_pages.h"
#include "platform/provider_scope.h"
#include "support/sign_in_fixture.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/navigator_key.h"
#include "ui/navigation/navigator_observer.h"
#include "ui/navigation/page_route.h"
#include "ui/toast/my_toast.h"

#include <QVBoxLayout>

namespace zara::test {

class SignInWindowFixture : public SignInFixture
{
protected:
    void SetUp() override
    {
        SignInFixture::SetUp();
        Navigator::setInstantTransitions(true);
        MyToast::reset();
    }

    void TearDown() override
    {
        window.reset();
        MyToast::reset();
        Navigator::setInstantTransitions(false);
        spin(50);
        SignInFixture::TearDown();
    }

    // The dependencies as the shell hands them over.
    virtual SignInDependencies deps() = 0;
    // Run on the new window before its navigators are made, and before it is shown.
    virtual void windowMade() {}
    virtual void beforeShow() {}

    // Opens the window with the main navigator starting at the named sign-in page.
    void open(const QString &first)
    {
        window = std::make_unique<QWidget>();
        window->resize(500, 700);
        windowMade();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options rootOptions;
        rootOptions.observers = rootObservers;
        rootOptions.onGenerateRoute = [this, first](const RouteSettings &settings) -> Route * {
            auto *holder = new QWidget;
            auto *inner = new QVBoxLayout(holder);
            inner->setContentsMargins(0, 0, 0, 0);
            Navigator::Options mainOptions;
            mainOptions.key = &mainKey;
            mainOptions.observers = mainObservers;
            mainOptions.initialRoute = first;
            mainOptions.onGenerateRoute = [this](const RouteSettings &s) -> Route * {
                QWidget *page = nullptr;
                registerSignInPages(
                    [&](const QString &name, std::function<QWidget *()> make) {
                        if (name == s.name)
                            page = make();
                    },
                    deps());
                return page ? new PageRoute(page, s) : nullptr;
            };
            inner->addWidget(new Navigator(mainOptions));
            return new PageRoute(holder, settings);
        };
        layout->addWidget(new Navigator(rootOptions));
        beforeShow();
        window->show();
        spin(30);
    }

    Navigator *main() const { return mainKey.currentState(); }
    Navigator *root() const { return main() ? Navigator::rootOf(main()) : nullptr; }

    static inline NavigatorKey mainKey{QStringLiteral("_MAIN_NAV_")};
    // What the two navigators tell their observers.
    std::vector<std::shared_ptr<NavigatorObserver>> rootObservers;
    std::vector<std::shared_ptr<NavigatorObserver>> mainObservers;
    ProviderScope repositories;
    ProviderScope blocs{&repositories};
    std::unique_ptr<QWidget> window;
};

} // namespace zara::test
