/*
 * Gathers a customer, product lines and order options in a sectioned form and turns them into one
 * creation request. Sheets hand their picks back through callbacks, which store them in members
 * and redraw the section concerned. m_myCartIds records which products came from the user's cart,
 * because those leave it once the order exists. startCreating checks the input and either sets
 * m_error, which the render methods read to mark gaps, or calls create, whose outcome returns
 * through onOrderState. build has to run before any render method, since they fill widgets it
 * makes.
 */
#include "orders/screens/order_creating.h"

#include "orders/cart/my_carts_bloc.h"
#include "orders/localization/order_texts.h"
#include "orders/order/order_items_bloc.h"
#include "orders/orders_log.h"
#include "orders/screens/cart_swipe_row.h"
#include "orders/screens/cart_totals.h"
#include "orders/screens/my_cart_info_card.h"
#include "orders/screens/order_widgets.h"
#include "orders/screens/orders_style.h"
#include "shared_screens/appbar_custom1.h"
#include "shared_screens/hide_phone_number.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "shared_screens/phone_mask.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/text/plain_label.h"
#include "ui/text/tap_label.h"
#include "ui/toast/my_toast.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace zara::orders {

namespace {

using F = OrderFormStyle;

// Makes a section body and hands its column back through the pointer, so the caller can fill it.
// The gap serves both as the top and bottom margin and as the spacing between items.
QWidget *orderFormColumn(QVBoxLayout **layout, int pad, int gap)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(pad, gap, pad, gap);
    column->setSpacing(gap);
    *layout = column;
    return body;
}

// An id that isn't a number becomes -1, the value this form uses for "nothing chosen". Such an
// option can therefore be listed but doesn't satisfy the required-field check.
int idNameInt(const IdName &option)
{
    return option.id.is_number() ? option.id.get<int>() : -1;
}

// Once the order being created exists, its lines taken from the cart leave the cart. The watch
// hangs on the order list's state machine, not on the form, so that it also runs when the form
// was closed before the answer; it ends with the creation's outcome (or a reset).
void removeCartLinesOnCreation(const std::shared_ptr<OrderBloc> &orders,
                               std::weak_ptr<MyCartsBloc> carts, QList<int> productIds, int userId)
{
    // The handler has to disconnect itself, but the connection exists only after listen returns.
    // The shared holder is captured first and filled by the assignment, so the handler finds the
    // connection when it runs later.
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = orders->listen(
        orders.get(), [watch, carts, productIds, userId](const order_list::OrderState &state) {
            using namespace order_list;
            const bool failed = std::holds_alternative<AddOrderError>(state);
            const auto &fields = pagedFieldsOf<Order>(state);
            const bool reset = std::holds_alternative<OrderInitial>(state) && !fields.created;
            if (fields.created && (std::holds_alternative<OrderLoaded>(state) ||
                                   std::holds_alternative<OrderInitial>(state))) {
                // The weak pointer keeps this watch from holding the carts alive; if they are
                // gone, there is nothing to update. An order with no products from the cart sends
                // no removal.
                if (auto bloc = carts.lock(); bloc && !productIds.isEmpty())
                    bloc->add(RemoveMyCartsEvent{userId, productIds});
            } else if (!failed && !reset) {
                // Neither created, failed nor reset: the request is still under way, so the watch
                // stays connected for the next state.
                return;
            }
            // Reached after success, failure or reset. Without it, the next order's creation would
            // run this handler again with the old product ids.
            QObject::disconnect(*watch);
        });
}

} // namespace

OrderCreating::OrderCreating(OrderScreensDeps deps, Options options, RelativeUnit sx,
                             RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_options(std::move(options))
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_texts(OrderTexts::of(m_deps.vietnamese))
{
    setObjectName(QStringLiteral("OrderCreating"));
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, QColor::fromRgba(F::ground));
    setPalette(page);
    // The sheet only asks again for option lists whose last load failed.
    if (m_deps.items && std::holds_alternative<OrderItemsError>(m_deps.items->state()))
        m_deps.items->add(GetOrderItemsEvent{});
    // The widgets have to exist first, because renderItems and renderLines below fill the bodies
    // and layouts made here.
    build();
    if (m_deps.items) {
        m_deps.items->listen(this, [this](const OrderItemsState &state) { renderItems(state); });
        // The current state is drawn as well, so option lists that were loaded earlier appear
        // without waiting for a new state.
        renderItems(m_deps.items->state());
    }
    if (m_deps.orders) {
        m_deps.orders->listen(this,
                              [this](const order_list::OrderState &state) { onOrderState(state); });
    }
    // Lines handed over by the cart page: each counts as taken from the cart.
    for (const Cart &line : m_options.lines) {
        m_lines.append(line);
        m_myCartIds.prepend(line.idProduct);
        if (!m_currencyOrder.contains(line.currency))
            m_currencyOrder << line.currency;
    }
    renderLines();
}

