#pragma once

#include "ui/buttons/tap_feedback_widget.h"

#include <QColor>
#include <optional>

namespace zara {

// A glyph with padding around it and a round ink ripple (the show-password toggle and the clear
// button of the grey text field).
class RoundIconButton final : public TapFeedbackWidget
{
    Q_OBJECT
public:
    RoundIconButton(QString glyph, double glyphSize, double padding,
                    std::optional<QColor> tint = {}, QWidget *parent = nullptr);

    const QString &glyph() const { return m_glyph; }
    void setGlyph(const QString &glyph);

    QSize sizeHint() const override;

protected:
    QPainterPath feedbackShape() const override;
    void paintContent(QPainter &painter) override;

private:
    QString m_glyph;
    double m_glyphSize;
    double m_padding;
    std::optional<QColor> m_tint;
};

} // namespace zara
