/*
 * Builds the order form as one scrolling card and keeps it in step with the product list, the
 * order items and the customer lookup. The constructor requests the data, builds the sections from
 * top to bottom, then attaches the listeners and fills the pickers from the current states. Later
 * picks and taps change the form's own fields, and a fill or render method redraws the part
 * concerned from them. A category has to be chosen before a product can be added as a line.
 */
#include "orders/screens/create_order.h"

#include "orders/localization/order_texts.h"
#include "orders/order/order_items_bloc.h"
#include "orders/order_shell.h"
#include "orders/product/product_bloc.h"
#include "orders/screens/order_widgets.h"
#include "orders/screens/orders_style.h"
#include "shared_screens/hide_phone_number.h"
#include "ui/forms/normal_text_field_cs_view.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/text_fields/text_controller.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::orders {

namespace {

using K = ClinicOrderStyle;

QLabel *sectionTitle(const QString &text)
{
    return orderLabel(text, K::titleFont, K::text, true);
}

QToolButton *roundButton(const QString &glyph, QRgb fill, const QString &name)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(glyph);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(int(K::stepperSide), int(K::stepperSide));
    // A corner radius of half the side turns the square button into a circle.
    button->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; color: white; border: none; border-radius: "
                       "%2px; font-weight: bold; }")
            .arg(orderCss(fill))
            .arg(int(K::stepperSide / 2)));
    return button;
}

