/*
 * Lays out a fixed title bar over a scrolling body and keeps the body's header in step with the
 * session. The constructor builds the widgets first, then calls showUser once and subscribes it to
 * session changes. showUser replaces the avatar widget and goes through onScrolled, which is also
 * the scroll bar's handler, so a new avatar takes on the shrink and fade of the current scroll
 * position. The gradient comes from paintEvent.
 */
#include "menu/screens/account_page_frame.h"

#include "auth/bloc/authentication_bloc.h"
#include "menu/screens/menu_style.h"
#include "ui/images/my_network_avatar.h"
#include "ui/navigation/navigator.h"
#include "ui/text/plain_label.h"

#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zara::menu {

namespace {

constexpr int kAvatarPx = int(MenuStyle::avatarSize);

} // namespace

AccountPageFrame::AccountPageFrame(const QString &title,
                                   std::shared_ptr<AuthenticationBloc> session, QWidget *parent)
    : QWidget(parent)
    , m_session(std::move(session))
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("titleBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(MenuStyle::titleBarSidePx, MenuStyle::titleBarTopPx,
                                  MenuStyle::titleBarSidePx, MenuStyle::titleBarTopPx);
    auto *back = new QPushButton(QStringLiteral("←"), bar);
    back->setObjectName(QStringLiteral("back"));
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QStringLiteral("color: white; font-size: %1; border: none;")
                            .arg(cssPx(MenuStyle::backGlyphPx)));
    connect(back, &QPushButton::clicked, this, &AccountPageFrame::closePage);
    barLayout->addWidget(back);
    auto *titleLabel = new PlainLabel(title, bar);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("color: white; font-size: %1; font-weight: 600;")
                                  .arg(cssPx(MenuStyle::pageTitlePx)));
    barLayout->addWidget(titleLabel, 1);
    // An empty strip as wide as the back arrow balances it, so the title is centred on the whole
    // bar.
    barLayout->addSpacing(back->sizeHint().width());
    page->addWidget(bar);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("body"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Both the scroll area and its body must be transparent, or they would cover the gradient
    // painted by the frame.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto *body = new QWidget;
    body->setAttribute(Qt::WA_TranslucentBackground);
    body->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(MenuStyle::pageSidePx, MenuStyle::pageTopPx, MenuStyle::pageSidePx,
                               MenuStyle::pageBottomPx);
    column->setSpacing(MenuStyle::pageGapPx);

    // This box outlives the avatars placed in it: showUser swaps the avatar inside, and onScrolled
    // sets the box height, so the content below moves up.
    m_avatarBox = new QWidget(body);
    m_avatarBox->setFixedHeight(kAvatarPx);
    auto *avatarRow = new QHBoxLayout(m_avatarBox);
    avatarRow->setContentsMargins(0, 0, 0, 0);
    MyNetworkAvatar::Options looks;
    looks.backgroundColor = QColor::fromRgba(MenuStyle::placeholderGrey);
    looks.size = kAvatarPx;
    looks.showImageOnTap = true;
    // This first avatar carries the looks but no user; showUser copies its options and replaces it
    // before the constructor ends. The unit function returns its argument, leaving sizes unscaled.
    m_avatar = new MyNetworkAvatar([](double v) { return v; }, looks, m_avatarBox);
    m_avatar->setObjectName(QStringLiteral("avatar"));
    avatarRow->addWidget(m_avatar, 0, Qt::AlignCenter);
    column->addWidget(m_avatarBox);

    m_fullName = new PlainLabel(body);
    m_fullName->setObjectName(QStringLiteral("fullName"));
    m_fullName->setStyleSheet(QStringLiteral("color: white; font-size: %1; font-weight: 600;")
                                  .arg(cssPx(MenuStyle::nameText)));
    m_fullName->setAlignment(Qt::AlignCenter);
    column->addWidget(m_fullName);
    m_username = new PlainLabel(body);
    m_username->setObjectName(QStringLiteral("username"));
    m_username->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2;")
            .arg(AppColors::css(MenuStyle::usernameInk), cssPx(MenuStyle::usernameText)));
    m_username->setAlignment(Qt::AlignCenter);
    column->addWidget(m_username);

    m_card = new QWidget(body);
    m_card->setObjectName(QStringLiteral("card"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("#card { background: white; border-radius: %1; }")
                              .arg(cssPx(MenuStyle::cardCorner)));
    m_cardLayout = new QVBoxLayout(m_card);
    m_cardLayout->setContentsMargins(MenuStyle::pageCardPaddingPx, MenuStyle::pageCardPaddingPx,
                                     MenuStyle::pageCardPaddingPx, MenuStyle::pageCardBottomPx);
    m_cardLayout->setSpacing(MenuStyle::pageCardGapPx);
    column->addSpacing(MenuStyle::pageCardGapPx);
    column->addWidget(m_card);
    column->addStretch(1);
    m_scroll->setWidget(body);
    page->addWidget(m_scroll, 1);

    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &AccountPageFrame::onScrolled);
    // Must come after the widgets are built, since it uses the avatar, both labels and the scroll
    // bar. Without a session it shows a default-constructed user, and no listener is added.
    showUser();
    if (m_session)
        m_session->listen(this, [this](const AuthenticationState &) { showUser(); });
}

void AccountPageFrame::closePage()
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->maybePop();
}

void AccountPageFrame::showUser()
{
    const Authentication user = m_session ? informationOf(m_session->state()) : Authentication{};
    MyNetworkAvatar::Options looks = m_avatar->options();
    looks.url = user.avatar;
    looks.name = user.fullName;
    auto *replacement = new MyNetworkAvatar([](double v) { return v; }, looks, m_avatarBox);
    replacement->setObjectName(QStringLiteral("avatar"));
    m_avatarBox->layout()->replaceWidget(m_avatar, replacement);
    // The old avatar disappears at once but is deleted only back in the event loop, so a call that
    // began in one of its own handlers can still finish.
    m_avatar->hide();
    m_avatar->deleteLater();
    m_avatar = replacement;
    // The replacement has no opacity effect yet; without this it would show at full strength on a
    // scrolled page.
    onScrolled(m_scroll->verticalScrollBar()->value());
    m_fullName->setText(user.fullName);
    m_username->setText(user.username);
}

// The avatar shrinks and fades with the scrolled part of its header.
void AccountPageFrame::onScrolled(int value)
{
    // The scrolled share of the avatar's height, held between 0 and 1. With a height of 100, a
    // scroll of 25 gives 0.25: the box becomes 75 high and the avatar 0.75 opaque. From a scroll
    // of 100 on, the box has no height and the avatar is invisible.
    const double fraction = std::clamp(double(value) / kAvatarPx, 0.0, 1.0);
    m_avatarBox->setFixedHeight(int(kAvatarPx - kAvatarPx * fraction));
    // setGraphicsEffect takes ownership of the new effect and deletes the one before it, so
    // repeated scrolling does not pile effects up.
    auto *fade = new QGraphicsOpacityEffect(m_avatar);
    fade->setOpacity(1.0 - fraction);
    m_avatar->setGraphicsEffect(fade);
}

void AccountPageFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor::fromRgba(MenuStyle::failureRed));
    fill.setColorAt(1, QColor::fromRgba(MenuStyle::brand));
    painter.fillRect(rect(), fill);
}

} // namespace zara::menu
