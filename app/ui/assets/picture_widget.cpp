/*
 * Shows one kit picture at a fixed logical size, handing the drawing to KitAssets on each paint.
 */
#include "ui/assets/picture_widget.h"

#include "ui/assets/kit_assets.h"

#include <QPainter>
#include <cmath>

namespace zara {

PictureWidget::PictureWidget(QString path, QSizeF size, std::optional<QColor> tint, QWidget *parent)
    : QWidget(parent)
    , m_path(std::move(path))
    , m_size(size)
    , m_tint(tint)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PictureWidget::setPath(const QString &path)
{
    m_path = path;
    // A repaint is enough: the size hint depends on m_size, which neither setter changes.
    update();
}

void PictureWidget::setTint(std::optional<QColor> tint)
{
    m_tint = tint;
    update();
}

QSize PictureWidget::sizeHint() const
{
    // Rounded up so that a fractional size is not cut off: 23.5 asks for 24.
    return {int(std::ceil(m_size.width())), int(std::ceil(m_size.height()))};
}

void PictureWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Centres the picture when the widget's size differs from m_size.
    const QRectF box((width() - m_size.width()) / 2, (height() - m_size.height()) / 2,
                     m_size.width(), m_size.height());
    KitAssets::paint(p, box, m_path, m_tint);
}

} // namespace zara
