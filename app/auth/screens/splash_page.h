#pragma once

#include "auth/screens/sign_in_dependencies.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

struct SignInPreloads;

// The first page of the main navigator: a splash picture on white while it decides, once, where
// the user goes. With a cached server address and token the shell's fetches after a sign-in run
// and the shell's controller opens Home when the preloads answer; without them the session is reset
// and the login page replaces the splash after 1 second. An expired token during the preloads logs
// out and leads to the login page (the expiry's toast is the request interceptor's, shown once); a
// failure while offline opens Home all the same, any other failure takes the shell's
// preload-failure path.
class SplashPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLoginDelayMs = 1000;

    // loginPage makes the page that replaces the splash.
    SplashPage(SignInDependencies deps, std::function<QWidget *()> loginPage,
               QWidget *parent = nullptr);
    ~SplashPage() override;

    // The list position of the picture shown, or -1 while none is.
    int pictureIndex() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void start();
    void toLoginPage();
    void preloadsChanged();
    QCoro::Task<> informationFailed(SignInPreloads failed);

    SignInDependencies m_deps;
    std::function<QWidget *()> m_loginPage;
    int m_picture = -1;
    // The picture as drawn, decoded once for the page's size.
    QImage m_shown;
    int m_shownPicture = -1;
    QSize m_shownPixels;
    bool m_leaving = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zara
