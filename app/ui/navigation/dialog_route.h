#pragma once

#include "ui/navigation/route.h"
#include "ui/theme/app_colors.h"

#include <QColor>
#include <QPointer>

namespace zara {

// A modal route: a barrier over the whole navigator that dims what lies below and blocks its
// input, with the dialog widget centred on it. When dismissible, a click on the barrier and the
// Escape key ask the navigator to pop (maybePop); otherwise both leave the dialog open. Enters
// with a 150 ms fade.
class DialogRoute : public Route
{
    Q_OBJECT
public:
    struct Options
    {
        bool dismissible = true;
        QColor barrierColor = AppColors::of(AppColors::barrier); // the standard dimming barrier
        // Space kept free between the dialog and the navigator's edges.
        int insetPadding = 0;
    };

    static constexpr int kDurationMs = 150;

    explicit DialogRoute(QWidget *dialog, Options options, RouteSettings settings = {});
    explicit DialogRoute(QWidget *dialog, RouteSettings settings = {});
    ~DialogRoute() override;

    QWidget *dialog() const { return m_dialog; }
    QColor barrierColor() const { return m_options.barrierColor; }

    bool opaque() const override { return false; }
    bool barrierDismissible() const override { return m_options.dismissible; }
    int transitionDurationMs() const override { return kDurationMs; }

protected:
    QWidget *createView(QWidget *navigator) override;
    void paintTransition(QPainter &painter, const QPixmap &view, const QRectF &area, double t,
                         TransitionPhase phase) const override;
    void didInstall() override;

private:
    class BarrierView;

    QPointer<QWidget> m_dialog;
    Options m_options;
};

} // namespace zara