// Makes an empty holder for an icon. The holder stays in its header while setIcon swaps the icon
// inside, so a colour change doesn't touch the header's layout.
QWidget *OrderCreating::iconSlot(const char *name)
{
    auto *slot = new QWidget;
    slot->setObjectName(QString::fromLatin1(name));
    auto *layout = new QHBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    return slot;
}

// Replaces the icon in a slot, in the warning colour when something required is missing. The null
// check serves the customer slot, which build creates only for users with exactly one of the two
// customer rights.
void OrderCreating::setIcon(QWidget *slot, const QString &image, bool missing,
                            std::function<void()> onTap)
{
    if (!slot)
        return;
    while (QLayoutItem *item = slot->layout()->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide(); // gone at once, deleted when control returns to the event loop
            widget->deleteLater();
        }
        delete item;
    }
    MyIconButton::Options look;
    look.image = image;
    look.color = QColor::fromRgba(missing ? F::required : F::accent);
    look.plain = true;
    look.onTap = std::move(onTap);
    auto *icon = new MyIconButton(m_sy, look);
    // Leaves the state readable on the widget itself, apart from its colour.
    icon->setProperty("missing", missing);
    slot->layout()->addWidget(icon);
}

// Lays out a header of fixed height. The title takes the spare width, which pushes the trailing
// widget to the right edge; either side widget may be null.
QWidget *OrderCreating::sectionHeader(const QString &title, QWidget *leading, QWidget *trailing)
{
    auto *header = new QWidget;
    header->setFixedHeight(px(m_sy(F::sectionBar)));
    auto *row = new QHBoxLayout(header);
    const int pad = px(m_sx(F::sidePadding));
    row->setContentsMargins(pad, 0, pad, 0);
    if (leading)
        row->addWidget(leading);
    row->addWidget(orderLabel(title, m_sy(F::headerFont), AppColors::black, true), 1);
    if (trailing)
        row->addWidget(trailing);
    return header;
}