// A tap on the label selects its option, as a tap on the radio button does.
class OptionLabel final : public QLabel
{
public:
    OptionLabel(const QString &text, std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        // Plain text, so that a title with markup characters in it is shown as written.
        setTextFormat(Qt::PlainText);
        setText(text);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

void setLabelColour(QLabel *label, QRgb colour)
{
    // Starts from the label's own palette so that its other colours stay as they are.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    label->setPalette(palette);
}

} // namespace

CreateOrder::CreateOrder(OrderScreensDeps deps, std::optional<OrderListModel> order, TypeOrder type,
                         RelativeUnit sx, RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_order(std::move(order))
    , m_type(type)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_phone(new TextController(QString(), this))
    , m_name(new TextController(QString(), this))
    , m_address(new TextController(QString(), this))
    , m_customerType(new TextController(QString(), this))
    , m_storeAddress(new TextController(QString(), this))
    , m_discountText(new TextController(QString(), this))
{
    setObjectName(QStringLiteral("CreateOrder"));
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);

    // What the form asks of the lists around it when it opens, in this order.
    if (m_deps.products)
        m_deps.products->add(RefreshProductsEvent{});
    if (m_deps.shell)
        m_deps.shell->fetchSpaStores(this);
    if (m_deps.products)
        m_deps.products->add(GetProductsEvent{});
    if (m_deps.items)
        m_deps.items->add(GetOrderItemsEvent{});
    // Filled in before the phone is connected to onPhoneChanged(): a prefilled number of 10
    // characters would otherwise start a customer lookup, whose answer could replace the name and
    // address of the order.
    if (m_order) {
        m_phone->setText(m_order->customerPhone);
        m_name->setText(m_order->customerName);
        m_address->setText(m_order->address);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QHBoxLayout *bar = addOrderTitleBar(column, texts.text(OrderText::orderCreating), m_sx);
    // A shown order is not changed in place: the pencil opens a second form in edit mode through
    // edit().
    if (m_type == TypeOrder::view) {
        auto *pencil = new QToolButton;
        pencil->setObjectName(QStringLiteral("editOrder"));
        pencil->setText(QStringLiteral("✎"));
        pencil->setAutoRaise(true);
        pencil->setCursor(Qt::PointingHandCursor);
        pencil->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: %2px; }")
                                  .arg(orderCss(K::edit))
                                  .arg(K::editIcon));
        connect(pencil, &QToolButton::clicked, this, [this] { edit(); });
        bar->addWidget(pencil);
        m_edit = pencil;
    }

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("createOrderScroll"));
    // The holder takes the width of the viewport, so the form scrolls vertically and needs no
    // horizontal bar.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *holder = new QWidget;
    auto *outer = new QVBoxLayout(holder);
    const int side = px(m_sx(K::padding));
    outer->setContentsMargins(side, side, side, side);
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("createOrderCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names the card itself; without it the white background and the round corners
    // would pass on to the widgets inside.
    card->setStyleSheet(
        QStringLiteral("#createOrderCard { background: white; border-radius: %1px; }")
            .arg(int(K::cardRadius)));
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(side, side, side, side);
    cardColumn->setSpacing(px(m_sy(K::cardSpacing)));
    buildCustomer(cardColumn);
    cardColumn->addWidget(orderDivider(m_sy));
    buildStores(cardColumn);
    cardColumn->addWidget(orderDivider(m_sy));
    buildProducts(cardColumn);
    cardColumn->addWidget(orderDivider(m_sy));
    buildDiscount(cardColumn);
    // Starts empty; renderLines() fills it once a product is chosen.
    m_linesBox = new QWidget;
    m_linesBox->setObjectName(QStringLiteral("productLines"));
    m_linesLayout = new QVBoxLayout(m_linesBox);
    m_linesLayout->setContentsMargins(0, 0, 0, 0);
    cardColumn->addWidget(m_linesBox);
    cardColumn->addWidget(orderDivider(m_sy));
    buildTotals(cardColumn);
    buildSubmit(cardColumn);
    outer->addWidget(card);
    outer->addStretch(1);
    scroll->setWidget(holder);
    // The page's picture shows through the scrolling area around the card.
    scroll->viewport()->setAutoFillBackground(false);
    // setWidget() switches background filling on for its widget, so this has to come after that
    // call.
    holder->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    connect(m_phone, &TextController::textChanged, this,
            [this](const QString &text) { onPhoneChanged(text); });
    if (m_deps.shell) {
        m_deps.shell->followCustomerLookup(this, this, [this](const CustomerLookupStep &step) {
            // A lookup that starts empties the customer's fields, so that the details of the
            // customer found before do not stand beside a new phone. A finished lookup without a
            // match changes nothing, and of several matches the first is taken.
            if (step.loading) {
                m_name->clear();
                m_address->clear();
                m_customerType->clear();
                return;
            }
            if (step.found.isEmpty())
                return;
            const customers::Customer &first = step.found.first();
            m_name->setText(first.name);
            m_address->setText(first.address);
            m_customerType->setText(first.type.name);
        });
    }
    // The listeners ignore the state they are handed, because the fill methods read it from the
    // bloc. That lets the same methods serve the first fill below.
    if (m_deps.items)
        m_deps.items->listen(this, [this](const OrderItemsState &) { fillCategories(); });
    if (m_deps.products)
        m_deps.products->listen(this, [this](const ProductState &) { fillProducts(); });
    fillCategories();
    fillProducts();
    renderDiscount();
}

CreateOrder::~CreateOrder() = default;

void CreateOrder::paintEvent(QPaintEvent *)
{
    paintOrderBackground(this);
}

bool CreateOrder::customerEditable() const
{
    // A form without an order stays editable even when opened as a view, since there is nothing to
    // show. With an order, a type other than create or edit locks the customer's fields.
    return m_type == TypeOrder::create || m_type == TypeOrder::edit || !m_order;
}

NormalTextField *CreateOrder::field(const QString &title, const QString &hint,
                                    TextController *controller, bool editable, bool several)
{
    NormalTextField::Params params;
    params.title = title;
    params.hintText = hint;
    params.isEditable = editable;
    params.isMultiple = several;
    // The text lives in the controller and not in the field, so a field can be dropped and built
    // again over the same controller, as renderLines() does.
    return new NormalTextFieldCsView(m_sy, m_sx, NormalTextFieldType1::text, std::move(params),
                                     controller);
}

