/*
 * Lays out the home bar as a row of stretch, optional SIP badge and bell, and paints the white box
 * behind them. The stretch comes first and pushes the rest to the right. A new account replaces
 * the SIP badge as a whole, while the unread count is passed on to the TopRightBadge that wraps
 * the bell.
 */
#include "shared_screens/appbar_main1.h"

#include "shared_screens/shared_screens_style.h"
#include "shared_screens/top_right_badge.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zara {

namespace {

// The bell icon, black at 40 % opacity; a press anywhere on it reports a tap.
class BellIcon final : public QWidget
{
public:
    explicit BellIcon(std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("NotificationBell"));
        // The padding counts once for each side: a bell of 24 with a padding of 8 gives a widget
        // of 40 by 40, and the padding takes presses too.
        const int side = shared_screens_style::bellSize + 2 * shared_screens_style::bellPadding;
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(shared_screens_style::bellOpacity);
        // The picture keeps inside the padding, and the shapes below are placed by fractions of
        // this box, so they scale with bellSize.
        const QRectF box = QRectF(rect()).adjusted(
            shared_screens_style::bellPadding, shared_screens_style::bellPadding,
            -shared_screens_style::bellPadding, -shared_screens_style::bellPadding);
        const double w = box.width();
        const double h = box.height();
        QPainterPath bell;
        // In a box of 24 by 24 the body starts at 4.8, 17.28 and its left side rises to 6, 10.08;
        // the right side mirrors it.
        bell.moveTo(box.left() + w * 0.2, box.top() + h * 0.72);
        bell.lineTo(box.left() + w * 0.25, box.top() + h * 0.42);
        // One cubic curve forms the dome. Its control points lie at 0.2 of the height, but the
        // curve only comes near them and peaks at about 0.255.
        bell.cubicTo(box.left() + w * 0.27, box.top() + h * 0.2, box.left() + w * 0.73,
                     box.top() + h * 0.2, box.left() + w * 0.75, box.top() + h * 0.42);
        bell.lineTo(box.left() + w * 0.8, box.top() + h * 0.72);
        bell.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(shared_screens_style::black));
        painter.drawPath(bell);
        // The foot spans 0.12 to 0.88 of the width, wider than the body, and starts at 0.7, just
        // above the body's lower edge at 0.72, so no gap opens between them.
        painter.drawRoundedRect(
            QRectF(box.left() + w * 0.12, box.top() + h * 0.7, w * 0.76, h * 0.08),
            shared_screens_style::bellFootRadius, shared_screens_style::bellFootRadius);
        // The clapper's top lies at 0.76, inside the foot that ends at 0.78, so the two join.
        painter.drawEllipse(QPointF(box.center().x(), box.top() + h * 0.84), w * 0.08, w * 0.08);
        painter.drawEllipse(QPointF(box.center().x(), box.top() + h * 0.16), w * 0.05, w * 0.05);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

QWidget *makeSipStatusBadge(const SipAccount &account, QWidget *parent)
{
    auto *badge = new PlainLabel(account.alias, parent);
    // The object name is where the SIP path is told apart; the text and colours do not depend on
    // it.
    badge->setObjectName(account.isWss() ? QStringLiteral("SipStatusWss")
                                         : QStringLiteral("SipStatusTLS"));
    badge->setFont(AppFonts::inter(shared_screens_style::sipBadgeFontSize,
                                   shared_screens_style::sipBadgeWeight));
    badge->setFixedHeight(shared_screens_style::sipBadgeHeight);
    badge->setContentsMargins(shared_screens_style::sipBadgePadding, 0,
                              shared_screens_style::sipBadgePadding, 0);
    // The two-value arg fills %1 and %2 in one step, and the second call fills %3. Half the height
    // as the radius rounds the ends fully: a height of 24 gives 12px.
    badge->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; }")
            .arg(QColor::fromRgba(shared_screens_style::sipBadgeFill).name(),
                 QColor::fromRgba(shared_screens_style::sipBadgeText).name())
            .arg(shared_screens_style::sipBadgeHeight / 2));
    return badge;
}

AppbarMain1::AppbarMain1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AppbarMain1"));
    setFixedHeight(shared_screens_style::appBarHeight);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(shared_screens_style::appBarSide, 0, shared_screens_style::appBarSide,
                              0);
    m_row->setSpacing(shared_screens_style::appBarGap);
    m_row->addStretch(1);
    m_bellBadge = new TopRightBadge(new BellIcon([this] {
                                        // Read at the moment of the tap, so the callback can be
                                        // set after construction; until then a tap does nothing.
                                        if (m_onBellTapped)
                                            m_onBellTapped();
                                    }),
                                    0, shared_screens_style::badgeRed, this);
    m_row->addWidget(m_bellBadge);
}

QWidget *AppbarMain1::bell() const
{
    return m_bellBadge->child();
}

void AppbarMain1::setSipAccount(const SipAccount &account)
{
    // Deleting null is harmless on the first call. Deleting a widget also takes it out of its
    // layout, which leaves the stretch and the bell in the row.
    delete m_sipBadge;
    // Cleared before the early return, or sipBadge() would hand out a dangling pointer after an
    // empty account.
    m_sipBadge = nullptr;
    if (!account.isNotEmpty())
        return;
    m_sipBadge = makeSipStatusBadge(account, this);
    // Index 1 lies between the stretch at 0 and the bell; this holds because the former badge has
    // already left the row.
    m_row->insertWidget(1, m_sipBadge);
}

void AppbarMain1::setUnreadCount(int count)
{
    m_bellBadge->setCount(count);
}

void AppbarMain1::setOnBellTapped(std::function<void()> onBellTapped)
{
    // Replaces the earlier callback; an empty function turns taps off.
    m_onBellTapped = std::move(onBellTapped);
}

void AppbarMain1::paintEvent(QPaintEvent *)
{
    // White with the bottom corners rounded, the top corners square.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const double r = shared_screens_style::appBarRadius;
    QPainterPath path;
    path.moveTo(box.topLeft());
    path.lineTo(box.topRight());
    path.lineTo(box.right(), box.bottom() - r);
    // Each lower corner is a quadratic curve with the box corner as control point. In a box of 360
    // by 60 with r 16 the right side ends at y 44 and the bottom edge starts at x 344.
    path.quadTo(box.bottomRight(), QPointF(box.right() - r, box.bottom()));
    path.lineTo(box.left() + r, box.bottom());
    path.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - r));
    path.closeSubpath();
    painter.fillPath(path, QColor::fromRgba(shared_screens_style::white));
}

} // namespace zara