// Creates the fixed frame of the form once, from top to bottom. Parts that change later get a body
// or slot of their own here, which the render methods empty and fill again.
void OrderCreating::build()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_options.sheetMode) {
        // The tap handler checks that the form still exists before it closes it.
        QPointer<OrderCreating> self(this);
        auto *bar = new AppbarCustom1(m_texts.text(OrderText::orderCreating), AppColors::black,
                                      AppColors::white, [self] {
                                          if (self)
                                              SheetClosing::close(self);
                                      });
        bar->setObjectName(QStringLiteral("OrderCreatingBar"));
        // A tap on the bar scrolls the form back to the top.
        bar->installEventFilter(this);
        m_bar = bar;
        column->addWidget(bar);
    }
    m_sections = new PinnedSections(this);
    m_sections->setObjectName(QStringLiteral("OrderCreatingSections"));
    if (m_options.scrollController)
        m_options.scrollController->attach(m_sections);
    column->addWidget(m_sections, 1);
    const QColor white = QColor::fromRgba(AppColors::white);
    const double radius = m_sy(F::sectionRadius);
    const int pad = px(m_sx(F::sidePadding));

    // The customer buttons, for users who may both list and create customers.
    const PermissionsChecker rights =
        m_deps.permissions ? m_deps.permissions() : PermissionsChecker{};
    // Both rights give a strip with two buttons. Exactly one right gives a single icon in the
    // customer header, and neither gives no way to choose a customer here.
    if (rights.listCustomer && rights.createCustomer) {
        auto *strip = new QWidget;
        strip->setObjectName(QStringLiteral("OrderCustomerBar"));
        auto *buttons = new QHBoxLayout(strip);
        buttons->setContentsMargins(pad, px(m_sy(F::rowGap)), pad, px(m_sy(F::rowGap)));
        auto *create =
            new TapLabel(QStringLiteral("+ ") + m_texts.text(OrderText::customerCreating),
                         [this] { showCustomerCreating(); });
        create->setObjectName(QStringLiteral("OrderCreateCustomer"));
        auto *search =
            new TapLabel(QStringLiteral("⌕ ") + m_texts.text(OrderText::customerSearching),
                         [this] { showCustomerList(); });
        search->setObjectName(QStringLiteral("OrderSearchCustomer"));
        // The casts bring both labels to one common type, which the braced list needs in order to
        // be looped over.
        for (PlainLabel *button :
             {static_cast<PlainLabel *>(create), static_cast<PlainLabel *>(search)}) {
            button->setAlignment(Qt::AlignCenter);
            QFont font = button->font();
            font.setPixelSize(qMax(1, px(m_sy(F::textFont))));
            font.setBold(true);
            button->setFont(font);
            QPalette look = button->palette();
            look.setColor(QPalette::WindowText, Qt::white);
            button->setPalette(look);
            buttons->addWidget(button, 1);
        }
        m_sections->addSection(nullptr, strip, QColor::fromRgba(F::accent), 0);
    } else if (rights.listCustomer != rights.createCustomer) {
        // Runs when the two rights differ, so just one action is possible. renderCustomer picks
        // the picture and the action for it.
        m_customerIcon = iconSlot("OrderCustomerIcon");
    }

    QVBoxLayout *customerColumn = nullptr;
    m_customerBody = orderFormColumn(&customerColumn, pad, px(m_sy(F::rowGap)));
    m_customerBody->setObjectName(QStringLiteral("OrderCustomerBody"));
    m_sections->addSection(
        sectionHeader(m_texts.text(OrderText::customerInformation), nullptr, m_customerIcon),
        m_customerBody, white, radius);
    // Needs m_customerBody, and m_customerIcon where there is one, so it comes after both are
    // made.
    renderCustomer();

    m_cartIcon = iconSlot("OrderCartIcon");
    m_plusIcon = iconSlot("OrderPickProduct");
    QVBoxLayout *productsColumn = nullptr;
    m_productsBody = orderFormColumn(&productsColumn, 0, px(m_sy(F::rowGap)));
    m_productsBody->setObjectName(QStringLiteral("OrderProducts"));
    m_noProduct = orderLabel(m_texts.text(OrderText::chooseProduct), m_sy(F::textFont), F::dimmed);
    m_noProduct->setObjectName(QStringLiteral("OrderNoProduct"));
    m_noProduct->setAlignment(Qt::AlignCenter);
    productsColumn->addWidget(m_noProduct);
    // The rows get a widget of their own inside the section, so renderLines can empty their layout
    // completely without taking the "choose a product" hint along.
    auto *rows = new QWidget;
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(px(m_sy(F::rowGap)));
    productsColumn->addWidget(rows);
    m_sections->addSection(sectionHeader(m_texts.text(OrderText::products), m_cartIcon, m_plusIcon),
                           m_productsBody, white, radius);

    QVBoxLayout *itemsColumn = nullptr;
    m_itemsBody = orderFormColumn(&itemsColumn, pad, px(m_sy(F::fieldGap)));
    m_itemsBody->setObjectName(QStringLiteral("OrderItems"));
    m_sections->addSection(
        sectionHeader(m_texts.text(OrderText::orderInformation), nullptr, nullptr), m_itemsBody,
        white, radius);

    // The footer: the totals per currency and Create.
    QVBoxLayout *closing = nullptr;
    QWidget *closingBody = orderFormColumn(&closing, pad, px(m_sy(F::fieldGap)));
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(orderLabel(m_texts.text(OrderText::total) + QStringLiteral(": "),
                                   m_sy(F::headerFont), AppColors::black, true));
    m_totals = orderLabel(QStringLiteral("0"), m_sy(F::headerFont), F::total, true);
    m_totals->setObjectName(QStringLiteral("OrderTotals"));
    m_totals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label's width hint is ignored, so a long list of totals can't widen the form.
    // refreshTotals puts the full text in the tooltip for when it is cut off.
    m_totals->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    totalRow->addWidget(m_totals, 1);
    closing->addLayout(totalRow);
    BoxButton::Options createLook;
    createLook.label = m_texts.text(OrderText::create);
    m_create = new BoxButton([this] { startCreating(); }, m_sx, m_sy, createLook);
    m_create->setObjectName(QStringLiteral("OrderCreateButton"));
    closing->addWidget(m_create);
    // Leaves room under the Create button. A keyboard inset above keyboardSpace gets the plain
    // band; a smaller or equal one gets keyboardSpace added, unscaled. The inset is read once,
    // while the form is built.
    const int band = KeyboardInset::height() > F::keyboardSpace
                         ? px(m_sy(F::bottomBand))
                         : px(m_sy(F::bottomBand)) + F::keyboardSpace;
    closing->addSpacing(band);
    m_sections->addSection(nullptr, closingBody, QColor::fromRgba(F::ground), 0);
}

// Falls back to default options when no masking source was given.
HidePhoneNumberOptions OrderCreating::masking() const
{
    return m_deps.masking ? m_deps.masking() : HidePhoneNumberOptions{};
}

