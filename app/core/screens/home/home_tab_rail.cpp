/*
 * Draws the home shell's tab rail and reports clicks on it. A destination's position in the fixed
 * list is also its button's id, and the same number travels through selection, badges and the
 * signal. A click does not select by itself: the rail restores its old look, emits the index and
 * waits for setSelectedIndex(). The buttons paint themselves completely and keep a rendered icon
 * for the selected and the unselected look, which has to be dropped whenever its colour changes.
 */
#include "core/screens/home/home_tab_rail.h"

#include "core/screens/home/home_style.h"
#include "ui/assets/icon_font.h"

#include <QButtonGroup>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initHomeIcons()
{
    Q_INIT_RESOURCE(home_icons);
}

namespace zara {

namespace {

// The icon name "chat" becomes assets/icons/rail_chat.svg, which is the key for the icon font and,
// with ":/" in front, the resource path. If the file cannot be opened the drawing stays empty and
// only the font can supply the icon. Labels are decoded as UTF-8 for their Vietnamese letters.
HomeTabRail::Destination railDestination(const char *pageKey, const char *label, const char *icon)
{
    const QString asset = QStringLiteral("assets/icons/rail_%1.svg").arg(QLatin1String(icon));
    QFile file(QStringLiteral(":/") + asset);
    QString svg;
    if (file.open(QIODevice::ReadOnly))
        svg = QString::fromUtf8(file.readAll());
    return {QString::fromLatin1(pageKey), QString::fromUtf8(label), svg, asset};
}

// The icon font's icon of the destination; its own drawing where the font is missing.
QPixmap renderIcon(const HomeTabRail::Destination &destination, QRgb color, qreal scale)
{
    // The pixmap is sized in physical pixels: 24 at a scale of 1.5 gives 36.
    const int side = qRound(HomeStyle::iconSize * scale);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (!IconFont::paint(painter, QRectF(0, 0, side, side), destination.asset,
                         QColor::fromRgba(color))) {
        QString coloured = destination.iconSvg;
        // name() yields the form #rrggbb, so 0xFF0068FF is written as #0068ff and an alpha value
        // would be lost.
        coloured.replace(QStringLiteral("currentColor"), QColor::fromRgba(color).name());
        QSvgRenderer renderer(coloured.toUtf8());
        renderer.render(&painter);
    }
    painter.end();
    // Set only after drawing, so that the painter above works in physical pixels. From here on the
    // 36-pixel image counts as 24 logical pixels wide.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

// A destination of the rail: the icon on a pill-shaped indicator while selected, the label below.
class RailButton final : public QToolButton
{
public:
    RailButton(const HomeTabRail::Destination &destination, QWidget *parent)
        : QToolButton(parent)
        , m_destination(destination)
    {
        setCheckable(true);
        setText(destination.label);
        setAccessibleName(destination.label);
        setObjectName(destination.pageKey);
        setMinimumSize(HomeStyle::railMinimumWidth, HomeStyle::destinationHeight);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        // Reachable with the Tab key, while a mouse click does not move the keyboard focus here.
        setFocusPolicy(Qt::TabFocus);
    }

    // The colour the icon keeps while connected (chat tabs only), 0 for none.
    void setConnectedColor(QRgb color) { m_connectedColor = color; }
    void setConnected(bool connected)
    {
        if (m_connected == connected)
            return;
        m_connected = connected;
        // The cache does not remember which colour it was drawn in, so both icons must go when the
        // connection changes, or the old colour would stay on screen.
        m_icons[0] = m_icons[1] = QPixmap();
        update();
    }
    const QString &badge() const { return m_badge; }
    void setBadge(const QString &text)
    {
        if (m_badge == text)
            return;
        m_badge = text;
        // Also kept as a dynamic property, so the badge can be read without knowing this private
        // class.
        setProperty("badge", text);
        update();
    }

protected:
    // Replaces the tool button's own painting entirely, so nothing of the style's frame or hover
    // look appears. At a width of 80 the pill starts at x = (80 - 56) / 2 = 12 and covers rows 8
    // to 39.
    void paintEvent(QPaintEvent *) override
    {
        const QRgb color = isChecked() ? HomeStyle::selectedColor : HomeStyle::unselectedColor;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect pill((width() - HomeStyle::indicatorWidth) / 2, HomeStyle::indicatorTop,
                         HomeStyle::indicatorWidth, HomeStyle::indicatorHeight);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(HomeStyle::indicatorColor));
            painter.drawRoundedRect(pill, pill.height() * HomeStyle::roundEnds,
                                    pill.height() * HomeStyle::roundEnds);
        }
        QRgb iconColor = color;
        // On the chat tabs the icon shows the connection and not the selection: grey while
        // disconnected even if selected. The label still follows the selection.
        if (m_connectedColor != 0)
            iconColor = m_connected ? m_connectedColor : HomeStyle::unselectedColor;
        const QPixmap &icon = iconFor(isChecked(), iconColor);
        // QRect::center() rounds down, which the added 1 makes up for. With the pill at x 12 to 67
        // the centre is 39, so the icon starts at 39 - 12 + 1 = 28 and has 16 pixels free on both
        // sides.
        const QPoint iconAt(pill.center().x() - HomeStyle::iconSize / 2 + 1,
                            pill.center().y() - HomeStyle::iconSize / 2 + 1);
        painter.drawPixmap(iconAt, icon);
        QFont labelFont = font();
        labelFont.setPointSize(HomeStyle::labelPointSize);
        labelFont.setBold(isChecked());
        painter.setFont(labelFont);
        painter.setPen(QColor::fromRgba(color));
        // bottom() is the last row inside the pill, here 39, so the label starts at 43 and has the
        // remaining 72 - 39 - 4 = 29 rows.
        const QRect labelArea(0, pill.bottom() + HomeStyle::labelGap, width(),
                              height() - pill.bottom() - HomeStyle::labelGap);
        painter.drawText(labelArea, Qt::AlignHCenter | Qt::AlignTop, m_destination.label);
        if (!m_badge.isEmpty()) {
            QFont badgeFont = font();
            badgeFont.setPixelSize(HomeStyle::badgePixelSize);
            // A circle for one or two digits; "99+" widens it to a pill, its right edge kept.
            const int textWidth = QFontMetrics(badgeFont).horizontalAdvance(m_badge);
            // Text 10 wide needs 18 and gets the minimum of 20, a circle; text 26 wide gets 34.
            // With the icon at x = 28 the right edge is 60 in both cases, so the badge grows to
            // the left.
            const int width =
                qMax(HomeStyle::badgeSize, textWidth + 2 * HomeStyle::badgeTextPadding);
            const QRect badge(iconAt.x() + HomeStyle::iconSize + HomeStyle::badgeOverhang - width,
                              iconAt.y() - HomeStyle::badgeOverhang, width, HomeStyle::badgeSize);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(HomeStyle::badgeColor));
            painter.drawRoundedRect(badge, badge.height() * HomeStyle::roundEnds,
                                    badge.height() * HomeStyle::roundEnds);
            painter.setFont(badgeFont);
            painter.setPen(QColor::fromRgba(HomeStyle::badgeTextColor));
            painter.drawText(badge, Qt::AlignCenter, m_badge);
        }
    }

private:
    // Icons are drawn once per state and screen scale.
    const QPixmap &iconFor(bool checked, QRgb color)
    {
        // Slot 1 holds the selected look, slot 0 the other. The colour is not part of the key,
        // which works because for a given slot it changes only through setConnected(), and that
        // empties both. The connected colour must therefore be set before the first paint.
        QPixmap &cached = m_icons[checked ? 1 : 0];
        const qreal scale = devicePixelRatioF();
        // A window moved to a screen with another scale gets its icon drawn anew instead of
        // stretched.
        if (cached.isNull() || !qFuzzyCompare(cached.devicePixelRatio(), scale))
            cached = renderIcon(m_destination, color, scale);
        return cached;
    }

