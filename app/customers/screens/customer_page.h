#pragma once

#include <QWidget>

namespace zara::customers {

// The backdrop of the customer pages: the chat background picture, scaled to cover the page and
// laid faintly over the brand colour so that the white title stays legible, under the page frame
// that fills it.
class CustomerPage final : public QWidget
{
public:
    explicit CustomerPage(QWidget *parent = nullptr);

    // Puts the frame on the backdrop, filling it.
    void setFrame(QWidget *frame);

    // Closes the route that shows screen (a page or a sheet), wherever it stands on its
    // navigator; nothing when screen is on none.
    static void closeRouteOf(QWidget *screen);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zara::customers