void CreateOrder::buildCustomer(QVBoxLayout *card)
{
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    const bool editable = customerEditable();
    if (editable) {
        m_phoneField = field(texts.text(OrderText::phoneNumber),
                             texts.text(OrderText::enterCustomerPhone), m_phone, true);
        m_phoneField->setObjectName(QStringLiteral("customerPhone"));
        card->addWidget(m_phoneField);
    } else {
        // The phone of a shown order, masked by the signed-in user's rule.
        card->addWidget(orderLabel(texts.text(OrderText::phoneNumber), K::font, K::text, true));
        Hidephonenumber::Look look;
        look.fontSize = K::font;
        // The phone is read from its controller here, so the order's values have to be in place
        // before this method runs. Without a masking rule the default options apply.
        auto *masked = new Hidephonenumber(
            m_phone->text(), m_deps.masking ? m_deps.masking() : HidePhoneNumberOptions{}, look);
        masked->setObjectName(QStringLiteral("maskedPhone"));
        m_maskedPhone = masked;
        card->addWidget(masked);
    }
    m_nameField = field(texts.text(OrderText::customerName),
                        texts.text(OrderText::inputCustomerName), m_name, editable);
    m_addressField = field(texts.text(OrderText::address),
                           texts.text(OrderText::enterCustomerAddress), m_address, editable);
    m_typeField = field(texts.text(OrderText::customerType),
                        texts.text(OrderText::enterCustomerType), m_customerType, editable);
    card->addWidget(m_nameField);
    card->addWidget(m_addressField);
    card->addWidget(m_typeField);
}

void CreateOrder::buildStores(QVBoxLayout *card)
{
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    card->addWidget(sectionTitle(texts.text(OrderText::store)));
    m_storePicker = new QComboBox;
    m_storePicker->setObjectName(QStringLiteral("storePicker"));
    auto *model = new QStandardItemModel(m_storePicker);
    for (const SampleStore &store : m_stores) {
        // Rows follow the order of m_stores, because chooseStore() uses the picker's row as an
        // index into that list.
        auto *item = new QStandardItem(store.name + QLatin1Char('\n') + sampleStoreLine(store));
        // An inactive store differs in colour alone and can still be picked.
        item->setForeground(QColor::fromRgba(store.isActive ? K::text : K::inactive));
        model->appendRow(item);
    }
    m_storePicker->setModel(model);
    m_storePicker->setPlaceholderText(texts.text(OrderText::chooseStore));
    // Setting the model may select its first entry; -1 clears that so that the placeholder shows
    // and no store seems chosen.
    m_storePicker->setCurrentIndex(-1);
    // activated is sent for a pick by the user and not for setCurrentIndex(). The three pickers
    // rely on this: with currentIndexChanged, the calls in the choose and fill methods would come
    // back as new choices.
    connect(m_storePicker, &QComboBox::activated, this, [this](int index) { chooseStore(index); });
    card->addWidget(m_storePicker);
    m_storeAddressField = field(texts.text(OrderText::address), texts.text(OrderText::chooseStore),
                                m_storeAddress, false);
    card->addWidget(m_storeAddressField);
}

void CreateOrder::buildProducts(QVBoxLayout *card)
{
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    card->addWidget(sectionTitle(texts.text(OrderText::chooseProductType)));
    m_categoryPicker = new QComboBox;
    m_categoryPicker->setObjectName(QStringLiteral("categoryPicker"));
    m_categoryPicker->setPlaceholderText(texts.text(OrderText::chooseProductType));
    connect(m_categoryPicker, &QComboBox::activated, this,
            [this](int index) { chooseCategory(index); });
    card->addWidget(m_categoryPicker);
    card->addWidget(sectionTitle(texts.text(OrderText::chooseProductName)));
    m_productBox = new QWidget;
    auto *box = new QVBoxLayout(m_productBox);
    box->setContentsMargins(0, 0, 0, 0);
    m_productPicker = new QComboBox;
    m_productPicker->setObjectName(QStringLiteral("productPicker"));
    m_productPicker->setPlaceholderText(texts.text(OrderText::chooseProductName));
    connect(m_productPicker, &QComboBox::activated, this,
            [this](int index) { chooseProduct(index); });
    box->addWidget(m_productPicker);
    // Half opacity and no input until a category is chosen.
    auto *dim = new QGraphicsOpacityEffect(m_productBox);
    dim->setOpacity(0.5);
    m_productBox->setGraphicsEffect(dim);
    // Disabling the box is what blocks the picker inside it; the effect merely dims it.
    // chooseCategory() lifts both.
    m_productBox->setEnabled(false);
    card->addWidget(m_productBox);
}

