/*
 * Paints the SIP status badge in three looks: the bare indicator, the indicator with a hint text,
 * and an account card with alias, status line and corner box. Transport and registration states
 * are pushed in through setters, while account and call setting are pulled from the ports; rules()
 * joins them whenever sizing, painting or hit testing asks. Painting and hit testing share the
 * same rectangles, so a press dims the part drawn under it. A timer repaints the moving parts, and
 * a mouse release inside the widget ends in tapCorner() or tap().
 */
#include "calling/screens/sip_status_badge_view.h"

#include "calling/localization/calling_texts.h"
#include "calling/screens/calling_style.h"
#include "ui/buttons/three_bounce.h"
#include "ui/motion/ui_clock.h"
#include "ui/theme/app_fonts.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace zara::calling {

namespace {

// Draws the indicator around the centre of box; the box's size matters only to ThreeBounce, as the
// other shapes take theirs from scale. Pen and brush are left changed, so callers set their own
// before drawing on.
void sipBadgePaintIndicator(QPainter &p, const SipStatusRules &rules, const QRectF &box,
                            double scale, bool darkHeader)
{
    const QColor color = QColor::fromRgba(rules.indicatorColor(darkHeader));
    const QPointF c = box.center();
    p.setPen(Qt::NoPen);
    switch (rules.indicator()) {
    case SipStatusRules::Indicator::connecting:
        ThreeBounce::paint(p, box, scale * CallingStyle::badgeDots, color,
                           UiClock::global().nowMs());
        break;
    case SipStatusRules::Indicator::doNotDisturb: {
        // A circle with a bar: do not disturb.
        const double r = scale * CallingStyle::badgeIcon / 2 * 0.85;
        p.setBrush(color);
        p.drawEllipse(c, r, r);
        p.setBrush(QColor::fromRgba(CallingStyle::badgeMark));
        // The badgeBar factors are fractions of r: left and top are distances back from the
        // centre, width and height the full extent. The bar therefore keeps its proportions at
        // every scale.
        p.drawRoundedRect(QRectF(c.x() - r * CallingStyle::badgeBarLeft,
                                 c.y() - r * CallingStyle::badgeBarTop,
                                 r * CallingStyle::badgeBarWidth, r * CallingStyle::badgeBarHeight),
                          CallingStyle::badgeBarCorner, CallingStyle::badgeBarCorner);
        break;
    }
    case SipStatusRules::Indicator::forwarded: {
        // An arrow bent to the right: the call goes elsewhere.
        const double r = scale * CallingStyle::badgeIcon / 2;
        QPen pen(color, r * 0.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        // Coordinates are fractions of r around the centre, with y growing downwards. For r = 10
        // the line starts 7 left and 6 below, rises to the centre's height and runs to 6 right,
        // with a pen 2.5 wide.
        path.moveTo(c.x() - r * 0.7, c.y() + r * 0.6);
        path.lineTo(c.x() - r * 0.7, c.y());
        path.lineTo(c.x() + r * 0.6, c.y());
        p.drawPath(path);
        QPainterPath head;
        // The two strokes of the head meet at the end of the shaft, 0.6 r right of the centre;
        // moving one end means moving the other.
        head.moveTo(c.x() + r * 0.2, c.y() - r * 0.4);
        head.lineTo(c.x() + r * 0.6, c.y());
        head.lineTo(c.x() + r * 0.2, c.y() + r * 0.4);
        p.drawPath(head);
        break;
    }
    case SipStatusRules::Indicator::circle: {
        const double r = scale * CallingStyle::badgeCircle / 2;
        p.setBrush(color);
        p.drawEllipse(c, r, r);
        break;
    }
    }
}

} // namespace

// Shows the reconnecting toast before it asks for the registration, so a message raised by the
// request comes after it. Each port may be empty and is then skipped; without a language port the
// texts are those for vietnamese = false.
void sipWssRetry(const SipStatusPorts &ports)
{
    const bool vietnamese = ports.vietnamese && ports.vietnamese();
    if (ports.toast)
        ports.toast(CallingTexts::of(vietnamese).text(CallingText::reconnecting));
    if (ports.reRegister)
        ports.reRegister();
}

SipStatusBadgeView::SipStatusBadgeView(RelativeUnit sy, SipStatusLook look, bool showHandle,
                                       bool native, SipStatusPorts ports, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_look(look)
    , m_showHandle(showHandle)
    , m_native(native)
    , m_ports(std::move(ports))
{
    // The bouncing dots and the pulsing ring move.
    auto *animation = new QTimer(this);
    // At 50 ms the badge gets up to 20 frames a second. The tick repaints only for the connecting
    // indicator or a card in good state, so a still badge costs just the rules check. The timer is
    // a child of the widget and ends with it.
    animation->setInterval(50);
    connect(animation, &QTimer::timeout, this, [this] {
        const SipStatusRules r = rules();
        if (r.indicator() == SipStatusRules::Indicator::connecting ||
            (m_look == SipStatusLook::main && r.good()))
            update();
    });
    animation->start();
}

// Builds a new value on each call, so the ports are read afresh and nothing is cached. An empty
// port gives no account, no call setting or vietnamese = false. A change behind a port shows at
// the next paint, but needs refresh() to be sure of one and to update the size.
SipStatusRules SipStatusBadgeView::rules() const
{
    SipStatusRules r;
    r.account = m_ports.account ? m_ports.account() : std::nullopt;
    r.callSetting = m_ports.callSetting ? m_ports.callSetting() : std::nullopt;
    r.transport = m_transport;
    r.registration = m_registration;
    r.vietnamese = m_ports.vietnamese && m_ports.vietnamese();
    return r;
}

void SipStatusBadgeView::refresh()
{
    // The hint text and the presence of a usable account both affect sizeHint(), so a repaint
    // alone would leave the layout with the old size.
    updateGeometry();
    update();
}

void SipStatusBadgeView::setTransport(SipTransportState state)
{
    m_transport = state;
    refresh();
}

void SipStatusBadgeView::setRegistration(SipRegistrationState state)
{
    m_registration = state;
    refresh();
}

QSize SipStatusBadgeView::sizeHint() const
{
    switch (m_look) {
    case SipStatusLook::statusOnly:
        return QSize(px(s(CallingStyle::badgeIcon) * CallingStyle::badgeSpan),
                     px(s(CallingStyle::badgeIcon)));
    case SipStatusLook::hint: {
        // Must be the font that paintEvent() uses for the hint, or the text would not fit the
        // width asked for here.
        const QFontMetricsF metrics(
            AppFonts::inter(s(CallingStyle::badgeHintFont), CallingStyle::badgeHintWeight));
        // The taller of icon and text sets the row, and the handle adds to it: icon 16, text 18,
        // handle 4 and gap 8 ask for a height of 30.
        const double row = std::max(s(CallingStyle::badgeIcon), metrics.height());
        const double handle =
            handleShown() ? s(CallingStyle::handleHeight) + s(CallingStyle::handleGap) : 0;
        return QSize(px(s(CallingStyle::badgeIcon) * CallingStyle::badgeSpan +
                        s(CallingStyle::badgeHintGap) +
                        metrics.horizontalAdvance(rules().hintText())),
                     px(row + handle));
    }
    case SipStatusLook::main:
        // Without a usable account the card asks for no room, matching paintEvent(), which then
        // draws nothing.
        if (!rules().usableAccount())
            return QSize(0, 0);
        return QSize(px(s(CallingStyle::cardWidth)),
                     px(s(CallingStyle::cardMargin + CallingStyle::cardPadding +
                          CallingStyle::cardAliasHeight + CallingStyle::cardStatusGap +
                          CallingStyle::cardStatusHeight + CallingStyle::cardBottom)));
    }
    // Each look above returns by itself; a default QSize is invalid, which Qt layouts read as no
    // preference.
    return {};
}

void SipStatusBadgeView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const SipStatusRules r = rules();
    const double unit = s(1);
    if (m_look == SipStatusLook::statusOnly) {
        const double icon = s(CallingStyle::badgeIcon);
        // The box keeps to the right edge when the widget is wider than its hint. Only this look
        // asks for the indicator colour of a dark header.
        sipBadgePaintIndicator(p, r, QRectF(width() - icon * 2, 0, icon * 2, icon), unit, true);
        return;
    }
    if (m_look == SipStatusLook::hint) {
        double top = 0;
        if (handleShown()) {
            const QRectF bar((width() - s(CallingStyle::handleWidth)) / 2, 0,
                             s(CallingStyle::handleWidth), s(CallingStyle::handleHeight));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(CallingStyle::handleColor));
            p.drawRoundedRect(bar, s(CallingStyle::handleRadius), s(CallingStyle::handleRadius));
            top = s(CallingStyle::handleHeight) + s(CallingStyle::handleGap);
        }
        const QFont font =
            AppFonts::inter(s(CallingStyle::badgeHintFont), CallingStyle::badgeHintWeight);
        const QFontMetricsF metrics(font);
        const QString label = r.hintText();
        const double textWidth = metrics.horizontalAdvance(label);
        const double row = height() - top;
        const double icon = s(CallingStyle::badgeIcon);
        // The row is laid out from the right edge: with width 200, text 80, gap 6 and icon 16 the
        // indicator box starts at 200 - 80 - 6 - 32 = 82. Extra width ends up on the left.
        const double x = width() - textWidth - s(CallingStyle::badgeHintGap) - icon * 2;
        sipBadgePaintIndicator(p, r, QRectF(x, top + (row - icon) / 2, icon * 2, icon), unit,
                               false);
        p.setFont(font);
        p.setPen(QColor::fromRgba(CallingStyle::badgeText));
        p.drawText(QRectF(width() - textWidth, top, textWidth, row), Qt::AlignVCenter, label);
        return;
    }
    // The alias below is read through r.account, so the card must not be painted ahead of this
    // check.
    if (!r.usableAccount())
        return;
    // The card: alias, status line, indicator in the corner.
    const QRectF card =
        QRectF(rect()).adjusted(s(CallingStyle::cardMargin), s(CallingStyle::cardMargin),
                                -s(CallingStyle::cardMargin), -s(CallingStyle::cardBottom));
    p.setFont(AppFonts::inter(s(CallingStyle::cardAliasFont), CallingStyle::cardAliasWeight));
    p.setPen(QColor::fromRgba(CallingStyle::badgeText));
    const QRectF alias(
        card.left() + s(CallingStyle::cardPadding), card.top() + s(CallingStyle::cardPadding),
        card.width() - s(2 * CallingStyle::cardPadding) - s(CallingStyle::cardCorner),
        s(CallingStyle::cardAliasHeight));
    p.drawText(alias, Qt::AlignLeft | Qt::AlignVCenter, r.account->alias);
    // Do not disturb is tested first and wins over a good connection, so such an account shows
    // red, not green. What is neither good nor bad gets amber.
    QRgb statusColor = r.doNotDisturb() ? SipStatusRules::red
                       : r.good()       ? SipStatusRules::green
                       : r.bad()        ? SipStatusRules::red
                                        : SipStatusRules::amber;
    p.setFont(AppFonts::inter(s(CallingStyle::cardStatusFont)));
    p.setPen(QColor::fromRgba(statusColor));
    p.setOpacity(m_pressed == PressedPart::statusLine ? CallingStyle::badgePressedOpacity : 1.0);
    p.drawText(statusLineRect(r), Qt::AlignLeft | Qt::AlignVCenter, r.statusText());
    // Opacity belongs to the painter and would otherwise also dim the corner box.
    p.setOpacity(1.0);
    const QRectF corner = cornerRect();
    if (m_pressed != PressedPart::corner) {
        paintCorner(p, r, corner);
        return;
    }
    // The corner box dims as one picture, so that its overlapping parts do not add up.
    const double bleed = s(CallingStyle::cardCornerBleed);
    // The layer is larger than the corner by the bleed, leaving room for strokes that reach past
    // the box, such as the outer half of the pulse ring's pen.
    const QRectF layerArea = corner.adjusted(-bleed, -bleed, bleed, bleed);
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels to stay sharp: a corner of 20 with a bleed of 2 makes a 24 by 24
    // area, which at a ratio of 2 is an image of 48 by 48. Setting the ratio lets the painting go
    // on in widget units.
    QImage layer((layerArea.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is drawn. The translation moves the
        // layer's top left to the image origin, so paintCorner() can use the same widget
        // coordinates as in the direct case.
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.translate(-layerArea.topLeft());
        paintCorner(lp, r, corner);
    }
    p.setOpacity(CallingStyle::badgePressedOpacity);
    p.drawImage(layerArea.topLeft(), layer);
}

// The card's corner box: the indicator, and the pulse or the connecting mark over it.
void SipStatusBadgeView::paintCorner(QPainter &p, const SipStatusRules &r,
                                     const QRectF &corner) const
{
    // Connecting is left out here because it has its own marks further down, drawn in orange.
    if (r.indicator() != SipStatusRules::Indicator::connecting)
        sipBadgePaintIndicator(p, r, corner, s(1), false);
    if (!m_native && r.good() && !r.doNotDisturb()) {
        // One pulse a second: a green ring grows from the circle to the box and fades.
        const double t = double(UiClock::global().nowMs() % 1000) / 1000.0;
        // The radius runs from half the circle to half the corner box while the ring fades. With a
        // circle of 8 and a corner of 20, 250 ms into the second gives t = 0.25, a radius of 4 +
        // 0.25 * 12 / 2 = 5.5 and an alpha of 0.75.
        const double radius = s(CallingStyle::badgeCircle) / 2 +
                              t * (s(CallingStyle::cardCorner) - s(CallingStyle::badgeCircle)) / 2;
        QColor ring = QColor::fromRgba(SipStatusRules::green);
        ring.setAlphaF(1.0 - t);
        p.setPen(QPen(ring, s(CallingStyle::cardPulseWidth)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(corner.center(), radius, radius);
    }
    if (m_native && r.indicator() == SipStatusRules::Indicator::connecting) {
        // The native card marks connecting with an orange circle.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(SipStatusRules::orange));
        p.drawEllipse(corner.center(), s(CallingStyle::badgeCircle) / 2,
                      s(CallingStyle::badgeCircle) / 2);
    } else if (r.indicator() == SipStatusRules::Indicator::connecting)
        ThreeBounce::paint(p, corner, s(CallingStyle::badgeDots),
                           QColor::fromRgba(SipStatusRules::orange), UiClock::global().nowMs());
}

// Serves as both the drawing area and the press target. Its width is that of the text, capped at
// the room left beside the corner box: with room for 100, a text of 60 gives 60 and one of 140
// gives 100. A press to the right of a short text thus misses the line.
QRectF SipStatusBadgeView::statusLineRect(const SipStatusRules &rules) const
{
    const double left = s(CallingStyle::cardMargin) + s(CallingStyle::cardPadding);
    const double room = width() - 2 * s(CallingStyle::cardMargin) -
                        s(2 * CallingStyle::cardPadding) - s(CallingStyle::cardCorner);
    const double textWidth = QFontMetricsF(AppFonts::inter(s(CallingStyle::cardStatusFont)))
                                 .horizontalAdvance(rules.statusText());
    return QRectF(left,
                  s(CallingStyle::cardMargin) + s(CallingStyle::cardPadding) +
                      s(CallingStyle::cardAliasHeight) + s(CallingStyle::cardStatusGap),
                  std::min(textWidth, room), s(CallingStyle::cardStatusHeight));
}

// A square set in from the top right by the card margin; paintEvent() and partAt() both use it, so
// the picture and its press area stay together.
QRectF SipStatusBadgeView::cornerRect() const
{
    return QRectF(width() - s(CallingStyle::cardMargin) - s(CallingStyle::cardCorner),
                  s(CallingStyle::cardMargin), s(CallingStyle::cardCorner),
                  s(CallingStyle::cardCorner));
}

// Only the card has separate parts. The other looks give none, and their releases therefore go to
// tap().
SipStatusBadgeView::PressedPart SipStatusBadgeView::partAt(QPointF at) const
{
    if (m_look != SipStatusLook::main)
        return PressedPart::none;
    if (cornerRect().contains(at))
        return PressedPart::corner;
    const SipStatusRules r = rules();
    if (r.usableAccount() && statusLineRect(r).contains(at))
        return PressedPart::statusLine;
    return PressedPart::none;
}

void SipStatusBadgeView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = partAt(event->position());
    update();
    // Accepting the press keeps it from passing on to the parent widget, and the matching release
    // then comes here.
    event->accept();
}

void SipStatusBadgeView::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared before the bounds check, so the dimming also ends when the pointer is released
    // outside, which counts as no tap.
    m_pressed = PressedPart::none;
    update();
    if (!rect().contains(event->position().toPoint()))
        return;
    // The place of the release decides, not that of the press: pressing the status line and
    // letting go over the corner runs tapCorner(). Everything else inside the widget runs tap().
    if (partAt(event->position()) == PressedPart::corner) {
        tapCorner();
        return;
    }
    tap();
}

} // namespace zara::calling