// Empties the customer section and builds it again from m_customer, m_details and m_error. Call it
// after changing one of these, as nothing else here redraws the section.
void OrderCreating::renderCustomer()
{
    // The cast relies on orderFormColumn, which gives the body a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(m_customerBody->layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide(); // gone at once, deleted when control returns to the event loop
            widget->deleteLater();
        }
        delete item;
    }
    // A missing customer is marked only after a failed attempt to create, so a fresh form doesn't
    // open in the warning colour.
    const bool missing = m_error && !m_customer;
    const PermissionsChecker rights =
        m_deps.permissions ? m_deps.permissions() : PermissionsChecker{};
    // Creating wins over searching when both rights are held, but then build has made no slot and
    // setIcon returns at once. In effect this chooses for users with one right.
    const bool creates = rights.createCustomer;
    setIcon(m_customerIcon,
            creates ? QStringLiteral("assets/icons/icon_add")
                    : QStringLiteral("assets/icons/icon_search_contact"),
            missing, [this, creates] {
                if (creates)
                    showCustomerCreating();
                else
                    showCustomerList();
            });
    if (!m_details) {
        if (!m_customer) {
            auto *none = orderLabel(m_texts.text(OrderText::noCustomerYet), m_sy(F::textFont),
                                    missing ? F::required : F::dimmed);
            none->setWordWrap(true);
            none->setAlignment(Qt::AlignCenter);
            none->setObjectName(QStringLiteral("OrderNoCustomer"));
            column->addWidget(none);
        } else {
            auto *name =
                orderLabel(m_texts.text(OrderText::name) + QStringLiteral(": ") + m_customer->name,
                           m_sy(F::textFont), AppColors::black, true);
            name->setWordWrap(true);
            name->setObjectName(QStringLiteral("OrderCustomerName"));
            column->addWidget(name);
            if (!m_customer->phone.isEmpty()) {
                // Shown by the account's masking rule; only the request carries the number.
                auto *phoneLine = new QWidget;
                auto *phoneRow = new QHBoxLayout(phoneLine);
                phoneRow->setContentsMargins(0, 0, 0, 0);
                phoneRow->setSpacing(0);
                phoneRow->addWidget(
                    orderLabel(m_texts.text(OrderText::phoneNumber) + QStringLiteral(": "),
                               m_sy(F::textFont), AppColors::black, true));
                Hidephonenumber::Look look;
                look.fontSize = m_sy(F::textFont);
                look.weight = 600;
                // The short view shows the first number alone; the details view has a field for
                // the second.
                auto *phone = new Hidephonenumber(m_customer->phone.first(), masking(), look);
                phone->setObjectName(QStringLiteral("OrderCustomerPhone"));
                phoneRow->addWidget(phone, 1);
                column->addWidget(phoneLine);
            }
        }
    } else {
        auto *details = new QWidget;
        details->setObjectName(QStringLiteral("OrderCustomerDetails"));
        auto *fields = new QVBoxLayout(details);
        fields->setContentsMargins(0, 0, 0, 0);
        // With no customer an empty one stands in, so the details can be opened before anybody is
        // chosen and show blank fields.
        const customers::Customer shown = m_customer.value_or(customers::Customer{});
        // An empty number stays empty and skips the masking, so the field falls back to its hint.
        const auto masked = [this](const QString &phone) {
            return phone.isEmpty() ? phone : maskPhoneNumber(phone, masking());
        };
        struct Row
        {
            OrderText label;
            OrderText hint;
            QString value;
            std::optional<bool> invalid; // none: not required
            const char *name;
        };
        // value(0) and value(1) give an empty string when the list is too short, so a customer
        // with one number simply has a blank second field. Name and main phone are the two rows
        // that can be marked invalid.
        const Row rows[] = {
            {OrderText::customerCode, OrderText::inputCustomerCode, shown.customerCode,
             std::nullopt, "OrderCustomerCodeField"},
            {OrderText::customerName, OrderText::inputCustomerName, shown.name,
             m_error && shown.name.isEmpty(), "OrderCustomerNameField"},
            {OrderText::mainPhone, OrderText::inputMainPhone, masked(shown.phone.value(0)),
             m_error && shown.phone.isEmpty(), "OrderMainPhoneField"},
            {OrderText::secondaryPhone, OrderText::inputSecondaryPhone,
             masked(shown.phone.value(1)), std::nullopt, "OrderSecondaryPhoneField"},
            {OrderText::email, OrderText::inputEmail, shown.email, std::nullopt, "OrderEmailField"},
        };
        for (const Row &row : rows) {
            NormalTextField::Params params;
            params.type = NormalTextFieldType::text;
            params.title = m_texts.text(row.label);
            params.hintText = m_texts.text(row.hint);
            params.initialText = row.value;
            // The fields display the chosen customer and can't be typed in; the data changes
            // through the customer sheets.
            params.isEditable = false;
            params.isInvalid = row.invalid;
            auto *field = new NormalTextField(m_sy, m_sx, params);
            field->setObjectName(QString::fromLatin1(row.name));
            fields->addWidget(field);
        }
        column->addWidget(details);
    }
    // The redraw replaces this arrow too, while its own tap is being handled. That is why the old
    // widgets above are hidden and deleted later instead of at once.
    auto *arrow = new TapLabel(m_details ? QStringLiteral("▲") : QStringLiteral("▼"), [this] {
        m_details = !m_details;
        renderCustomer();
    });
    arrow->setObjectName(QStringLiteral("OrderCustomerArrow"));
    arrow->setAlignment(Qt::AlignCenter);
    column->addWidget(arrow);
}

