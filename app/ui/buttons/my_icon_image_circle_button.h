#pragma once

#include "ui/buttons/tap_feedback_widget.h"
#include "ui/sizing/relative_unit.h"

#include <QColor>
#include <optional>

namespace zara {

// A round picture button of the call screens: a circle of 72 vertical units (filled only when a
// background is given) with the picture at 32 x 32 in its own colours.
class MyIconImageCircleButton : public TapFeedbackWidget
{
    Q_OBJECT
public:
    MyIconImageCircleButton(RelativeUnit sy, std::function<void()> onTap, QString image,
                            std::optional<QColor> backgroundColor = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    QPainterPath feedbackShape() const override;
    void paintContent(QPainter &painter) override;

private:
    RelativeUnit m_sy;
    QString m_image;
    std::optional<QColor> m_backgroundColor;
};

} // namespace zara
