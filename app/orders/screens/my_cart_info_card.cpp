/*
 * Draws one cart line as a card and reports what the user does to its quantity, note and tick
 * through the callbacks. m_cart stays as the holder gave it; the current values live in
 * m_quantity, m_tick and the note field, and reported joins quantity and note into a copy. Typing
 * a number or a note sends onUpdate alone, while stepping or leaving a field goes through commit,
 * which may also send onChange. After a change of quantity or tick, rebuild must run to show the
 * new price and box.
 */
#include "orders/screens/my_cart_info_card.h"

#include "orders/localization/order_texts.h"
#include "orders/screens/currency_text.h"
#include "orders/screens/order_widgets.h"
#include "orders/screens/orders_style.h"
#include "ui/images/my_network_image.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::orders {

namespace {

using C = OrderCardsStyle;

// A note field that grows with its text.
void fitNoteHeight(QPlainTextEdit *note)
{
    // A plain text document gives its height in lines, not pixels. The minimum of 1 keeps an empty
    // note open for typing; 3 lines with a spacing of 16 give 3 * 16 + 12 = 60.
    const int lines = std::max(1, int(note->document()->size().height()));
    const int height = lines * note->fontMetrics().lineSpacing() + 12;
    note->setFixedHeight(height);
}

} // namespace

MyCartInfoCard::MyCartInfoCard(Cart cart, std::optional<bool> picked, Callbacks callbacks,
                               bool vietnamese, RelativeUnit sx, RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_cart(std::move(cart))
    , m_picked(picked)
    , m_callbacks(std::move(callbacks))
    , m_vietnamese(vietnamese)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_tick(picked.value_or(false))
    , m_quantity(m_cart.quantity)
{
    setObjectName(QStringLiteral("MyCartInfoCard"));
    const OrderTexts &texts = OrderTexts::of(m_vietnamese);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(px(m_sx(C::cardPadding)), px(m_sy(C::cardPadding)),
                               px(m_sx(C::cardPadding)), px(m_sy(C::cardPadding)));
    column->setSpacing(px(m_sy(C::sectionGap)));
    auto *top = new QHBoxLayout;
    top->setSpacing(px(m_sx(C::imageGap)));
    MyNetworkImage::Options picture;
    picture.name = m_cart.productName;
    picture.backgroundColor = QColor::fromRgba(C::sageTint);
    picture.height = C::imageSide;
    picture.width = C::imageSide;
    picture.radius = C::imageRadius;
    auto *image = new MyNetworkImage(m_sy, picture);
    image->setFixedSize(px(m_sy(C::imageSide)), px(m_sy(C::imageSide)));
    top->addWidget(image, 0, Qt::AlignTop);

    auto *block = new QWidget;
    block->setFixedHeight(px(m_sy(C::blockHeight)));
    auto *blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(0, 0, 0, 0);
    blockColumn->setSpacing(px(m_sy(C::lineGap)));
    auto *name = orderLabel(m_cart.productName, m_sy(C::textFont), AppColors::black, true);
    name->setObjectName(QStringLiteral("productName"));
    name->setWordWrap(true);
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * C::nameLines + C::nameRoom);
    m_price = orderLabel(QString(), m_sy(C::textFont), C::accent, true);
    m_price->setObjectName(QStringLiteral("linePrice"));
    m_stepper = new QuantityStepper(m_sx, m_sy);
    m_stepper->setBounds(quantityLowerBound(m_cart.minProductQuantity, m_cart.maxProductQuantity),
                         m_cart.maxProductQuantity);
    m_stepper->setValue(m_cart.quantity);
    blockColumn->addWidget(name);
    blockColumn->addWidget(m_price);
    blockColumn->addStretch(1);
    blockColumn->addWidget(m_stepper);
    top->addWidget(block, 1);
    if (usesTicks()) {
        m_tickBox = new QCheckBox;
        m_tickBox->setObjectName(QStringLiteral("tick"));
        m_tickBox->setChecked(m_tick);
        // setChecked does not emit clicked, so setting the box here and in rebuild cannot call
        // this handler again.
        connect(m_tickBox, &QCheckBox::clicked, this, [this](bool checked) {
            // The box shows the card's tick, never its own: a refused tick springs back.
            m_tickBox->setChecked(m_tick);
            pick(checked);
        });
        top->addWidget(m_tickBox, 0, Qt::AlignVCenter);
    }
    column->addLayout(top);

    m_note = new QPlainTextEdit(m_cart.note);
    m_note->setObjectName(QStringLiteral("noteField"));
    m_note->setPlaceholderText(texts.text(OrderText::inputNote));
    m_note->setFrameShape(QFrame::NoFrame);
    m_note->setFont(AppFonts::inter(m_sy(C::smallFont)));
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_note->installEventFilter(this);
    column->addWidget(m_note);
    fitNoteHeight(m_note);

    // An empty quantity leaves m_quantity alone, so the price stays at the last number and nothing
    // is reported. A number goes out through onUpdate at once, but onChange waits until the field
    // is left.
    connect(m_stepper, &QuantityStepper::typed, this, [this](std::optional<int> value) {
        if (!value) {
            rebuild();
            return;
        }
        m_quantity = *value;
        rebuild();
        if (m_callbacks.onUpdate)
            m_callbacks.onUpdate(reported(m_quantity));
    });
    connect(m_stepper, &QuantityStepper::stepped, this, [this](int value) {
        m_quantity = value;
        commit(value);
        rebuild();
    });
    connect(m_stepper, &QuantityStepper::focusChanged, this, [this](bool) { focusLeft(); });
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        fitNoteHeight(m_note);
        if (m_callbacks.onUpdate)
            m_callbacks.onUpdate(reported(m_quantity));
    });
    rebuild();

    // The holder learns every card's starting tick after the first frame.
    if (m_picked && m_callbacks.onPick) {
        QPointer<MyCartInfoCard> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && !self->m_stepper->isEmpty())
                self->m_callbacks.onPick(self->reported(*self->m_stepper->value()), self->m_tick);
        });
    }
}