// Collects the cards in shown order by walking the layout, so there is no second list to keep in
// step with the rows.
QList<MyCartInfoCard *> OrderCreating::cards() const
{
    QList<MyCartInfoCard *> found;
    for (int i = 0; i < m_rowsLayout->count(); ++i) {
        if (auto *row = dynamic_cast<CartSwipeRow *>(m_rowsLayout->itemAt(i)->widget()))
            found << row->card();
    }
    return found;
}

// Rebuilds the rows from m_lines and then everything that depends on them: the hint, the icons'
// warning colour and the totals. Callers change m_lines first and call this once afterwards.
void OrderCreating::renderLines()
{
    while (QLayoutItem *item = m_rowsLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (const Cart &line : m_lines) {
        MyCartInfoCard::Callbacks callbacks;
        // Cards without a tick value have no box, so committed edits arrive here directly. No pick
        // or update callback is set, because the form keeps its lines to itself until the order is
        // sent.
        callbacks.onChange = [this](const Cart &changed) { change(changed); };
        auto *card =
            new MyCartInfoCard(line, std::nullopt, callbacks, m_deps.vietnamese, m_sx, m_sy);
        const int productId = line.idProduct;
        card->setObjectName(QStringLiteral("orderLine%1").arg(productId));
        auto *row = new CartSwipeRow(card, [this, productId] {
            // Finds the line by product id, since its position may differ from when the row was
            // built. The removal is put off to the event loop, so the row isn't replaced while it
            // is still handling the swipe.
            for (int at = 0; at < m_lines.size(); ++at) {
                if (m_lines[at].idProduct == productId) {
                    QTimer::singleShot(0, this, [this, at] { onDismissed(at); });
                    return;
                }
            }
        });
        m_rowsLayout->addWidget(row);
    }
    m_noProduct->setVisible(m_lines.isEmpty());
    markProducts();
    refreshTotals();
}

// Colours the product icons and the hint. They turn to the warning colour when a creation attempt
// has failed and there are still no lines, and go back once a line is added and the rows are drawn
// again.
void OrderCreating::markProducts()
{
    const bool missing = m_error && m_lines.isEmpty();
    setIcon(m_cartIcon, QStringLiteral("assets/icons/cart"), missing, [this] { openCart(); });
    setIcon(m_plusIcon, QStringLiteral("assets/icons/icon_add"), missing,
            [this] { pickProduct(); });
    QPalette look = m_noProduct->palette();
    look.setColor(QPalette::WindowText, QColor::fromRgba(missing ? F::required : F::dimmed));
    m_noProduct->setPalette(look);
}

void OrderCreating::renderItems(const OrderItemsState &state)
{
    const OrderItemsFields &items = orderItemsFieldsOf(state);
    // States can arrive without a change in the option lists, and a rebuild would close an open
    // combo box. The flag lets the first call through even when its lists equal the empty default.
    if (m_itemsShown && items == m_shownItems)
        return;
    m_itemsShown = true;
    m_shownItems = items;
    auto *column = static_cast<QVBoxLayout *>(m_itemsBody->layout());
    // On the first call there are no fields yet, hence the null check. Later calls replace all
    // three; the choices survive because their ids are kept in members and not in the fields.
    for (NormalTextField *field : {m_store, m_service, m_payment}) {
        if (field) {
            column->removeWidget(field);
            field->hide();
            field->deleteLater();
        }
    }
    const auto field = [this](NormalTextFieldType kind, OrderText title, OrderText hint,
                              std::vector<FieldOption> options, int chosen,
                              std::function<void(int)> onChosen) {
        NormalTextField::Params params;
        params.type = kind;
        params.title = m_texts.text(title);
        params.hintText = m_texts.text(hint);
        params.items = std::move(options);
        // An id of -1 means no choice and leaves the initial value unset, so the hint shows.
        // Another id restores the earlier choice in the new field.
        if (chosen != -1)
            params.initialValue = chosen;
        params.isInvalid = m_error && chosen == -1;
        // A value that doesn't convert to an integer, such as a cleared choice, is passed on as
        // -1.
        params.onSelected = [onChosen = std::move(onChosen)](const QVariant &value) {
            bool ok = false;
            const int id = value.toInt(&ok);
            onChosen(ok ? id : -1);
        };
        return new NormalTextField(m_sy, m_sx, params);
    };
    std::vector<FieldOption> stores;
    // Stores have one name, so the two language variants stay empty; categories and payments carry
    // all three.
    for (const StoreOrder &store : items.stores)
        stores.push_back(FieldOption{store.id, store.name, {}, {}});
    std::vector<FieldOption> categories;
    for (const IdName &category : items.categories)
        categories.push_back(
            FieldOption{idNameInt(category), category.name, category.nameVi, category.nameEn});
    std::vector<FieldOption> payments;
    for (const IdName &payment : items.payments)
        payments.push_back(
            FieldOption{idNameInt(payment), payment.name, payment.nameVi, payment.nameEn});
    m_store =
        field(NormalTextFieldType::comboboxWithSearch, OrderText::storeName, OrderText::chooseStore,
              std::move(stores), m_storeId, [this](int id) { chooseStore(id); });
    m_store->setObjectName(QStringLiteral("OrderStore"));
    m_service =
        field(NormalTextFieldType::comboboxWithSearch, OrderText::service, OrderText::chooseService,
              std::move(categories), m_serviceId, [this](int id) { chooseService(id); });
    m_service->setObjectName(QStringLiteral("OrderService"));
    m_payment = field(NormalTextFieldType::combobox, OrderText::paymentMethod,
                      OrderText::choosePaymentMethod, std::move(payments), m_paymentId,
                      [this](int id) { choosePayment(id); });
    m_payment->setObjectName(QStringLiteral("OrderPayment"));
    for (NormalTextField *made : {m_store, m_service, m_payment})
        column->addWidget(made);
}

// Takes the chosen id, or -1 for a cleared choice. The mark goes away with a valid choice and
// comes back with a cleared one, but only after a failed attempt has set m_error.
void OrderCreating::chooseStore(int id)
{
    m_storeId = id;
    m_store->setInvalid(m_error && id == -1);
}

void OrderCreating::chooseService(int id)
{
    m_serviceId = id;
    m_service->setInvalid(m_error && id == -1);
}

void OrderCreating::choosePayment(int id)
{
    m_paymentId = id;
    m_payment->setInvalid(m_error && id == -1);
}

QString OrderCreating::totalsText() const
{
    return CartTotals::text(CartTotals::of(m_lines, m_currencyOrder));
}

void OrderCreating::refreshTotals()
{
    // A currency without lines leaves the order, so that it goes last when it comes back.
    QStringList kept;
    // With lines in currencies A and B, removing the last A line leaves B alone. Adding an A line
    // later appends it, so the totals then read B, A.
    for (const QString &currency : std::as_const(m_currencyOrder)) {
        if (std::any_of(m_lines.begin(), m_lines.end(),
                        [&currency](const Cart &line) { return line.currency == currency; }))
            kept << currency;
    }
    m_currencyOrder = kept;
    m_totals->setText(totalsText());
    m_totals->setToolTip(m_totals->text());
}

// Adds a line, or merges it with the line of the same product. Returns false, with a toast and the
// list unchanged, when the merged quantity would pass the new line's limit; a limit of -1 means
// none. With a limit of 5 and 3 already taken, 2 more are accepted and 3 more refused. The limit
// is checked only when merging. The caller has to redraw.
bool OrderCreating::takeLine(const Cart &line)
{
    int at = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].idProduct == line.idProduct) {
            at = i;
            break;
        }
    }
    // Starts from the new line, so price, limit and other fields come from the latest pick. Only
    // the quantity and the note are combined with the old line.
    Cart taken = line;
    if (at >= 0) {
        const Cart &old = m_lines[at];
        const int sum = line.quantity + old.quantity;
        if (line.maxProductQuantity != -1 && line.maxProductQuantity < sum) {
            MyToast::show(m_texts.text(OrderText::reachMax), MyToastType::fail);
            return false;
        }
        taken.quantity = sum;
        // The newer note goes first, with the older one on the next line. If just one of them has
        // text, it is kept without a line break.
        if (!old.note.isEmpty())
            taken.note = line.note.isEmpty() ? old.note : line.note + QLatin1Char('\n') + old.note;
        // Comes after the last use of old, which refers into this list and is no longer valid once
        // the entry is removed.
        m_lines.removeAt(at);
    }
    // The latest pick goes on top, so a merged product moves up from its former place.
    m_lines.prepend(taken);
    if (!m_currencyOrder.contains(taken.currency))
        m_currencyOrder << taken.currency;
    return true;
}