void CreateOrder::buildDiscount(QVBoxLayout *card)
{
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    card->addWidget(sectionTitle(texts.text(OrderText::discount)));
    auto *row = new QHBoxLayout;
    m_percent = new QRadioButton;
    m_percent->setObjectName(QStringLiteral("discountPercent"));
    // Sibling radio buttons would otherwise switch each other off by themselves. Here m_discount
    // decides, and renderDiscount() sets both buttons from it.
    m_percent->setAutoExclusive(false);
    m_percentLabel = new OptionLabel(texts.text(OrderText::discount) + QStringLiteral(" %"),
                                     [this] { chooseDiscount(0); });
    m_byProduct = new QRadioButton;
    m_byProduct->setObjectName(QStringLiteral("discountByProduct"));
    m_byProduct->setAutoExclusive(false);
    m_byProductLabel =
        new OptionLabel(texts.text(OrderText::discountsByProduct), [this] { chooseDiscount(1); });
    // Without automatic exclusion, a click on the option already chosen unchecks its button.
    // chooseDiscount() redraws even when the value is unchanged, which checks it again. The
    // clicked signal is not sent by setChecked(), so the redraw does not loop.
    connect(m_percent, &QRadioButton::clicked, this, [this] { chooseDiscount(0); });
    connect(m_byProduct, &QRadioButton::clicked, this, [this] { chooseDiscount(1); });
    row->addWidget(m_percent);
    row->addWidget(m_percentLabel);
    row->addSpacing(px(m_sx(K::choiceGap)));
    row->addWidget(m_byProduct);
    row->addWidget(m_byProductLabel, 1);
    card->addLayout(row);
    m_discountInput = field(QString(), texts.text(OrderText::inputDiscount), m_discountText, true);
    m_discountInput->setObjectName(QStringLiteral("discountInput"));
    card->addWidget(m_discountInput);
}

void CreateOrder::buildTotals(QVBoxLayout *card)
{
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    const auto pair = [&](NormalTextField *left, NormalTextField *right) {
        auto *row = new QHBoxLayout;
        // Equal stretch factors share the row evenly between the two fields.
        row->addWidget(left, 1);
        row->addWidget(right, 1);
        card->addLayout(row);
    };
    const auto blank = [&](OrderText label, OrderText hint) {
        return field(texts.text(label), texts.text(hint), new TextController(QString(), this),
                     false);
    };
    pair(blank(OrderText::totalBeforeTax, OrderText::totalTaxPrice),
         blank(OrderText::note, OrderText::totalDeduction));
    pair(blank(OrderText::totalTax, OrderText::totalTax),
         blank(OrderText::total, OrderText::total));
}

void CreateOrder::buildSubmit(QVBoxLayout *card)
{
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    auto *button = new OrderTapArea([this] { submit(); });
    button->setObjectName(QStringLiteral("submitOrder"));
    button->setAttribute(Qt::WA_StyledBackground);
    button->setStyleSheet(QStringLiteral("#submitOrder { background: %1; border-radius: %2px; }")
                              .arg(orderCss(K::accent))
                              .arg(K::submitRadius));
    button->setFixedHeight(px(m_sy(K::submitHeight)));
    auto *row = new QHBoxLayout(button);
    QLabel *label =
        orderLabel(texts.text(OrderText::submitOrder), K::titleFont, AppColors::white, true);
    label->setAlignment(Qt::AlignCenter);
    row->addWidget(label);
    m_submit = button;
    card->addWidget(button);
}

