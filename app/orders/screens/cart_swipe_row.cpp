/*
 * Holds a card in a Swipable that overhangs the row on both sides, and paints a background with
 * two icons while the card is away from its rest position. A new row width or a layout change in
 * the card leads to place(), which fits card, row and swipe to each other.
 */
#include "orders/screens/cart_swipe_row.h"

#include "orders/screens/my_cart_info_card.h"
#include "orders/screens/orders_style.h"
#include "ui/assets/kit_assets.h"
#include "ui/swipe/swipable.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace zara::orders {

namespace {
constexpr const char *kSwipeTrashIcon = "assets/icons/trash";
} // namespace

CartSwipeRow::CartSwipeRow(MyCartInfoCard *card, std::function<void()> onDismissed,
                           std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_card(card)
{
    setObjectName(QStringLiteral("cartSwipeRow"));
    Swipable::Params params;
    params.maxOffset = kTravel;
    params.alignCenterHorizontal = true;
    params.onSwiped = [onDismissed](QPointF) { onDismissed(); };
    params.onSwipeLeft = [onDismissed](QPointF) { onDismissed(); };
    params.onSwipeEnd = [this, onTap = std::move(onTap)](QPointF reached) {
        // Positions are doubles, so ending less than 1 from rest counts as not moved.
        if (onTap && m_swipe && std::abs(reached.x() - m_swipe->rest()) < 1)
            onTap();
    };
    m_swipe = new Swipable(card, params, this);
    card->installEventFilter(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CartSwipeRow::sizeHint() const
{
    return {width(), m_card->sizeHint().height()};
}

void CartSwipeRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool CartSwipeRow::eventFilter(QObject *watched, QEvent *event)
{
    // Placing waits for the event loop, because it resizes the card that is just about to handle
    // this event.
    if (watched == m_card && event->type() == QEvent::LayoutRequest)
        QTimer::singleShot(0, this, [this] { place(); });
    return QWidget::eventFilter(watched, event);
}

void CartSwipeRow::paintEvent(QPaintEvent *)
{
    if (!m_swipe || std::abs(m_swipe->offset() - m_swipe->rest()) < 1)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(OrderCardsStyle::swipeBackground));
    const int side = height() > 0 ? std::min(height(), 28) : 28;
    const int y = (height() - side) / 2;
    KitAssets::paint(painter, QRectF(16, y, side, side), QString::fromLatin1(kSwipeTrashIcon),
                     QColor(Qt::white));
    KitAssets::paint(painter, QRectF(width() - 16 - side, y, side, side),
                     QString::fromLatin1(kSwipeTrashIcon), QColor(Qt::white));
}

void CartSwipeRow::place()
{
    m_card->setRowWidth(width());
    const int height = m_card->sizeHint().height();
    // setFixedHeight() can come back here through resizeEvent(); the comparison ends that round.
    if (this->height() != height) {
        setFixedHeight(height);
        updateGeometry();
    }
    // A row 400 wide gets a swipe 760 wide starting at -180, so 180 overhang on each side.
    m_swipe->setGeometry(-int(kTravel / 2), 0, width() + int(kTravel), height);
    update();
}

} // namespace zara::orders
