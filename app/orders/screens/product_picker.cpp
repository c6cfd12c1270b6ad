/*
 * Builds the sheet in which a quantity and a note are chosen for one product, and turns them into
 * a Cart line. The stepper's signals write m_quantity and then call rebuild(), which redraws the
 * price and sets the add button. A press of that button reaches add(), which either sends the line
 * to the carts and leaves the rest to the listener set up in listenCarts(), or hands it to the
 * callback directly. Both paths end in close(), whose m_closed flag makes later presses and cart
 * states do nothing.
 */
#include "orders/screens/product_picker.h"

#include "orders/cart/my_carts_bloc.h"
#include "orders/localization/order_texts.h"
#include "orders/screens/currency_text.h"
#include "orders/screens/order_widgets.h"
#include "orders/screens/orders_style.h"
#include "ui/buttons/box_button.h"
#include "ui/images/my_network_image.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::orders {

namespace {

using C = OrderCardsStyle;

} // namespace

// m_lower is worked out from m_product, not from the parameter, which has been moved from by then.
// This relies on m_product being declared before m_lower in the class.
ProductPicker::ProductPicker(OrderScreensDeps deps, Product product,
                             std::function<void(const Cart &)> onPicked, bool addToCart,
                             RelativeUnit sx, RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_product(std::move(product))
    , m_onPicked(std::move(onPicked))
    , m_addToCart(addToCart)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_lower(quantityLowerBound(m_product.minQuantity, m_product.maxQuantity))
    , m_quantity(1)
{
    setObjectName(QStringLiteral("ProductPicker"));
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(px(m_sx(C::cardPadding)), px(m_sy(C::cardPadding)),
                               px(m_sx(C::cardPadding)), px(m_sy(C::bottomGap)));
    column->setSpacing(px(m_sy(C::sectionGap)));

    auto *top = new QHBoxLayout;
    top->setSpacing(px(m_sx(C::imageGap)));
    MyNetworkImage::Options picture;
    // No address: the letter placeholder shows and nothing is requested.
    picture.name = m_product.name;
    picture.backgroundColor = QColor::fromRgba(C::sageTint);
    picture.height = C::imageSide;
    picture.width = C::imageSide;
    picture.radius = C::imageRadius;
    auto *image = new MyNetworkImage(m_sy, picture);
    image->setObjectName(QStringLiteral("productImage"));
    // Both sides are scaled with m_sy, so the picture stays square even where m_sx and m_sy
    // differ.
    image->setFixedSize(px(m_sy(C::imageSide)), px(m_sy(C::imageSide)));
    top->addWidget(image, 0, Qt::AlignTop);

    auto *block = new QWidget;
    block->setFixedHeight(px(m_sy(C::blockHeight)));
    auto *blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(0, 0, 0, 0);
    blockColumn->setSpacing(px(m_sy(C::lineGap)));
    auto *name = orderLabel(m_product.name, m_sy(C::textFont), AppColors::black, true);
    name->setObjectName(QStringLiteral("productName"));
    name->setWordWrap(true);
    // Caps the wrapped name at a fixed number of text lines, so a long name cannot push the price
    // and the stepper out of the fixed-height block.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * C::nameLines + C::nameRoom);
    m_price = orderLabel(QString(), m_sy(C::textFont), C::accent, true);
    m_price->setObjectName(QStringLiteral("productPrice"));
    m_stepper = new QuantityStepper(m_sx, m_sy);
    m_stepper->setBounds(m_lower, m_product.maxQuantity);
    m_stepper->setValue(m_lower);
    blockColumn->addWidget(name);
    blockColumn->addWidget(m_price);
    blockColumn->addStretch(1);
    blockColumn->addWidget(m_stepper);
    top->addWidget(block, 1);
    column->addLayout(top);

    m_note = new QPlainTextEdit;
    m_note->setObjectName(QStringLiteral("noteField"));
    m_note->setPlaceholderText(texts.text(OrderText::inputNote));
    m_note->setFrameShape(QFrame::NoFrame);
    m_note->setFont(AppFonts::inter(m_sy(C::smallFont)));
    m_note->setMaximumHeight(px(m_sy(C::noteMaxHeight)));
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(m_note);
    column->addSpacing(px(m_sy(C::addButtonGap)));

    BoxButton::Options button;
    button.label = texts.text(OrderText::addToCart);
    button.borderColor = QColor(Qt::black);
    button.width = C::addButtonWidth;
    m_add = new BoxButton([this] { add(); }, m_sx, m_sy, button);
    m_add->setObjectName(QStringLiteral("addToCart"));
    column->addWidget(m_add, 0, Qt::AlignHCenter);
    column->addSpacing(px(m_sy(C::bottomGap)));

    // With no value the last number stays: after 5 and then a cleared field, m_quantity is still 5
    // and so is the quantity behind the price. rebuild() runs all the same, because the add button
    // depends on whether the stepper is empty.
    connect(m_stepper, &QuantityStepper::typed, this, [this](std::optional<int> value) {
        if (value)
            m_quantity = *value;
        rebuild();
    });
    connect(m_stepper, &QuantityStepper::stepped, this, [this](int value) {
        m_quantity = value;
        rebuild();
    });
    // Leaving the field empty puts the lower bound back in both the stepper and m_quantity, so the
    // field, the price and the line agree again.
    connect(m_stepper, &QuantityStepper::focusChanged, this, [this](bool focused) {
        if (focused || !m_stepper->isEmpty())
            return;
        m_stepper->setValue(m_lower);
        m_quantity = m_lower;
        rebuild();
    });
    // Replaces the initial 1 before the first price is drawn. rebuild() uses the price label, the
    // stepper and the add button, so it can run only once all three exist.
    m_quantity = m_lower;
    rebuild();
    listenCarts();
}

Cart ProductPicker::line() const
{
    Cart cart;
    cart.idProduct = m_product.id;
    cart.productName = m_product.name;
    cart.unit = m_product.unit;
    // The stepper's own value comes first; an empty field falls back to the last accepted
    // quantity.
    cart.quantity = m_stepper->value().value_or(m_quantity);
    cart.minProductQuantity = m_product.minQuantity;
    cart.maxProductQuantity = m_product.maxQuantity;
    cart.tax = m_product.tax.rate;
    cart.basePrice = m_product.price;
    cart.discount = m_product.discount;
    cart.note = m_note->toPlainText();
    cart.currency = m_product.currency;
    return cart;
}

void ProductPicker::add()
{
    // The button's conditions are tested again because add() is public. m_closed stops a second
    // line while the deferred closing is still pending.
    if (m_closed || m_stepper->isEmpty() || m_product.maxQuantity == 0)
        return;
    const Cart made = line();
    if (m_addToCart) {
        if (m_deps.carts)
            m_deps.carts->add(SaveCartEvent{m_deps.currentUserId(), made});
        return;
    }
    if (m_onPicked)
        m_onPicked(made);
    close();
}

void ProductPicker::rebuild()
{
    m_price->setText(CurrencyText::format(
        linePrice(m_product.price, m_product.discount, m_product.tax.rate, m_quantity),
        m_product.currency));
    m_stepper->refresh();
    // A product that cannot be taken at all (an upper bound of 0) is never added.
    m_add->setButtonEnabled(!m_stepper->isEmpty() && m_product.maxQuantity != 0);
}

void ProductPicker::listenCarts()
{
    if (!m_deps.carts)
        return;
    m_deps.carts->listen(this, [this](const MyCartsState &state) {
        if (m_closed)
            return;
        if (std::holds_alternative<MyCartReachMaxError>(state)) {
            MyToast::show(OrderTexts::of(m_deps.vietnamese).text(OrderText::reachMax),
                          MyToastType::fail);
            return;
        }
        const auto *loaded = std::get_if<MyCartsLoaded>(&state);
        // Carts states can concern other products, so only a loaded state that carries this
        // product's line completes the sheet.
        if (!loaded || !loaded->cart || loaded->cart->idProduct != m_product.id)
            return;
        // The callback gets the line as the carts report it, not the one built by line().
        const Cart sent = *loaded->cart;
        if (m_onPicked)
            m_onPicked(sent);
        close();
    });
}

void ProductPicker::close()
{
    if (m_closed)
        return;
    // The flag is set at once but the closing waits for the next turn of the event loop, so the
    // button press or cart callback that led here returns first. The guarded pointer covers a
    // sheet destroyed in between.
    m_closed = true;
    QPointer<ProductPicker> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            SheetClosing::close(self);
    });
}

} // namespace zara::orders