    HomeTabRail::Destination m_destination;
    QPixmap m_icons[2];
    QRgb m_connectedColor = 0;
    bool m_connected = false;
    QString m_badge;
};

} // namespace

const QList<HomeTabRail::Destination> &HomeTabRail::destinations()
{
    // Must run before the list is built, since building it reads the drawings from the resource.
    // The list itself is made once, on the first call.
    initHomeIcons();
    // The order is part of the contract: the constructor gives the first two entries their
    // connection colours by position, and callers address tabs by these indexes.
    static const QList<Destination> all = {
        railDestination("ChatSocial", "Bên ngoài", "chat"),
        railDestination("ChatInternal", "Nội bộ", "chat"),
        railDestination("Calling", "Danh bạ", "calling"),
        railDestination("Home", "Trang chủ", "home"),
        railDestination("Notifications", "Thông báo", "bell"),
        railDestination("Menu", "Menu", "menu"),
    };
    return all;
}

HomeTabRail::HomeTabRail(QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("HomeTabRail"));
    setMinimumWidth(HomeStyle::railMinimumWidth);
    // Without this the Window colour set in the palette below would not be painted.
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, QColor::fromRgba(HomeStyle::railBackground));
    setPalette(looks);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, HomeStyle::railPadding, 0, HomeStyle::railPadding);
    layout->setSpacing(HomeStyle::railSpacing);
    m_group->setExclusive(true);
    const auto &all = destinations();
    for (int i = 0; i < all.size(); ++i) {
        auto *button = new RailButton(all[i], this);
        if (i == 0)
            button->setConnectedColor(HomeStyle::socialConnectedColor);
        else if (i == 1)
            button->setConnectedColor(HomeStyle::internalConnectedColor);
        // The list index becomes the button's id, which is what idClicked reports and what the
        // lookups by index rely on.
        m_group->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    // Qt has already checked the clicked button at this point. With tab 0 selected, a click on tab
    // 3 checks 3, refreshLooks() puts the mark back on 0, and the signal carries 3; the look
    // changes once setSelectedIndex(3) is called. That call cannot loop back, as idClicked does
    // not fire for setChecked().
    connect(m_group, &QButtonGroup::idClicked, this, [this](int index) {
        // The choice becomes visible when the shell selects the tab.
        refreshLooks();
        Q_EMIT destinationSelected(index);
    });
    // Comes after the loop because it needs the buttons to exist.
    setSelectedIndex(0);
}

