#include "auth/screens/account_card_v2.h"

#include "auth/screens/sign_in_resources.h"
#include "auth/screens/signin_style.h"
#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zara {

namespace {

constexpr const char *kAvatarPath = ":/zara/signin/assets/svgs/avatar_common.svg";

// The red close icon on the card's corner.
class AccountCardCloseIcon final : public TapFeedbackWidget
{
public:
    AccountCardCloseIcon()
        : TapFeedbackWidget(Feedback::Fade)
    {
        const int size = px(SignInStyle::sy(SignInStyle::closeIconSize));
        setFixedSize(size, size);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("AccountCardDelete"));
    }

protected:
    void paintContent(QPainter &painter) override
    {
        KitAssets::paint(painter, QRectF(rect()), QString::fromLatin1(KitAssets::close),
                         AppColors::of(SignInStyle::closeIcon));
    }
};

} // namespace

AccountCardV2::AccountCardV2(SavedAccount account, std::function<void()> onTap,
                             std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent)
    , m_account(std::move(account))
    , m_onTap(std::move(onTap))
{
    initSignInResources();
    setObjectName(QStringLiteral("AccountCardV2"));
    setFixedSize(px(SignInStyle::sx(SignInStyle::accountCardWidth)),
                 px(SignInStyle::sy(SignInStyle::accountCardHeight)));
    setCursor(Qt::PointingHandCursor);

    auto *layout = new QVBoxLayout(this);
    const int pad = px(SignInStyle::sy(SignInStyle::accountCardPadding));
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(px(SignInStyle::sy(SignInStyle::accountCardInnerGap)));
    const double avatar = SignInStyle::sy(SignInStyle::avatarSize);
    auto *picture = new PictureWidget(QString::fromLatin1(kAvatarPath), QSizeF(avatar, avatar));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(picture, 0, Qt::AlignHCenter);

    m_name = new PlainLabel;
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setFont(AppFonts::inter(SignInStyle::sy(SignInStyle::accountNameFont), 600));
    m_name->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppColors::css(SignInStyle::accountName)));
    layout->addWidget(m_name);

    m_delete = new AccountCardCloseIcon;
    m_delete->setParent(this);
    m_delete->setOnTap(std::move(onDelete));
    m_delete->raise();
}

QString AccountCardV2::shownName() const
{
    const QString display = m_account.displayName.value_or(QString());
    return display.isEmpty() ? m_account.username : display;
}

void AccountCardV2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int inset = px(SignInStyle::sy(4));
    m_delete->move(width() - m_delete->width() - inset, inset);
    // One line, cut with an ellipsis.
    const int room = width() - px(SignInStyle::sy(24));
    m_name->setText(QFontMetrics(m_name->font()).elidedText(shownName(), Qt::ElideRight, room));
}

void AccountCardV2::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::of(SignInStyle::accountCardFill));
    const double radius = SignInStyle::sy(SignInStyle::accountCardRadius);
    p.drawRoundedRect(QRectF(rect()), radius, radius);
}

void AccountCardV2::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void AccountCardV2::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tapped && m_onTap)
        m_onTap();
}

} // namespace zara
