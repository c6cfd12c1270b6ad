#pragma once

#include "ui/buttons/tap_feedback_widget.h"
#include "ui/sizing/relative_unit.h"

#include <QColor>
#include <QMarginsF>
#include <optional>

namespace zara {

// The labelled action button (reload, create, send, apply, logout ...): a rounded bar 40
// vertical units high with a label, or an icon when the label is empty. Filled red (brand
// orange for desktop callers) or, with a border colour, outlined. Taps are off while loading (the
// busy dots show instead of the label) or when not enabled; a disabled button keeps its fill
// and shows its label at 60 %.
class BoxButton : public TapFeedbackWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString label;
        QString icon; // a kit glyph, shown when label is empty
        bool loading = false;
        bool enabled = true;
        std::optional<bool> isDesktop;
        std::optional<QColor> borderColor;
        QMarginsF margin;
        std::optional<double> width;
    };

    BoxButton(std::function<void()> onTap, RelativeUnit sx, RelativeUnit sy);
    BoxButton(std::function<void()> onTap, RelativeUnit sx, RelativeUnit sy, Options options,
              QWidget *parent = nullptr);

    const Options &options() const { return m_options; }
    void setLoading(bool loading);
    void setButtonEnabled(bool enabled);
    void setLabel(const QString &label);

    // What the button shows now, for callers and tests that read it back.
    QColor fillColor() const;
    QColor contentColor() const;

    QSize sizeHint() const override;

protected:
    bool acceptsTaps() const override;
    QPainterPath feedbackShape() const override;
    void paintContent(QPainter &painter) override;

private:
    QRectF boxRect() const;
    QFont labelFont() const;
    void changed();

    RelativeUnit m_sx;
    RelativeUnit m_sy;
    Options m_options;
};

} // namespace zara
