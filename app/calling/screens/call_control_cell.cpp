#include "calling/screens/call_control_cell.h"

#include "calling/screens/calling_style.h"
#include "ui/buttons/my_icon_circle_button.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zara::calling {

QWidget *CallControlCell::make(const RelativeUnit &sy, Control control)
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
    auto *captionLabel = new QLabel(control.caption);
    captionLabel->setFont(AppFonts::inter(sy(CallingStyle::controlLabelFont)));
    captionLabel->setAlignment(Qt::AlignHCenter);
    stack->addWidget(captionLabel);
    return cell;
}

} // namespace zara::calling
