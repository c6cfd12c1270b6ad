/*
 * Draws a count bubble over the top-right corner of a child widget. The child fills the badge
 * through a layout, while the bubble stays outside it and is placed by hand on each resize. A new
 * count goes through setCount, which turns it into text, and that text decides both what the
 * bubble paints and whether it shows.
 */
#include "shared_screens/top_right_badge.h"

#include "shared_screens/shared_screens_style.h"
#include "ui/theme/app_fonts.h"

#include <QPainter>
#include <QVBoxLayout>

namespace zara {

namespace {

// The red circle with the count, raised above the child.
class BadgeBubble final : public QWidget
{
public:
    // The size is fixed here because no layout manages the bubble. Mouse events pass through it,
    // so a click on the covered corner still reaches the child below.
    BadgeBubble(QRgb colour, QWidget *parent)
        : QWidget(parent)
        , m_colour(colour)
    {
        setFixedSize(shared_screens_style::badgeSize, shared_screens_style::badgeSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Changing the text does not repaint by itself; setCount calls update() afterwards.
    QString text;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        painter.setPen(Qt::NoPen);
        // fromRgba keeps the alpha part of the colour, which the plain QColor(QRgb) constructor
        // would drop.
        painter.setBrush(QColor::fromRgba(m_colour));
        painter.drawEllipse(box);
        QFont font = AppFonts::inter(shared_screens_style::badgeFontSize,
                                     shared_screens_style::badgeFontWeight);
        // Scaled down to fit the circle.
        const double room = box.width() - shared_screens_style::badgeTextRoom;
        const double wide = QFontMetricsF(font).horizontalAdvance(text);
        // Shrinks the font in proportion: at size 10 with 12 pixels of room, a text 20 wide gets
        // 10 * 12 / 20 = 6. The result is cut to a whole number and kept at 1 or more, as
        // setPixelSize needs a positive size.
        if (wide > room)
            font.setPixelSize(qMax(1, int(shared_screens_style::badgeFontSize * room / wide)));
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(shared_screens_style::white));
        painter.drawText(box, Qt::AlignCenter, text);
    }

private:
    QRgb m_colour;
};

} // namespace

TopRightBadge::TopRightBadge(QWidget *child, int count, QRgb colour, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_bubble(new BadgeBubble(colour, this))
    , m_count(0)
{
    // Adding the child to the layout makes this widget its parent and stacks it above the bubble,
    // which was created earlier. The raise() in setCount, called last, puts the bubble back on
    // top.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    setCount(count);
}

void TopRightBadge::setCount(int count)
{
    m_count = count;
    // The header knows the bubble as a plain QWidget because its class is local to this file. The
    // cast holds since the constructor creates nothing else for m_bubble.
    auto *bubble = static_cast<BadgeBubble *>(m_bubble);
    bubble->text = bubbleText(count);
    // An explicit hide also keeps the bubble hidden when the badge itself is shown later.
    bubble->setVisible(!bubble->text.isEmpty());
    bubble->raise();
    bubble->update();
}

// 99 gives "99", 100 gives "99+", and 0 or -1 gives the empty text that makes setCount hide the
// bubble.
QString TopRightBadge::bubbleText(int count)
{
    if (count > 99)
        return QStringLiteral("99+");
    return count > 0 ? QString::number(count) : QString();
}

void TopRightBadge::resizeEvent(QResizeEvent *)
{
    // With a badge 40 wide and a bubble 16 wide, the bubble starts at x = 24 and ends flush with
    // the right edge.
    m_bubble->move(width() - m_bubble->width(), 0);
    m_bubble->raise();
}

} // namespace zara
