#pragma once

#include "ui/buttons/tap_feedback_widget.h"
#include "ui/sizing/relative_unit.h"

#include <QColor>
#include <optional>

namespace zara {

// A round shortcut tinted in one colour (brand orange unless given): the circle at 20 %, the
// glyph at full strength, an optional caption below. Disabled, the circle drops to 8 %, glyph
// and caption to 60 %, and taps are off.
class SameColorIconButton : public TapFeedbackWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString icon;
        QString image; // used when no icon is given
        QString label; // caption; none when empty
        std::optional<QColor> color;
        std::optional<QColor> labelColor;
        std::function<void()> onTap;
        bool disabled = false;
        double scale = 1.0;
        std::optional<double> iconSize;
        std::optional<double> labelSize;
    };

    SameColorIconButton(RelativeUnit sy, Options options, QWidget *parent = nullptr);

    void setDisabled(bool disabled);
    QColor circleColor() const;
    QColor glyphColor() const;
    QColor captionColor() const;

    QSize sizeHint() const override;

protected:
    bool acceptsTaps() const override;
    QPainterPath feedbackShape() const override;
    void paintContent(QPainter &painter) override;

private:
    QColor baseColor() const;
    double glyphSize() const;
    double circleDiameter() const;
    QFont captionFont() const;
    QRectF circleRect() const;

    RelativeUnit m_sy;
    Options m_options;
};

} // namespace zara