void OrderCreating::onProductsChosen(const Cart &line, bool pop)
{
    // A refused line ends here, so the catalogue stays open and the user can choose again after
    // the toast.
    if (!takeLine(line))
        return;
    if (!pop)
        return;
    renderLines();
    // The picker closes itself; the catalogue under it closes here.
    if (m_productSheet)
        Navigator::closeRoute(m_productSheet);
}

// Takes over the lines picked in the cart sheet. Each one goes to the top, so picks 1, 2 end up as
// 2, 1. The rows are drawn once, after all lines are in.
void OrderCreating::onMyCartsChosen(const QList<Cart> &lines, const QList<int> &productIds)
{
    if (m_cartSheet)
        Navigator::closeRoute(m_cartSheet);
    for (const Cart &line : lines)
        takeLine(line);
    // Joins the new ids with those from earlier visits, without duplicates: new ids 4, 7 and
    // earlier ids 7, 9 give 4, 7, 9.
    QList<int> ids = productIds;
    for (int id : std::as_const(m_myCartIds)) {
        if (!ids.contains(id))
            ids << id;
    }
    m_myCartIds = ids;
    renderLines();
}

// Stores an edit made in a card. The card already shows it, so only the totals are refreshed;
// drawing the rows again would destroy the card while it is reporting.
void OrderCreating::change(const Cart &line)
{
    for (Cart &shown : m_lines) {
        if (shown.idProduct == line.idProduct) {
            shown = line;
            break;
        }
    }
    refreshTotals();
}

