#include "auth/screens/splash_page.h"

#include "auth/auth_controller.h"
#include "auth/bloc/authentication_bloc.h"
#include "auth/screens/connection_check.h"
#include "auth/screens/sign_in_preloads.h"
#include "auth/screens/sign_in_shell.h"
#include "auth/screens/signin_style.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "ui/assets/cover_image_cache.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/navigator_key.h"
#include "ui/navigation/page_route.h"
#include "ui/scaffold/splash_items.h"
#include "ui/theme/app_colors.h"
#include "ui/toast/my_toast.h"

#include <QPainter>
#include <QTimer>

namespace zara {

namespace {

int splashPictureOf(std::optional<int> index)
{
    if (!index)
        return -1;
    const int count = int(splashItems().size());
    return ((*index % count) + count) % count;
}

// Logs out after an expired session. The server address, the cached login and the token go even
// when the logout request fails (it usually does, the token being expired): a failed logout is
// followed by a local reset.
void splashLogoutClearingLocally(const std::shared_ptr<AuthenticationBloc> &bloc)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    std::weak_ptr<AuthenticationBloc> weak = bloc;
    *connection = bloc->listen(bloc.get(), [weak, connection](const AuthenticationState &state) {
        auto self = weak.lock();
        if (!self)
            return;
        if (std::holds_alternative<LogOutError>(state)) {
            QObject::disconnect(*connection);
            self->add(ResetAuthenticationEvent{});
        } else if (std::holds_alternative<AuthenticationInitial>(state)) {
            QObject::disconnect(*connection);
        }
    });
    bloc->add(LogoutEvent{});
}

} // namespace

SplashPage::SplashPage(SignInDependencies deps, std::function<QWidget *()> loginPage,
                       QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_loginPage(std::move(loginPage))
{
    setObjectName(QStringLiteral("SplashPage"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_deps.shell->listenSplashPicture(this, [this](std::optional<int> index) {
        m_picture = splashPictureOf(index);
        update();
    });
    m_deps.scope->read<AuthenticationBloc>()->listen(this, [this](const AuthenticationState &s) {
        if (std::holds_alternative<AuthenticationError>(s))
            toLoginPage();
    });
    m_deps.shell->listenPreloads(this, [this] { preloadsChanged(); });
    // Once, after the page has taken its place on the navigator.
    QTimer::singleShot(0, this, [this] { start(); });
}

SplashPage::~SplashPage()
{
    *m_alive = false;
}

void SplashPage::start()
{
    if (m_deps.mainNavigator) {
        if (Navigator *main = m_deps.mainNavigator->currentState())
            MyToast::create(main);
    }
    m_deps.shell->showNextSplashPicture();

    if (m_deps.shell->hasCachedSession()) {
        m_deps.shell->fetchAfterSignIn();
        return;
    }
    m_deps.scope->read<AuthenticationBloc>()->add(ResetAuthenticationEvent{});
    toLoginPage();
}

void SplashPage::toLoginPage()
{
    if (m_leaving)
        return;
    m_leaving = true;
    QTimer::singleShot(kLoginDelayMs, this, [this] {
        Navigator *navigator = Navigator::of(this);
        if (!navigator || !m_loginPage)
            return;
        navigator->pushReplacement(
            new PageRoute(m_loginPage(), RouteSettings{QStringLiteral("login"), {}}));
    });
}

void SplashPage::preloadsChanged()
{
    const SignInPreloads preloads = m_deps.shell->preloads();
    switch (preloads.stage) {
    case SignInPreloads::Stage::sipAccountLoaded:
        m_deps.shell->fetchEmotes();
        if (m_deps.controller)
            m_deps.controller->onGetSipAccountSuccess(preloads.sip ? &*preloads.sip : nullptr);
        break;
    case SignInPreloads::Stage::informationLoaded:
        m_deps.shell->fetchEmotes();
        if (m_deps.controller)
            m_deps.controller->onPreloadSuccess(this);
        break;
    case SignInPreloads::Stage::informationFailed:
        spawn([this, preloads] { return informationFailed(preloads); },
              QStringLiteral("SplashPage informationFailed"));
        break;
    case SignInPreloads::Stage::other:
        break;
    }
}

QCoro::Task<> SplashPage::informationFailed(SignInPreloads failed)
{
    // What the rest needs, taken before the wait: the page may be gone when the check answers.
    std::weak_ptr<bool> alive = m_alive;
    auto auth = m_deps.scope->read<AuthenticationBloc>();
    auto shell = m_deps.shell;
    auto check = checkConnection(m_deps.connectivity);
    const std::optional<bool> online = co_await check;
    if (online == true && failed.sessionExpired()) {
        // The request interceptor has shown the expiry's toast and opened the login page; the
        // splash only ends the session, and opens the login page itself if it is still shown.
        splashLogoutClearingLocally(auth);
        if (!alive.expired())
            toLoginPage();
        co_return;
    }
    if (alive.expired() || !m_deps.controller)
        co_return;
    if (failed.serverUnreachable())
        m_deps.controller->onServerUnreachable();
    if (online == false) {
        m_deps.controller->onPreloadSuccess(this);
        co_return;
    }
    const auto sip = shell->preloads().sip;
    m_deps.controller->onPreloadFail(this, sip ? &*sip : nullptr);
}

void SplashPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppColors::of(SignInStyle::splashBackground));
    if (m_picture < 0)
        return;
    // Scaled to cover the whole page, centred; decoded at the size shown, once per picture and
    // size, and kept on disk at that size for the next start.
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (m_shownPicture != m_picture || m_shownPixels != pixels) {
        // Drawn as the image it is read as: a pixmap would be one more copy of it.
        m_shown = CoverImageCache().image(splashItems().value(m_picture), pixels);
        m_shown.setDevicePixelRatio(dpr);
        m_shownPicture = m_picture;
        m_shownPixels = pixels;
    }
    if (!m_shown.isNull())
        p.drawImage(0, 0, m_shown);
}

} // namespace zara
