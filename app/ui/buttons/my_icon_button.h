#pragma once

#include "ui/buttons/my_icon_button_type.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/sizing/relative_unit.h"

#include <QColor>
#include <QMarginsF>
#include <optional>

namespace zara {

// An icon or picture button (title-bar actions, search icon, composer icons). An icon sits in a
// circle, a picture in a rounded square, or either bare when plain; the fill is 0xFFC84425
// unless given. While loading only the busy dots show and taps are off.
class MyIconButton : public TapFeedbackWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString icon;  // a kit glyph; shown when given
        QString image; // a picture path; shown when no icon is given
        std::optional<QColor> color;
        std::optional<QColor> backgroundColor;
        MyIconButtonType type = MyIconButtonType::opacity;
        std::function<void()> onTap;
        QMarginsF margin;
        std::optional<QMarginsF> padding;
        std::optional<double> size;
        bool plain = false;
        bool loading = false;
        bool shadow = false;
    };

    MyIconButton(RelativeUnit sy, Options options, QWidget *parent = nullptr);

    const Options &options() const { return m_options; }
    void setLoading(bool loading);

    // The fill of the circle or square as drawn (transparent when there is none).
    QColor fillColor() const;
    // The tint of the glyph or picture as drawn (no value: the picture's own colours).
    std::optional<QColor> glyphColor() const;

    QSize sizeHint() const override;

protected:
    bool acceptsTaps() const override;
    void paintContent(QPainter &painter) override;

private:
    QSizeF glyphSize() const;
    QMarginsF paddingOrDefault() const;
    QRectF decoratedRect() const; // circle or square, in widget coordinates
    double shadowRoom() const;

    RelativeUnit m_sy;
    Options m_options;
};

} // namespace zara
