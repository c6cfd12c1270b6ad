#pragma once

#include "ui/buttons/tap_feedback_widget.h"
#include "ui/sizing/relative_unit.h"

#include <QColor>

namespace zara {

// The dark variant of the round shortcut (the social conversation's action row): a white circle
// with the picture tinted slate; taps always active.
class SameColorIconButtonSecond : public TapFeedbackWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString image;
        std::function<void()> onTap;
        double scale = 1.0;
    };

    SameColorIconButtonSecond(RelativeUnit sy, Options options, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool acceptsTaps() const override { return true; }
    QPainterPath feedbackShape() const override;
    void paintContent(QPainter &painter) override;

private:
    double diameter() const;

    RelativeUnit m_sy;
    Options m_options;
};

} // namespace zara
