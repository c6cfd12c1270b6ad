#pragma once

#include "ui/navigation/route.h"
#include "ui/theme/app_colors.h"

#include <QColor>
#include <QPointer>
#include <functional>

namespace zara {

// A modal sheet: a barrier over the whole navigator that dims what lies below and blocks its
// input, with the sheet's content at the bottom, as wide as the navigator. The content takes
// its preferred height, limited by the room the options allow; it slides up on entry and down
// on exit. When dismissible, a click on the barrier and the Escape key ask the navigator to pop
// (maybePop); when draggable, a downward drag on the content (where no control takes the press)
// past half its height does too.
class ModalSheetRoute : public Route
{
    Q_OBJECT
public:
    struct Options
    {
        QColor barrierColor = AppColors::of(AppColors::barrier);
        bool dismissible = true; // barrier tap and Escape
        bool draggable = true;   // drag down to close
        // Whether Escape and other user pops may close it at all (the barrier included).
        bool canUserPop = true;
        // The most height the content may take, given the navigator's height; the whole height
        // when unset.
        std::function<int(int navigatorHeight)> maxHeight;
        // Space kept free under the content (an on-screen keyboard), given the navigator's height.
        std::function<int(int navigatorHeight)> bottomInset;
        // The content fills the room from the top instead of taking its preferred height.
        bool fill = false;
    };

    ModalSheetRoute(QWidget *content, Options options, RouteSettings settings = {});
    ~ModalSheetRoute() override;

    QWidget *content() const { return m_content; }
    const Options &options() const { return m_options; }

    bool opaque() const override { return false; }
    bool barrierDismissible() const override { return m_options.dismissible; }
    int transitionDurationMs() const override;
    int reverseTransitionDurationMs() const override;

protected:
    QWidget *createView(QWidget *navigator) override;
    void paintTransition(QPainter &painter, const QPixmap &view, const QRectF &area, double t,
                         TransitionPhase phase) const override;
    void didInstall() override;

private:
    class SheetView;

    QPointer<QWidget> m_content;
    Options m_options;
    QPointer<SheetView> m_sheetView;
};

} // namespace zara
