/*
 * Sizes and paints a filled button that shows busy dots, a child widget or a text label. The
 * constructor passes its options through setOnTap and setLoading, and later calls of setLoading
 * switch between the dots and the normal content. sizeHint and paintContent choose the content in
 * the same order, loading first, then child, then label, so a change to one has to be matched in
 * the other. Mouse handling and ripples come from TapFeedbackWidget, which calls feedbackShape,
 * paintContent and beforeTap.
 */
#include "ui/buttons/solid_button_widget.h"

#include "ui/buttons/buttons_style.h"
#include "ui/buttons/three_bounce.h"
#include "ui/motion/ui_clock.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace zara {

SolidButtonWidget::SolidButtonWidget(Options options, QWidget *parent)
    : TapFeedbackWidget(Feedback::Ripple, parent)
    , m_options(std::move(options))
    , m_child(m_options.child)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Reparenting makes the button the child's owner; m_child is a QPointer, so it reads as null
    // if the child is deleted elsewhere.
    if (m_child)
        m_child->setParent(this);
    setOnTap(m_options.onTap);
    setLoading(m_options.loading);
}

void SolidButtonWidget::setLoading(bool loading)
{
    m_options.loading = loading;
    if (m_child)
        m_child->setVisible(!loading);
    setAnimating(loading);
    // The size hint depends on the loading state, so the surrounding layout has to ask for it
    // again.
    updateGeometry();
    update();
}

QColor SolidButtonWidget::fillColor() const
{
    return m_options.color.value_or(AppColors::of(AppColors::danger));
}

QFont SolidButtonWidget::labelFont() const
{
    return AppFonts::inter(ButtonsStyle::solidLabelSize, ButtonsStyle::solidLabelWeight);
}

QSize SolidButtonWidget::sizeHint() const
{
    QSizeF content;
    if (m_options.loading)
        content = ThreeBounce::sizeFor(ButtonsStyle::solidDots);
    else if (m_child)
        content = m_child->sizeHint();
    else
        content = QSizeF(QFontMetricsF(labelFont()).horizontalAdvance(m_options.label),
                         QFontMetricsF(labelFont()).height());
    const QMarginsF &pad = m_options.padding;
    const double w = content.width() + pad.left() + pad.right();
    // A set height replaces both the content height and the vertical padding.
    const double h = m_options.height.value_or(content.height() + pad.top() + pad.bottom());
    return {int(std::ceil(w)), int(std::ceil(h))};
}

QRectF SolidButtonWidget::contentRect() const
{
    return QRectF(rect()).marginsRemoved(m_options.padding);
}

QPainterPath SolidButtonWidget::feedbackShape() const
{
    QPainterPath path;
    path.addRoundedRect(rect(), m_options.borderRadius, m_options.borderRadius);
    return path;
}

void SolidButtonWidget::resizeEvent(QResizeEvent *event)
{
    TapFeedbackWidget::resizeEvent(event);
    if (m_child) {
        const QRectF area = contentRect();
        // The child keeps its hinted size unless the padded area is smaller, and is then centred
        // by whole pixels.
        const QSize hint = m_child->sizeHint().boundedTo(area.size().toSize());
        m_child->setGeometry(QRect(QPoint(int(area.center().x() - hint.width() / 2.0),
                                          int(area.center().y() - hint.height() / 2.0)),
                                   hint));
    }
}

void SolidButtonWidget::paintContent(QPainter &p)
{
    p.fillPath(feedbackShape(), fillColor());
    if (m_options.loading) {
        ThreeBounce::paint(p, rect(), ButtonsStyle::solidDots, Qt::white,
                           UiClock::global().nowMs());
        return;
    }
    // The child paints itself on top of the fill, so the label is left out.
    if (m_child)
        return;
    p.setFont(labelFont());
    p.setPen(Qt::white);
    p.drawText(contentRect(), Qt::AlignCenter, m_options.label);
}

void SolidButtonWidget::beforeTap()
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

} // namespace zara