bool MyCartInfoCard::usesTicks() const
{
    return bool(m_callbacks.onPick) || m_picked.has_value();
}

Cart MyCartInfoCard::reported(int q) const
{
    Cart line = m_cart;
    line.quantity = q;
    line.note = m_note->toPlainText();
    return line;
}

// An unticked card keeps its changes from onChange: stepping it from 2 to 3 sends onUpdate alone.
// A card without ticks sends both.
void MyCartInfoCard::commit(int q)
{
    const Cart line = reported(q);
    if ((m_tick || !usesTicks()) && m_callbacks.onChange)
        m_callbacks.onChange(line);
    if (m_callbacks.onUpdate)
        m_callbacks.onUpdate(line);
}

// Runs when focus moves in the stepper or leaves the note. Going from the note into the quantity
// field commits nothing yet. An empty field falls back to the cart's quantity: with 4 in m_cart,
// clearing and leaving it puts 4 back and reports 4.
void MyCartInfoCard::focusLeft()
{
    if (m_stepper->field()->hasFocus())
        return;
    if (m_stepper->isEmpty())
        m_stepper->setValue(m_cart.quantity);
    m_quantity = m_stepper->value().value_or(m_cart.quantity);
    rebuild();
    commit(m_quantity);
}

// No value means turn the tick over, as a tap on the card does; the box passes the state it wants.
// An empty quantity is refused before m_tick changes, which also guarantees that the stepper has a
// value to read below.
void MyCartInfoCard::pick(std::optional<bool> value)
{
    if (m_stepper->isEmpty()) {
        MyToast::show(OrderTexts::of(m_vietnamese).text(OrderText::fillQuantity),
                      MyToastType::fail);
        return;
    }
    m_tick = value.value_or(!m_tick);
    rebuild();
    if (m_callbacks.onPick)
        m_callbacks.onPick(reported(*m_stepper->value()), m_tick);
}

// m_quantity and the note are kept, so the price is worked out again from the new cart's figures
// for the quantity already chosen.
void MyCartInfoCard::setCart(const Cart &cart)
{
    m_cart = cart;
    m_stepper->setBounds(quantityLowerBound(m_cart.minProductQuantity, m_cart.maxProductQuantity),
                         m_cart.maxProductQuantity);
    rebuild();
}

void MyCartInfoCard::setPicked(std::optional<bool> picked)
{
    const std::optional<bool> old = m_picked;
    m_picked = picked;
    // When the holder hands back the tick that onPick just reported, there is nothing to do;
    // answering it could start a loop.
    if (!picked || picked == old || *picked == m_tick)
        return;
    QPointer<MyCartInfoCard> self(this);
    const bool wanted = *picked;
    // Put off to the event loop, so that onPick does not call into the holder while it is still
    // inside setPicked.
    QTimer::singleShot(0, this, [self, wanted] {
        if (!self)
            return;
        // Without a quantity there is no line to report: the tick waits for one.
        if (self->m_stepper->isEmpty())
            return;
        self->m_tick = wanted;
        self->rebuild();
        if (self->m_callbacks.onPick)
            self->m_callbacks.onPick(self->reported(*self->m_stepper->value()), self->m_tick);
    });
}

// Changes only what is shown and calls none of the card's callbacks itself, so each caller reports
// on its own.
void MyCartInfoCard::rebuild()
{
    m_price->setText(CurrencyText::format(
        linePrice(m_cart.basePrice, m_cart.discount, m_cart.tax, m_quantity), m_cart.currency));
    m_stepper->refresh();
    if (m_tickBox)
        m_tickBox->setChecked(m_tick);
}

void MyCartInfoCard::setRowWidth(int width)
{
    if (m_rowWidth == width)
        return;
    m_rowWidth = width;
    updateGeometry();
}

QSize MyCartInfoCard::sizeHint() const
{
    const QSize own = QWidget::sizeHint();
    if (m_rowWidth <= 0)
        return own;
    // The hint is the row width with the height the layout needs at it, but never less than the
    // plain hint: 300 wide, needing 180 against 150, gives 300 by 180.
    const int height = layout() && layout()->hasHeightForWidth()
                           ? layout()->totalHeightForWidth(m_rowWidth)
                           : own.height();
    return {m_rowWidth, std::max(height, own.height())};
}

void MyCartInfoCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the card and released outside does not pick.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        pick();
    QWidget::mouseReleaseEvent(event);
}

void MyCartInfoCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The radius stops at half the height, 10 for a card 20 high, and the inset of 1 leaves room
    // for the outline.
    const double radius = std::min(m_sy(C::cardRadius), height() / 2.0);
    card.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    painter.fillPath(card, QColor::fromRgba(C::card));
    painter.strokePath(card, QPen(QColor::fromRgba(C::divider), 1));
}

bool MyCartInfoCard::eventFilter(QObject *watched, QEvent *event)
{
    // Only listens: the event still goes on, so the note handles its own loss of focus.
    if (watched == m_note && event->type() == QEvent::FocusOut)
        focusLeft();
    return QWidget::eventFilter(watched, event);
}

} // namespace zara::orders
