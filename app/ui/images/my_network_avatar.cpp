/*
 * Paints the disc, the placeholder text and the ring itself, and leaves the picture and the badge
 * to child NetworkPicture widgets. The children ignore the mouse, so presses and releases reach
 * the avatar, which turns them into a tap. Their stateChanged signal drives visibility and
 * repainting. Their state is also read once during construction, because a cached picture is
 * loaded before anything can be connected to it.
 */
#include "ui/images/my_network_avatar.h"

#include "ui/images/images_style.h"
#include "ui/images/network_picture.h"
#include "ui/images/picture_placeholder.h"
#include "ui/theme/app_fonts.h"
#include "ui/viewer/image_view.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zara {

namespace {

// The tag is taken from the clock in milliseconds, so calls in different milliseconds give
// different tags.
QString avatarHeroTag()
{
    return QStringLiteral("hero_") + QString::number(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

// Members are initialised in the order they are declared, so m_options must stay declared before
// m_heroTag, which reads it. The tag is fixed here for the widget's life.
MyNetworkAvatar::MyNetworkAvatar(RelativeUnit unit, Options options, QWidget *parent)
    : QWidget(parent)
    , m_unit(std::move(unit))
    , m_options(std::move(options))
    , m_heroTag(m_options.heroTag.value_or(avatarHeroTag()))
{
    const int side = px(diameter());
    // The size never follows a layout, so the children are placed once here and no resize handling
    // is needed.
    setFixedSize(side, side);
    if (!m_options.url.isEmpty()) {
        m_picture = new NetworkPicture(m_options.url, NetworkPicture::Fit::cover, this);
        m_picture->setGeometry(rect());
        m_picture->setRadius(side / 2.0);
        m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The placeholder depends on the picture's state, so the avatar repaints whenever that
        // changes.
        connect(m_picture, &NetworkPicture::stateChanged, this, [this] { update(); });
        // A picture found in the cache has reached its state without a signal, so visibility is
        // set directly first and by the signal from then on.
        m_picture->setVisible(m_picture->state() == NetworkPicture::State::loaded);
        connect(m_picture, &NetworkPicture::stateChanged, this, [this](auto state) {
            m_picture->setVisible(state == NetworkPicture::State::loaded);
        });
    }
    if (!m_options.badgeUrl.isEmpty()) {
        const int badge = px(m_unit(ImagesStyle::badgeSize));
        m_badge = new NetworkPicture(m_options.badgeUrl, NetworkPicture::Fit::cover, this);
        m_badge->setFill(AppColors::of(ImagesStyle::badgeFill));
        m_badge->setRadius(badge / 2.0);
        // The badge sits flush with the bottom right corner: with a side of 60 and a badge of 20
        // pixels it starts at (40, 40).
        m_badge->setGeometry(side - badge, side - badge, badge, badge);
        m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Nothing sets m_badgeFailed back to false, so a failed badge stays hidden. The handler is
        // also run once by hand for a state reached before the connection.
        auto follow = [this](NetworkPicture::State state) {
            if (state == NetworkPicture::State::failed) {
                m_badgeFailed = true;
                m_badge->hide();
            }
        };
        follow(m_badge->state());
        connect(m_badge, &NetworkPicture::stateChanged, this, follow);
    }
}

double MyNetworkAvatar::diameter() const
{
    return m_unit(m_options.size.value_or(ImagesStyle::avatarSize));
}

double MyNetworkAvatar::ringWidth() const
{
    // The ring grows with the size: 34 units is half the reference of 68, so the ring is 2 units
    // instead of 4. Without a size it keeps the full 4.
    const double factor = m_options.size ? *m_options.size / ImagesStyle::placeholderRef : 1.0;
    return m_unit(ImagesStyle::ringWidth * factor);
}

double MyNetworkAvatar::letterSize() const
{
    return m_unit(m_options.size ? PicturePlaceholder::fontUnits(*m_options.size)
                                 : ImagesStyle::placeholderFont);
}

QString MyNetworkAvatar::placeholderText() const
{
    return PicturePlaceholder::text(m_options.url, m_options.name);
}

bool MyNetworkAvatar::showsPlaceholder() const
{
    // While the picture is still loading this is false, so only the background disc shows and no
    // text flashes up before the picture.
    return !m_picture || m_picture->state() == NetworkPicture::State::failed;
}

bool MyNetworkAvatar::showsBadge() const
{
    return m_badge && !m_badgeFailed;
}

QSize MyNetworkAvatar::sizeHint() const
{
    return size();
}

void MyNetworkAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, width(), height());
    QPainterPath path;
    path.addEllipse(circle);
    painter.fillPath(path, m_options.backgroundColor.value_or(AppColors::withOpacity(
                               AppColors::black, ImagesStyle::placeholderFill)));
    if (showsPlaceholder()) {
        QFont font = AppFonts::inter(letterSize());
        const QString text = placeholderText();
        // Scaled down to fit the circle when too wide.
        const double room = circle.width() * 0.9;
        const double wide = QFontMetricsF(font).horizontalAdvance(text);
        // Text width grows roughly in step with font size, so scaling by room / wide makes it fit.
        // In a circle of 60 the room is 54, and text 80 wide is set at 0.675 of its size.
        if (wide > room && wide > 0)
            font = AppFonts::inter(letterSize() * room / wide);
        painter.setFont(font);
        painter.setPen(m_options.textColor.value_or(
            AppColors::withOpacity(AppColors::black, ImagesStyle::placeholderText)));
        painter.drawText(circle, Qt::AlignCenter, text);
    }
    if (m_options.borderColor) {
        const double w = ringWidth();
        painter.setPen(QPen(*m_options.borderColor, w));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its outline, so the ellipse is drawn in by half the width; a ring of
        // 4 moves in by 2 and its outer edge meets the circle.
        painter.drawEllipse(circle.adjusted(w / 2, w / 2, -w / 2, -w / 2));
    }
}

void MyNetworkAvatar::tap()
{
    // The caller's handler wins: when it is set, the picture is not opened even if showImageOnTap
    // is true.
    if (m_options.onTap) {
        m_options.onTap();
        return;
    }
    if (m_options.showImageOnTap)
        showImage();
}

void MyNetworkAvatar::showImage()
{
    if (!PicturePlaceholder::isUrl(m_options.url))
        return;
    const double side = m_unit(m_options.size.value_or(ImagesStyle::placeholderRef));
    ImageView::openSheet(this, side, m_options.heroTag.value_or(avatarHeroTag()), m_options.url,
                         side, window()->width(), {}, ImageViewType::network, this);
}

void MyNetworkAvatar::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes Qt deliver the release here as well. With no tap action the event
    // goes on to the parent, so a surrounding control can use it.
    if (m_options.onTap || m_options.showImageOnTap)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void MyNetworkAvatar::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the avatar cancels the tap.
    if ((m_options.onTap || m_options.showImageOnTap) &&
        rect().contains(event->position().toPoint()))
        tap();
    else
        QWidget::mouseReleaseEvent(event);
}

} // namespace zara
