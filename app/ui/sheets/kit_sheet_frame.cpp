/*
 * Wraps one content widget in padding and paints a white panel with rounded top corners behind it.
 * The layout and the height calculation use the same padding, so the two must change together. The
 * content must not be null, since every size is derived from it.
 */
#include "ui/sheets/kit_sheet_frame.h"

#include "ui/theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zara {

namespace {

QPainterPath topRoundedPath(const QRectF &r, double radius)
{
    QPainterPath path;
    // d is the corner's diameter, limited so that the two arcs neither overlap nor reach below the
    // bottom edge. A radius of 30 in a panel 300 wide and 20 high gives min(60, min(300, 40)) =
    // 40, so corners of 20.
    const double d = std::min(radius * 2, std::min(r.width(), r.height() * 2));
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + d / 2);
    // Qt counts angles anticlockwise, so the negative sweep runs clockwise from the left edge to
    // the top.
    path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    path.lineTo(r.right() - d / 2, r.top());
    path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

} // namespace

KitSheetFrame::KitSheetFrame(QWidget *content, double topRadius, QMargins padding, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
    , m_radius(topRadius)
    , m_padding(padding)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    layout->addWidget(content);
}

int KitSheetFrame::heightForWidth(int width) const
{
    const int inner = width - m_padding.left() - m_padding.right();
    int h = m_content->hasHeightForWidth() ? m_content->heightForWidth(inner) : -1;
    // Content whose height does not depend on its width reports -1 and is taken at its size hint.
    if (h < 0)
        h = m_content->sizeHint().height();
    return h + m_padding.top() + m_padding.bottom();
}

QSize KitSheetFrame::sizeHint() const
{
    const QSize inner = m_content->sizeHint();
    const int w = inner.width() + m_padding.left() + m_padding.right();
    // The height is measured at the width returned with it, so wrapped content fits the hint.
    return {w, heightForWidth(w)};
}

void KitSheetFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::of(AppColors::white));
    p.drawPath(topRoundedPath(QRectF(rect()), m_radius));
}

} // namespace zara
