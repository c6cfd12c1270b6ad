#pragma once

#include "ui/sizing/relative_unit.h"

#include <QWidget>

class QScrollArea;

namespace zara {
class UtilsButton;
}

namespace zara::customers {

// The backdrop of the customer pages: the chat background picture, scaled to cover the page and
// laid faintly over the brand colour so that the white title stays legible, under the page frame
// that fills it. It also holds the small building steps that the customer pages share.
class CustomerPage final : public QWidget
{
public:
    explicit CustomerPage(QWidget *parent = nullptr);

    // Puts the frame on the backdrop, filling it.
    void setFrame(QWidget *frame);

    // A body for a page frame's builder: a column without margins or spacing under context,
    // its resizes reported to watcher's event filter.
    static QWidget *makeBody(QWidget *context, QObject *watcher);
    // Fills owner with a frameless vertical scroll area on a clear viewport and answers it.
    static QScrollArea *fillWithScrollArea(QWidget *owner);

    // Lays a floating button over body (nothing when either is gone), moved down out of the way
    // of a list's last rows while away is set.
    static void placeFloatingButton(UtilsButton *button, QWidget *body, bool away,
                                    const RelativeUnit &sy);

    // Closes the route that shows screen (a page or a sheet), wherever it stands on its
    // navigator; nothing when screen is on none.
    static void closeRouteOf(QWidget *screen);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zara::customers
