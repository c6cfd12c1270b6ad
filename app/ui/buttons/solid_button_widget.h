#pragma once

#include "ui/buttons/buttons_style.h"
#include "ui/buttons/tap_feedback_widget.h"

#include <QColor>
#include <QMarginsF>
#include <QPointer>
#include <optional>

namespace zara {

// The filled pill of the sign-in screens and the second confirmation sheet (plain logical
// pixels): red unless coloured, radius 24, a white label or any child, white busy dots while
// loading. Its tap is always active, also while loading: the focused control first loses the
// focus (closing an on-screen keyboard), then onTap runs.
class SolidButtonWidget : public TapFeedbackWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString label;
        QWidget *child = nullptr; // replaces the label; the button takes it
        std::function<void()> onTap;
        std::optional<double> height;
        std::optional<QColor> color;
        QMarginsF padding = QMarginsF(ButtonsStyle::solidPaddingX, ButtonsStyle::solidPaddingY,
                                      ButtonsStyle::solidPaddingX, ButtonsStyle::solidPaddingY);
        double borderRadius = ButtonsStyle::solidRadius;
        bool loading = false;
    };

    explicit SolidButtonWidget(Options options, QWidget *parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const { return m_options.loading; }
    QColor fillColor() const;

    QSize sizeHint() const override;

protected:
    bool acceptsTaps() const override { return true; }
    QPainterPath feedbackShape() const override;
    void paintContent(QPainter &painter) override;
    void beforeTap() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFont labelFont() const;
    QRectF contentRect() const;

    Options m_options;
    QPointer<QWidget> m_child;
};

} // namespace zara