// Runs at each change of the phone, so the lookup starts when the tenth character arrives and
// again when one is deleted and retyped; an eleventh asks for nothing. A locked form never
// searches.
void CreateOrder::onPhoneChanged(const QString &text)
{
    // Exactly 10 characters, spaces counted, asks for the customer.
    if (!customerEditable() || text.size() != 10 || !m_deps.shell)
        return;
    // Trimmed after the length check: a space followed by 9 digits passes as 10 characters and is
    // searched as 9 digits.
    m_deps.shell->searchCustomerByPhone(this, text.trimmed());
}

void CreateOrder::setPhone(const QString &text)
{
    // The text goes into the controller that onPhoneChanged() follows, so a number set here can
    // start a lookup as a typed one does. A locked form ignores it, since its masked label was
    // built from the order's phone.
    if (customerEditable())
        m_phone->setText(text);
}

void CreateOrder::chooseStore(int index)
{
    if (index < 0 || index >= m_stores.size())
        return;
    m_store = m_stores[index];
    // Already so after a pick by the user; it brings the picker along when the method is called
    // directly. chooseCategory() does the same.
    m_storePicker->setCurrentIndex(index);
    m_storeAddress->setText(m_store->name);
}

void CreateOrder::fillCategories()
{
    QList<IdName> categories;
    IdName all;
    // The entry for all categories takes row 0. Its id -1 makes ProductBloc ask for pages without
    // a category, and the categories of the items state follow from row 1.
    all.id = -1;
    all.name = QStringLiteral("Tất cả");
    all.nameEn = QStringLiteral("All");
    all.nameVi = QStringLiteral("Tất cả");
    categories << all;
    if (m_deps.items)
        categories << orderItemsFieldsOf(m_deps.items->state()).categories;
    // The listener calls this for other changes of the state too; an equal list leaves the picker
    // and its selection alone.
    if (categories == m_categories)
        return;
    m_categories = categories;
    m_categoryPicker->clear();
    for (const IdName &category : m_categories)
        m_categoryPicker->addItem(category.name);
    int selected = -1;
    // clear() has dropped the selection, so the chosen category is looked up by value in the new
    // list. If it is gone, indexOf() gives -1 and the placeholder shows, while m_category keeps
    // its value.
    if (m_category)
        selected = int(m_categories.indexOf(*m_category));
    m_categoryPicker->setCurrentIndex(selected);
}

void CreateOrder::fillProducts()
{
    const QList<Product> products =
        m_deps.products ? pagedFieldsOf<Product>(m_deps.products->state()).items : QList<Product>{};
    // States that leave the products as they were, such as a change of loading alone, end here
    // without rebuilding the picker.
    if (products == m_products)
        return;
    m_products = products;
    m_productPicker->clear();
    for (const Product &product : m_products)
        m_productPicker->addItem(product.name);
    // The first chosen product shows while it is among the entries.
    int shown = -1;
    if (!m_lines.isEmpty()) {
        for (int i = 0; i < m_products.size(); ++i) {
            // Compared by id, so the product is still found when its other details differ in the
            // new list.
            if (m_products[i].id == m_lines.first().product.id) {
                shown = i;
                break;
            }
        }
    }
    m_productPicker->setCurrentIndex(shown);
}

void CreateOrder::chooseCategory(int index)
{
    if (index < 0 || index >= m_categories.size())
        return;
    m_category = m_categories[index];
    m_categoryPicker->setCurrentIndex(index);
    // Clearing the effect also deletes it. On a later choice there is none left, and these two
    // calls change nothing.
    m_productBox->setGraphicsEffect(nullptr);
    m_productBox->setEnabled(true);
    // The narrowed list does not come back from this call: it arrives later through the listener,
    // which runs fillProducts(). Lines already added stay, whichever category they came from.
    if (m_deps.products)
        m_deps.products->add(ChooseProductCategoryEvent{*m_category});
}

