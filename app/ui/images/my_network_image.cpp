/*
 * Shows a picture in a rounded box, with a child NetworkPicture on top of a background that this
 * widget paints. Until the child is loaded it stays hidden and the background shows through; after
 * a failure, or without an address, the placeholder text is painted too. The child takes no mouse
 * events, so a press and release inside the box end in tap, which opens the full view.
 */
#include "ui/images/my_network_image.h"

#include "ui/images/images_style.h"
#include "ui/images/network_picture.h"
#include "ui/images/picture_placeholder.h"
#include "ui/theme/app_fonts.h"
#include "ui/viewer/image_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zara {

MyNetworkImage::MyNetworkImage(RelativeUnit unit, Options options, QWidget *parent)
    : QWidget(parent)
    , m_unit(std::move(unit))
    , m_options(std::move(options))
{
    // Only a given dimension is fixed; an absent one is left to the parent's layout.
    if (m_options.width)
        setFixedWidth(px(m_unit(*m_options.width)));
    if (m_options.height)
        setFixedHeight(px(m_unit(*m_options.height)));
    if (!m_options.url.isEmpty()) {
        m_picture = new NetworkPicture(m_options.url, NetworkPicture::Fit::cover, this);
        m_picture->setRadius(m_unit(m_options.radius));
        m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The picture may already be loaded from the cache, in which case no signal follows, so
        // its state is read here as well.
        m_picture->setVisible(m_picture->state() == NetworkPicture::State::loaded);
        connect(m_picture, &NetworkPicture::stateChanged, this, [this](auto state) {
            m_picture->setVisible(state == NetworkPicture::State::loaded);
            update();
        });
    }
}

QString MyNetworkImage::heroTag() const
{
    // The object's own address differs from that of every other live widget.
    return QString::number(quintptr(this));
}

QString MyNetworkImage::placeholderText() const
{
    return PicturePlaceholder::text(m_options.url, m_options.name);
}

double MyNetworkImage::letterSize() const
{
    // The shorter side decides the letter size, and a side that was not given counts as 0.
    const double w = m_options.width.value_or(0);
    const double h = m_options.height.value_or(0);
    return m_unit(PicturePlaceholder::fontUnits(std::min(w, h)));
}

bool MyNetworkImage::showsPlaceholder() const
{
    return !m_picture || m_picture->state() == NetworkPicture::State::failed;
}

void MyNetworkImage::resizeEvent(QResizeEvent *)
{
    // The picture is not in a layout, so it has to be fitted to the box by hand on every resize.
    if (m_picture)
        m_picture->setGeometry(rect());
}

void MyNetworkImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath path;
    const double r = m_unit(m_options.radius);
    path.addRoundedRect(box, r, r);
    painter.fillPath(path, m_options.backgroundColor.value_or(AppColors::withOpacity(
                               AppColors::black, ImagesStyle::placeholderFill)));
    // While loading, the box shows its background only.
    if (!showsPlaceholder())
        return;
    const QString text = placeholderText();
    QFont font = AppFonts::inter(letterSize());
    const double room = box.width() * 0.9;
    const double wide = QFontMetricsF(font).horizontalAdvance(text);
    // The text may take 90 percent of the width: in a box of 100, text 120 wide is set at 90 / 120
    // = 0.75 of its size.
    if (wide > room && wide > 0)
        font = AppFonts::inter(letterSize() * room / wide);
    painter.setFont(font);
    painter.setPen(AppColors::withOpacity(AppColors::black, ImagesStyle::placeholderText));
    painter.drawText(box, Qt::AlignCenter, text);
}

void MyNetworkImage::tap()
{
    if (!m_options.showImageOnTap || !PicturePlaceholder::isUrl(m_options.url))
        return;
    // The flight starts from the size on screen, not from the options, since either dimension may
    // be absent there.
    ImageView::openSheet(this, double(height()), heroTag(), m_options.url, double(width()),
                         m_unit(m_options.radius), {}, ImageViewType::network, this);
}

void MyNetworkImage::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press brings the release here too; otherwise both pass to the parent.
    if (m_options.showImageOnTap)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void MyNetworkImage::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the box does not count as a tap.
    if (m_options.showImageOnTap && rect().contains(event->position().toPoint()))
        tap();
    else
        QWidget::mouseReleaseEvent(event);
}

} // namespace zara
