/*
 * Paints the backdrop and gives the customer pages shared static helpers for building a body,
 * placing the floating button and closing a route. The helpers keep no state; each works only on
 * the widgets passed to it.
 */
#include "customers/screens/customer_page.h"

#include "customers/screens/customers_style.h"
#include "ui/assets/kit_assets.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/theme/app_colors.h"

#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::customers {

CustomerPage::CustomerPage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void CustomerPage::setFrame(QWidget *frame)
{
    // The layout reparents frame to this page. A second call would stack another frame below the
    // first.
    layout()->addWidget(frame);
}

QWidget *CustomerPage::makeBody(QWidget *context, QObject *watcher)
{
    auto *body = new QWidget(context);
    body->installEventFilter(watcher);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

QScrollArea *CustomerPage::fillWithScrollArea(QWidget *owner)
{
    auto *area = new QScrollArea(owner);
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this the viewport would paint its own background over the owner's.
    area->viewport()->setAutoFillBackground(false);
    return area;
}

void CustomerPage::placeFloatingButton(UtilsButton *button, QWidget *body, bool away,
                                       const RelativeUnit &sy)
{
    if (!button || !body)
        return;
    button->setGeometry(body->rect());
    // The scaled part and the fixed pixels add up: if sy turns 100 into 80, the button moves down
    // 80 + 75 = 155 pixels.
    button->setOffsetY(away ? sy(customers_style::buttonAway) + customers_style::buttonAwayPx : 0);
    button->raise();
}

void CustomerPage::closeRouteOf(QWidget *screen)
{
    Navigator *navigator = screen ? Navigator::of(screen) : nullptr;
    if (!navigator)
        return;
    // The screen may be the route's view itself or sit deeper inside it, so both are tested. A
    // route without a view is skipped, and the loop ends at the first match.
    for (Route *route : navigator->routes()) {
        QWidget *view = route->view();
        if (view && (view == screen || view->isAncestorOf(screen))) {
            Navigator::closeRoute(route);
            return;
        }
    }
}

void CustomerPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Filled before the opacity is lowered, so the colour is solid and still covers the page when
    // the picture cannot be loaded.
    painter.fillRect(rect(), AppColors::of(customers_style::brand));
    painter.setOpacity(customers_style::pictureOpacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap picture(KitAssets::resolve(QString::fromLatin1(KitAssets::backgroundChat)));
    if (picture.isNull())
        return;
    // Cover: scale to fill both sides, centred, the overflow cut.
    const QSizeF scaled = QSizeF(picture.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    // A 100 x 200 picture on a 300 x 300 page scales to 300 x 600, giving x = 0 and y = (300 -
    // 600) / 2 = -150.
    const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2,
                        scaled.width(), scaled.height());
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

} // namespace zara::customers
