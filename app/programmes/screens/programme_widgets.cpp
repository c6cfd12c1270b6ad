/*
 * Supplies the gift screens with style sheet colours, plain labels, a clickable area and a cached
 * background picture. A click on the area runs through tap(), which code can also call directly,
 * so both take the same path.
 */
#include "programmes/screens/programme_widgets.h"

#include "programmes/screens/programmes_style.h"
#include "ui/assets/kit_assets.h"
#include "ui/text/plain_label.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace zara::programmes {

QString programmeCss(QRgb color)
{
    // fromRgba() keeps the alpha, which the QColor constructor for QRgb drops. 0xFFFF8A4B becomes
    // "#ff8a4b", while 0x66000000 keeps its alpha in front as "#66000000".
    const QColor c = QColor::fromRgba(color);
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

QLabel *programmeLabel(const QString &text, int size, QRgb color, bool bold)
{
    auto *label = new PlainLabel(text);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2; %3 background: transparent;")
                             .arg(programmeCss(color), cssPx(size),
                                  bold ? QStringLiteral("font-weight: bold;") : QString()));
    return label;
}

TapArea::TapArea(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
}

void TapArea::tap()
{
    if (m_onTap)
        m_onTap();
}

void TapArea::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the area before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void TapArea::paintEvent(QPaintEvent *)
{
    // Style sheets (a highlighted row) paint through the style.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// Call it from the widget's own paintEvent(), as the painter opens on the widget.
void paintProgrammeBackground(QWidget *widget)
{
    QPainter painter(widget);
    painter.fillRect(widget->rect(), QColor::fromRgba(ProgrammesStyle::background));
    // Decoded and scaled once per size, not at every paint.
    static QPixmap picture;
    // One cache serves all callers, so widgets of different sizes replace each other's picture.
    // The size starts out invalid, which makes the first paint load it.
    static QSize pictureSize;
    if (pictureSize != widget->size()) {
        picture =
            KitAssets::pixmap(QLatin1String(ProgrammesStyle::backgroundImage), widget->size());
        pictureSize = widget->size();
    }
    if (!picture.isNull())
        painter.drawPixmap(widget->rect(), picture);
}

} // namespace zara::programmes