void CreateOrder::chooseProduct(int index)
{
    if (!m_category || index < 0 || index >= m_products.size())
        return;
    if (m_category->name.isEmpty())
        return;
    // Each pick appends a line, so picking the same product twice gives two lines with their own
    // quantities and inputs.
    Line line;
    // The line keeps its own copy of the product, so it outlasts the list being replaced when the
    // category changes.
    line.product = m_products[index];
    // Copies of a Line share this one list, so the copy that removeLine() takes out reaches the
    // same controllers.
    line.inputs = std::make_shared<QList<TextController *>>();
    // The slots are fixed by position, as renderLines() reads them: 0 unit, 1 price before tax, 2
    // tax rate, 3 discount, 4 price, 5 note. A new input needs a further slot here as well.
    for (int i = 0; i < 6; ++i)
        line.inputs->append(new TextController(QString(), this));
    m_lines.append(line);
    // The picker shows the product of the first line, not the latest pick: after A and then B it
    // goes back to A. When A is not in the current list the index is -1 and the placeholder shows.
    const int first = int(m_products.indexOf(m_lines.first().product));
    m_productPicker->setCurrentIndex(first);
    renderLines();
}

void CreateOrder::chooseDiscount(int value)
{
    m_discount = value;
    renderDiscount();
}

void CreateOrder::renderDiscount()
{
    // Buttons, label colours and input are set from m_discount together, so they cannot disagree.
    // A value other than 0 or 1 would leave both options unchecked and the input hidden.
    m_percent->setChecked(m_discount == 0);
    m_byProduct->setChecked(m_discount == 1);
    setLabelColour(m_percentLabel, m_discount == 0 ? K::accent : K::text);
    setLabelColour(m_byProductLabel, m_discount == 1 ? K::accent : K::text);
    // Hiding the input keeps what was typed, because the text stays in m_discountText.
    m_discountInput->setVisible(m_discount == 1);
}

QRadioButton *CreateOrder::discountOption(int value) const
{
    // Null for a value that is neither 0 nor 1.
    return value == 0 ? m_percent : value == 1 ? m_byProduct : nullptr;
}

void CreateOrder::stepQuantity(int line, int delta)
{
    if (line < 0 || line >= m_lines.size())
        return;
    Line &changed = m_lines[line];
    // The quantity stops at 1: from 2 a step down gives 1, and a further one changes nothing.
    // Taking the line away is left to removeLine().
    if (delta < 0 && changed.quantity <= 1)
        return;
    // The sign of delta decides, not its size: 3 adds one and -3 takes one off.
    changed.quantity += delta < 0 ? -1 : 1;
    renderLines();
}

void CreateOrder::toggleLine(int line)
{
    if (line < 0 || line >= m_lines.size())
        return;
    // Folding a line drops its fields at the redraw, but what was typed stays in the controllers
    // and is there when it opens again.
    m_lines[line].expanded = !m_lines[line].expanded;
    renderLines();
}

void CreateOrder::removeLine(int line)
{
    if (line < 0 || line >= m_lines.size())
        return;
    const Line removed = m_lines.takeAt(line);
    // The controllers have the form as their parent, so without this they would stay until the
    // form itself goes.
    for (TextController *input : *removed.inputs)
        input->deleteLater();
    renderLines();
}

QWidget *CreateOrder::lineWidget(int index) const
{
    // Layout position and line index match because renderLines() adds one widget for each line, in
    // order. An index out of range gives no item and so null.
    QLayoutItem *item = m_linesLayout->itemAt(index);
    return item ? item->widget() : nullptr;
}

