/*
 * Builds a fixed-height title bar from a painted back square and a label that takes the remaining
 * width, and paints the bar's background itself. A left press on the square runs the callback
 * settled in the constructor: the caller's own, or a step back through the Navigator found from
 * the bar.
 */
#include "shared_screens/appbar_custom1.h"

#include "shared_screens/shared_screens_style.h"
#include "ui/navigation/navigator.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace zara {

namespace {

// A red rounded square with a white left chevron.
class BackSquare final : public QWidget
{
public:
    BackSquare(std::function<void()> onBack, QWidget *parent)
        : QWidget(parent)
        , m_onBack(std::move(onBack))
    {
        setObjectName(QStringLiteral("AppbarBack"));
        setFixedSize(shared_screens_style::backButtonSize, shared_screens_style::backButtonSize);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The square is filled without a pen, or an outline would be added to its edge; the
        // chevron sets its own pen afterwards.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(shared_screens_style::badgeRed));
        painter.drawRoundedRect(QRectF(rect()), shared_screens_style::backButtonRadius,
                                shared_screens_style::backButtonRadius);
        painter.setPen(QPen(QColor::fromRgba(shared_screens_style::white),
                            shared_screens_style::backChevronWidth, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        // The chevron runs from the upper right to the left tip and on to the lower right, around
        // the centre. With a centre at 20, 20, dx 4 and dy 8, the points are 24, 12, then 16, 20,
        // then 24, 28.
        const QPointF c = QRectF(rect()).center();
        const double dx = shared_screens_style::backChevronHalfWidth;
        const double dy = shared_screens_style::backChevronHalfHeight;
        QPainterPath chevron;
        chevron.moveTo(c.x() + dx, c.y() - dy);
        chevron.lineTo(c.x() - dx, c.y());
        chevron.lineTo(c.x() + dx, c.y() + dy);
        // The red brush is still set, so the area inside the open path is filled in the square's
        // own colour and the white stroke is what shows.
        painter.drawPath(chevron);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // Acts on the press, not on the release; other mouse buttons and an empty callback do
        // nothing.
        if (event->button() == Qt::LeftButton && m_onBack)
            m_onBack();
    }

private:
    std::function<void()> m_onBack;
};

} // namespace

AppbarCustom1::AppbarCustom1(const QString &title, QRgb titleColour, QRgb background,
                             std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
    , m_background(background)
{
    setObjectName(QStringLiteral("AppbarCustom1"));
    setFixedHeight(shared_screens_style::customBarHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(shared_screens_style::appBarSide, 0, shared_screens_style::appBarSide,
                            0);
    row->setSpacing(shared_screens_style::customBarGap);
    if (!onBack) {
        // By default one step back on the stack that holds the bar.
        onBack = [self = QPointer<AppbarCustom1>(this)] {
            // The pointer turns null when the bar is destroyed, so a callback that outlives the
            // bar does nothing.
            if (!self)
                return;
            if (Navigator *navigator = Navigator::of(self))
                navigator->maybePop();
        };
    }
    // The bar is the parent and deletes the square with itself. onBack is moved from here, so it
    // must not be used below.
    m_back = new BackSquare(std::move(onBack), this);
    row->addWidget(m_back);
    m_title = new PlainLabel(title, this);
    m_title->setFont(AppFonts::inter(shared_screens_style::customTitleSize));
    // name() gives the colour as #rrggbb, so an alpha value in titleColour has no effect on the
    // text.
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(titleColour).name()));
    row->addWidget(m_title, 1);
}

void AppbarCustom1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // As a QRectF the right and bottom are the true edges; those of the integer rect lie one pixel
    // further in.
    const QRectF box(rect());
    const double r = shared_screens_style::appBarRadius;
    QPainterPath path;
    path.moveTo(box.topLeft());
    path.lineTo(box.topRight());
    path.lineTo(box.right(), box.bottom() - r);
    // The box corner is the control point and the curve ends r along the next side. In a box of
    // 100 by 50 with r 10 the right side stops at y 40 and the curve ends at 90, 50.
    path.quadTo(box.bottomRight(), QPointF(box.right() - r, box.bottom()));
    path.lineTo(box.left() + r, box.bottom());
    path.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - r));
    path.closeSubpath();
    painter.fillPath(path, QColor::fromRgba(m_background));
}

} // namespace zara
