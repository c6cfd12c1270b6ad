#pragma once

#include "ui/buttons/tap_feedback_widget.h"
#include "ui/sizing/relative_unit.h"

namespace zara {

// A full-width menu row: an icon (or a picture tinted black), then a one-line label cut with an
// ellipsis.
class IconLabelButton : public TapFeedbackWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString icon;
        QString image; // used when no icon is given
        QString label;
        std::function<void()> onTap;
    };

    IconLabelButton(RelativeUnit sy, RelativeUnit sx, Options options, QWidget *parent = nullptr);

    // The label as drawn at the current width (elided).
    QString shownLabel() const;
    QSize sizeHint() const override;

protected:
    void paintContent(QPainter &painter) override;

private:
    QFont labelFont() const;
    QRectF labelRect() const;

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    Options m_options;
};

} // namespace zara
