/*
 * Paints a pulsing rounded background behind a single child widget. An endless animation writes
 * the current colour and asks for a repaint, and the paint handler draws that colour while the
 * flag is set. The flag and the animation are separate states: the constructor only stores the
 * flag, and showing the widget or calling setBlink brings the animation into line with it.
 */
#include "dashboard/screens/blinking_container.h"

#include "dashboard/screens/dashboard_style.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zara::dashboard {

namespace {
constexpr int kBlinkHalfMs = 600;
constexpr double kBlinkRadius = 8;
} // namespace

BlinkingContainer::BlinkingContainer(bool blink, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_blink(blink)
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("BlinkingContainer"));
    auto *layout = new QVBoxLayout(this);
    // The padding is applied with or without blinking, so the child doesn't move when the flag
    // changes.
    layout->setContentsMargins(dashboard_style::blinkPaddingX, dashboard_style::blinkPaddingY,
                               dashboard_style::blinkPaddingX, dashboard_style::blinkPaddingY);
    layout->addWidget(child);
    const QColor red = QColor::fromRgba(dashboard_style::badgeRed);
    // The same red with zero alpha, so that only the opacity changes during the fade;
    // Qt::transparent is a transparent black and would darken the colour on the way.
    QColor clear = red;
    clear.setAlpha(0);
    // One loop covers both halves, 2 * 600 = 1200 ms, with the clear colour at 600 ms. It starts
    // and ends on red, so the repeat has no jump.
    m_animation->setDuration(2 * kBlinkHalfMs);
    m_animation->setKeyValueAt(0, red);
    m_animation->setKeyValueAt(0.5, clear);
    m_animation->setKeyValueAt(1, red);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_colour = value.value<QColor>();
        update();
    });
}

void BlinkingContainer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setBlink(m_blink);
}

void BlinkingContainer::setBlink(bool blink)
{
    m_blink = blink;
    // The state checks make repeated calls harmless: a running pulse isn't restarted, which
    // matters because each show event calls this again.
    if (blink && m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
    if (!blink && m_animation->state() == QAbstractAnimation::Running) {
        m_animation->stop();
        m_colour = Qt::transparent;
        update();
    }
}

bool BlinkingContainer::isBlinking() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void BlinkingContainer::paintEvent(QPaintEvent *)
{
    if (!m_blink)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    painter.drawRoundedRect(QRectF(rect()), kBlinkRadius, kBlinkRadius);
}

} // namespace zara::dashboard