// An index outside the list is ignored and the previous selection stays. No signal is emitted.
void HomeTabRail::setSelectedIndex(int index)
{
    if (index < 0 || index >= destinations().size())
        return;
    m_selected = index;
    refreshLooks();
}

// Null for an index that has no button.
QAbstractButton *HomeTabRail::button(int index) const
{
    return m_group->button(index);
}

void HomeTabRail::setConnected(bool connected)
{
    m_connected = connected;
    // Told to every button, though only the two with a connected colour look different afterwards.
    // The cast holds because the group contains nothing but RailButtons.
    for (QAbstractButton *button : m_group->buttons())
        static_cast<RailButton *>(button)->setConnected(connected);
}

void HomeTabRail::setBadge(int index, const QString &text)
{
    // An unknown index finds no button and is ignored; badge() answers with an empty string then,
    // the same as for a tab without a badge.
    if (auto *button = static_cast<RailButton *>(m_group->button(index)))
        button->setBadge(text);
}

QString HomeTabRail::badge(int index) const
{
    if (auto *button = static_cast<RailButton *>(m_group->button(index)))
        return button->badge();
    return {};
}

// Checking one button is enough, because the exclusive group unchecks the other.
void HomeTabRail::refreshLooks()
{
    if (auto *selected = m_group->button(m_selected))
        selected->setChecked(true);
}

} // namespace zara
