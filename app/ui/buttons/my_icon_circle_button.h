#pragma once

#include "ui/buttons/tap_feedback_widget.h"
#include "ui/sizing/relative_unit.h"

#include <QColor>
#include <QMarginsF>
#include <optional>

namespace zara {

// The round control of the call screens (mute, audio output, hang-up) and the speech sheet:
// a circle (72 vertical units unless sized) filled black at 20 % unless given, with its icon at
// half the diameter. A decoration painter replaces the default circle.
class MyIconCircleButton : public TapFeedbackWidget
{
    Q_OBJECT
public:
    struct Options
    {
        bool whiteBorder = false;
        std::function<void()> onTap;
        QMarginsF margin;
        std::optional<QColor> backgroundColor;
        std::optional<QColor> color;
        QString icon;
        std::optional<double> size;
        std::function<void(QPainter &, const QRectF &)> decoration;
    };

    MyIconCircleButton(RelativeUnit sy, Options options, QWidget *parent = nullptr);

    double diameter() const;
    QSize sizeHint() const override;

protected:
    QPainterPath feedbackShape() const override;
    void paintContent(QPainter &painter) override;

private:
    QRectF circleRect() const;

    RelativeUnit m_sy;
    Options m_options;
};

} // namespace zara
