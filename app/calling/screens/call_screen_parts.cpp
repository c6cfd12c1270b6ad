#include "calling/screens/call_screen_parts.h"

#include "calling/screens/calling_style.h"
#include "ui/buttons/my_icon_circle_button.h"
#include "ui/call_buttons/incoming_button.h"
#include "ui/scaffold/my_animated_switcher.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zara::calling {

QWidget *CallScreenParts::control(const RelativeUnit &sy, Control control)
{
    auto *cell = new QWidget;
    auto *stack = new QVBoxLayout(cell);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(px(sy(CallingStyle::controlLabelGap)));
    MyIconCircleButton::Options options;
    options.icon = control.icon;
    options.onTap = std::move(control.onTap);
    options.size = CallingStyle::controlDiameter;
    options.backgroundColor = QColor::fromRgba(control.fill.value_or(
        control.on ? CallingStyle::controlHighlight : CallingStyle::controlFill));
    options.color =
        QColor::fromRgba(control.on ? CallingStyle::controlIconOn : CallingStyle::controlIcon);
    auto *button = new MyIconCircleButton(sy, options);
    button->setProperty("controlLabel", control.name);
    button->setProperty("highlighted", control.on);
    stack->addWidget(button, 0, Qt::AlignHCenter);
    auto *captionLabel = new PlainLabel(control.caption);
    captionLabel->setFont(AppFonts::inter(sy(CallingStyle::controlLabelFont)));
    captionLabel->setAlignment(Qt::AlignHCenter);
    stack->addWidget(captionLabel);
    return cell;
}

QString CallScreenParts::routeCaption(AudioRoute route)
{
    switch (route) {
    case AudioRoute::bluetooth:
        return QStringLiteral("Bluetooth");
    case AudioRoute::headphones:
        return QStringLiteral("Tai nghe");
    default:
        return QStringLiteral("Loa ngoài");
    }
}

QString CallScreenParts::routeIcon(AudioRoute route)
{
    switch (route) {
    case AudioRoute::bluetooth:
        return QString::fromLatin1(CallingStyle::bluetoothIcon);
    case AudioRoute::headphones:
        return QString::fromLatin1(CallingStyle::headphonesIcon);
    default:
        return QString::fromLatin1(CallingStyle::speakerIcon);
    }
}

QWidget *CallScreenParts::incomingArea(const RelativeUnit &sy, const RelativeUnit &sx,
                                       std::function<void()> onAnswer,
                                       std::function<void()> onDecline)
{
    auto *area = new QWidget;
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, px(sy(CallingStyle::incomingTop)), 0, 0);
    auto *slider = new IncomingButton(sy, sx, std::move(onAnswer), std::move(onDecline));
    slider->setProperty("controlLabel", QStringLiteral("incoming"));
    column->addWidget(slider, 0, Qt::AlignHCenter | Qt::AlignTop);
    column->addStretch(1);
    return area;
}

MyAnimatedSwitcher *CallScreenParts::fadeSwitcher()
{
    return new MyAnimatedSwitcher(
        nullptr, [](QPainter &p, const QPixmap &child, const QRectF &area, double t) {
            p.setOpacity(t);
            p.drawPixmap(area.topLeft(), child);
        });
}

QWidget *CallScreenParts::find(const MyAnimatedSwitcher *switcher, const QString &name)
{
    if (!switcher || !switcher->child())
        return nullptr;
    for (auto *w : switcher->child()->findChildren<QWidget *>()) {
        if (w->property("controlLabel").toString() == name)
            return w;
    }
    return nullptr;
}

QGridLayout *CallScreenParts::controlGrid(QWidget *area, const RelativeUnit &sy,
                                          const RelativeUnit &sx)
{
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(px(sx(CallingStyle::controlColumnGap)));
    grid->setVerticalSpacing(px(sy(CallingStyle::controlRowGap)));
    return grid;
}

QWidget *CallScreenParts::centred(QWidget *area)
{
    auto *outer = new QWidget;
    auto *centre = new QVBoxLayout(outer);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(area, 0, Qt::AlignHCenter | Qt::AlignTop);
    centre->addStretch(1);
    return outer;
}

} // namespace zara::calling