void OrderCreating::onDismissed(int index)
{
    // The index was found one event loop turn earlier, and the list may have shrunk since.
    if (index < 0 || index >= m_lines.size())
        return;
    const Cart line = m_lines.takeAt(index);
    // That product stays in the user's cart after the order.
    m_myCartIds.removeOne(line.idProduct);
    renderLines();
}

// Keeps the opened sheet in m_productSheet, because onProductsChosen has to close it after a line
// was accepted. Values that aren't cart lines are ignored, as is an answer after the form is gone.
void OrderCreating::pickProduct()
{
    QPointer<OrderCreating> self(this);
    m_productSheet = MyDashboardBottomSheet::showProductList(this, [self](const QVariant &line) {
        if (self && line.canConvert<Cart>())
            self->onProductsChosen(line.value<Cart>());
    });
}

// Passes along the ids already taken from the cart so that the sheet knows them. The answer is a
// map with the lines under "lines" and their ids under "product_ids"; a missing key gives an empty
// list.
void OrderCreating::openCart()
{
    QPointer<OrderCreating> self(this);
    m_cartSheet =
        MyDashboardBottomSheet::showCartList(m_myCartIds, this, [self](const QVariant &picked) {
            if (!self)
                return;
            const QVariantMap map = picked.toMap();
            QList<Cart> lines;
            for (const QVariant &line : map.value(QStringLiteral("lines")).toList()) {
                if (line.canConvert<Cart>())
                    lines << line.value<Cart>();
            }
            QList<int> ids;
            for (const QVariant &id : map.value(QStringLiteral("product_ids")).toList())
                ids << id.toInt();
            self->onMyCartsChosen(lines, ids);
        });
}

void OrderCreating::onCustomerChosen(const customers::Customer &customer)
{
    m_customer = customer;
    renderCustomer();
}

void OrderCreating::showCustomerList()
{
    QPointer<OrderCreating> self(this);
    // The callback is made before the call returns the sheet it should close. The shared holder is
    // captured empty and filled by the assignment; the guarded pointer inside turns null if the
    // sheet is deleted first.
    auto sheet = std::make_shared<QPointer<Route>>();
    *sheet = MyDashboardBottomSheet::showCustomerList(this, [self, sheet](const QVariant &value) {
        if (!self || !value.canConvert<customers::Customer>())
            return;
        // The customer is stored before the sheet closes, so the form is already up to date when
        // it is visible again.
        self->onCustomerChosen(value.value<customers::Customer>());
        if (*sheet)
            Navigator::closeRoute(*sheet);
    });
}

void OrderCreating::showCustomerCreating()
{
    QPointer<OrderCreating> self(this);
    MyDashboardBottomSheet::showCustomerCreating(this, [self](const QVariant &value) {
        if (self && value.canConvert<customers::Customer>())
            self->onCustomerChosen(value.value<customers::Customer>());
    });
}