void CreateOrder::renderLines()
{
    // The lines are drawn again from what they hold; their inputs live in their controllers.
    while (QLayoutItem *item = m_linesLayout->takeAt(0)) {
        // The redraw often runs inside a click on a button of the very row being replaced, so the
        // widget is not deleted at once. It is hidden so that it does not show beside the new rows
        // until the event loop deletes it.
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        // takeAt() hands the layout item over to the caller, and deleting the item does not delete
        // its widget.
        delete item;
    }
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    // The handlers below capture the index by value, so they hold until m_lines next changes; a
    // change to the list has to be followed by a redraw.
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("productLine"));
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, px(m_sy(K::lineGap)), 0, px(m_sy(K::lineGap)));
        auto *row = new QHBoxLayout;
        auto *head = new OrderTapArea([this, i] { toggleLine(i); });
        head->setObjectName(QStringLiteral("lineHead"));
        auto *headRow = new QHBoxLayout(head);
        headRow->setContentsMargins(0, 0, 0, 0);
        headRow->addWidget(orderLabel(line.expanded ? QStringLiteral("▲") : QStringLiteral("▼"),
                                      K::smallFont, K::text));
        QLabel *name = orderLabel(line.product.name, K::font, K::text, true);
        // With the Ignored policy and a minimum of 1, a long product name cannot widen the row.
        // The name takes the width left over, and the quantity and remove buttons keep their
        // place.
        name->setMinimumWidth(1);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        headRow->addWidget(name, 1);
        row->addWidget(head, 1);
        QToolButton *minus = roundButton(QStringLiteral("−"), K::accent, QStringLiteral("minus"));
        connect(minus, &QToolButton::clicked, this, [this, i] { stepQuantity(i, -1); });
        QLabel *quantity = orderLabel(QString::number(line.quantity), K::font, K::text, true);
        quantity->setObjectName(QStringLiteral("quantity"));
        QToolButton *plus = roundButton(QStringLiteral("+"), K::accent, QStringLiteral("plus"));
        connect(plus, &QToolButton::clicked, this, [this, i] { stepQuantity(i, 1); });
        auto *remove = new QToolButton;
        remove->setObjectName(QStringLiteral("removeLine"));
        remove->setText(QStringLiteral("✕"));
        remove->setAutoRaise(true);
        remove->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; }").arg(orderCss(K::remove)));
        connect(remove, &QToolButton::clicked, this, [this, i] { removeLine(i); });
        row->addWidget(minus);
        row->addWidget(quantity);
        row->addWidget(plus);
        row->addWidget(remove);
        column->addLayout(row);
        if (line.expanded) {
            const QList<TextController *> &inputs = *line.inputs;
            const auto pair = [&](NormalTextField *left, NormalTextField *right) {
                auto *two = new QHBoxLayout;
                two->addWidget(left, 1);
                two->addWidget(right, 1);
                column->addLayout(two);
            };
            // Of the six inputs, the price before tax is the one that cannot be typed into.
            pair(field(texts.text(OrderText::unit), texts.text(OrderText::enterUnits), inputs[0],
                       true),
                 field(texts.text(OrderText::priceBeforeTax), texts.text(OrderText::priceBeforeTax),
                       inputs[1], false));
            pair(field(texts.text(OrderText::taxRate),
                       texts.text(OrderText::enterTaxRate) + QStringLiteral(" %"), inputs[2], true),
                 field(texts.text(OrderText::discount), texts.text(OrderText::inputDiscount),
                       inputs[3], true));
            column->addWidget(
                field(texts.text(OrderText::price), texts.text(OrderText::price), inputs[4], true));
            column->addWidget(field(texts.text(OrderText::note), texts.text(OrderText::inputNote),
                                    inputs[5], true, true));
        }
        m_linesLayout->addWidget(box);
    }
}

void CreateOrder::edit()
{
    Navigator *navigator = Navigator::of(this);
    // Checked before the new form is created, so that none is made without a navigator to take it.
    if (!navigator || !m_order)
        return;
    auto *form = new CreateOrder(m_deps, m_order, TypeOrder::edit, m_sx, m_sy);
    auto pushing = navigator->push(new PageTransition(form, PageTransitionType::slideToLeft));
    // The push is a task with a result; the empty handler drops it, as this form waits for nothing
    // from the edit form.
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

void CreateOrder::submit()
{
    // The form records nothing: submitting is defined by no one yet.
}

} // namespace zara::orders