// Watches the title bar for a released tap. The event is passed on and not consumed, so the bar
// goes on handling it as usual.
bool OrderCreating::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar && event->type() == QEvent::MouseButtonRelease)
        scrollToTop();
    return QWidget::eventFilter(watched, event);
}

void OrderCreating::scrollToTop()
{
    m_sections->scrollToTop(F::scrollMs);
}

// Runs on the Create button. With everything filled in it hands over to create; otherwise it shows
// a toast, marks all gaps at once and scrolls to the first. A tap while a request is running is
// ignored, so one order isn't sent twice.
void OrderCreating::startCreating()
{
    if (m_creating)
        return;
    // A customer without a phone number counts as missing too. The details are then opened,
    // because the phone field that shows the mark is there and not in the short view.
    const bool withPhone = m_customer && !m_customer->phone.isEmpty();
    if (withPhone && !m_lines.isEmpty() && m_storeId != -1 && m_serviceId != -1 &&
        m_paymentId != -1) {
        create();
        return;
    }
    MyToast::show(m_texts.text(OrderText::requiredFields), MyToastType::fail);
    if (!withPhone)
        m_details = true;
    // Has to be set before the redraws below, since they read it to decide on the warning colour.
    m_error = true;
    renderCustomer();
    markProducts();
    m_store->setInvalid(m_storeId == -1);
    m_service->setInvalid(m_serviceId == -1);
    m_payment->setInvalid(m_paymentId == -1);
    // The customer section is at the top of the form, so it takes precedence over the other gaps.
    if (!withPhone) {
        scrollToTop();
        return;
    }
    // Picks the first gap from top to bottom: with lines and a store but no service or payment, it
    // scrolls to the service. The payment needs no test, because at least one value is missing and
    // it is the last one left.
    QWidget *target = m_lines.isEmpty()   ? m_productsBody
                      : m_storeId == -1   ? static_cast<QWidget *>(m_store)
                      : m_serviceId == -1 ? static_cast<QWidget *>(m_service)
                                          : static_cast<QWidget *>(m_payment);
    m_sections->scrollToWidget(target, px(m_sy(F::scrollAnchor)), F::scrollMs);
}

// Sends the order. It relies on startCreating having checked the input, and reads m_customer
// without testing it again.
void OrderCreating::create()
{
    if (!m_deps.orders)
        return;
    // Set before the request goes out, because onOrderState drops whatever arrives while this is
    // false.
    m_creating = true;
    m_create->setLoading(true);
    OrderCreatingEntity entity;
    // The chosen payment method's id travels in the parent field of the request.
    entity.parent = m_paymentId;
    entity.idCustomer = m_customer->id;
    entity.idStore = m_storeId;
    entity.idService = m_serviceId;
    entity.cart = m_lines;
    // Connected before the request is added, so the answer can't slip past the watch. It gets its
    // own copy of the ids, so later changes in the form don't alter what is removed from the cart.
    removeCartLinesOnCreation(m_deps.orders, m_deps.carts, m_myCartIds, m_deps.currentUserId());
    m_deps.orders->add(order_list::AddNewOrder{std::move(entity)});
}

// Waits for the outcome of this form's request. The order bloc also reports states for other work,
// such as loading the list, so nothing is handled unless a creation is running.
void OrderCreating::onOrderState(const order_list::OrderState &state)
{
    using namespace order_list;
    if (!m_creating || std::holds_alternative<AddOrderLoading>(state))
        return;
    if (const auto *failed = std::get_if<AddOrderError>(&state)) {
        // A failure unlocks the button and leaves the input in place, so the user can try again.
        // The error text goes to the log, while the toast stays general.
        m_creating = false;
        m_create->setLoading(false);
        qCWarning(lcOrders).noquote() << "[Orders] the order was not created:" << failed->error;
        MyToast::show(m_texts.text(OrderText::unachievable), MyToastType::fail);
        return;
    }
    const auto &fields = pagedFieldsOf<Order>(state);
    // Success needs both a created order and a settled list state; while either is absent the form
    // keeps waiting with the button in its loading look.
    if (!fields.created || !(std::holds_alternative<OrderLoaded>(state) ||
                             std::holds_alternative<OrderInitial>(state)))
        return;
    // Cleared before the form closes, so a further state arriving in the meantime doesn't show the
    // toast or close a second time.
    m_creating = false;
    m_create->setLoading(false);
    MyToast::show(m_texts.text(OrderText::orderCreatedPrefix) +
                  QString::number(fields.created->id) +
                  m_texts.text(OrderText::orderCreatedSuffix));
    // The form may be deleted after this. Removing the lines from the cart doesn't depend on it,
    // since that watch belongs to the order bloc.
    SheetClosing::close(this);
}

} // namespace zara::orders
