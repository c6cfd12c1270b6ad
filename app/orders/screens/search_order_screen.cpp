/*
 * Shows a customer's purchases in a searchable list and opens the lines of one purchase on a page
 * of its own. The screen adds fetch and search events to the bloc, and each state that comes back
 * goes to render(), which sets m_busy and builds the result area anew. m_busy in turn holds back
 * the search buttons and both search methods. A row keeps its own PurchaseDetail and passes a copy
 * to the detail page, so an open page does not depend on the list behind it. Small helpers at the
 * top give both pages the same title bar, panels, dividers and text cells.
 */
#include "orders/screens/search_order_screen.h"

#include "orders/localization/order_texts.h"
#include "orders/screens/order_widgets.h"
#include "orders/screens/orders_style.h"
#include "orders/search_order/search_order_bloc.h"
#include "ui/assets/icon_font.h"
#include "ui/assets/kit_assets.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/text/plain_label.h"
#include "ui/theme/money_format.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::orders {

namespace {

// Writes a colour for a style sheet and keeps its alpha only when it matters: 0xffff0000 gives
// "#ff0000", while 0x80ff0000 gives "#80ff0000".
QString rgb(QRgb color)
{
    const QColor c = QColor::fromRgba(color);
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

// The identity scale. The search screen uses it for m_sx and m_sy and passes them on to its rows,
// so the style's numbers reach px() unchanged.
double unit(double units)
{
    return units;
}

// A cell whose width comes from its stretch factor and not from its text. The ignored size hint
// and the minimum width of 1 keep a long text from widening its column and breaking the ratios of
// the row.
QLabel *textCell(const QString &text, double size, QRgb color, Qt::Alignment align,
                 bool bold = false)
{
    auto *label = new PlainLabel(text);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setMinimumWidth(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; %3 background: transparent;")
                             .arg(rgb(color))
                             .arg(px(size))
                             .arg(bold ? QStringLiteral("font-weight: bold;") : QString()));
    return label;
}

QWidget *thinDivider(double thickness)
{
    auto *line = new QWidget;
    // A divider keeps at least one pixel, so a thickness that px() brings down to 0 does not make
    // the line vanish.
    line->setFixedHeight(std::max(1, px(thickness)));
    line->setStyleSheet(QStringLiteral("background: %1;").arg(rgb(OrdersStyle::divider)));
    return line;
}

// The white title bar with its back control and black title.
QWidget *titleBar(const QString &title, QWidget *page)
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("ordersTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector keeps the white background on the bar itself; a bare rule would be inherited
    // by the button and the title.
    bar->setStyleSheet(QStringLiteral("#ordersTitleBar { background: white; }"));
    bar->setFixedHeight(px(OrdersStyle::titleBarHeight));
    auto *row = new QHBoxLayout(bar);
    auto *back = new QToolButton;
    back->setObjectName(QStringLiteral("backButton"));
    back->setText(QStringLiteral("←"));
    back->setStyleSheet(QStringLiteral("QToolButton { border: none; font-size: %1px; }")
                            .arg(OrdersStyle::backIcon));
    back->setCursor(Qt::PointingHandCursor);
    // The navigator is looked up at the press, since the page is not yet placed in one while its
    // constructor runs. With the page as context, the connection ends when the page is destroyed.
    QObject::connect(back, &QToolButton::clicked, page, [page] {
        if (Navigator *navigator = Navigator::of(page))
            navigator->maybePop();
    });
    auto *text = new PlainLabel(title);
    text->setObjectName(QStringLiteral("pageTitle"));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: black; font-weight: 600; font-size: %1px;")
                            .arg(px(OrdersStyle::titleFont)));
    row->addWidget(back);
    row->addWidget(text, 1);
    // An empty space as wide as the back button balances it on the right, which keeps the title
    // centred on the whole bar. It is measured after the button's text and style are set, as both
    // change the size hint.
    row->addSpacing(back->sizeHint().width());
    return bar;
}

// The name serves as object name and as the id selector of the style, so it has to be a plain
// identifier that a style sheet accepts after "#".
QWidget *whitePanel(const char *name)
{
    auto *panel = new QWidget;
    panel->setObjectName(QLatin1String(name));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: %2px; }")
                             .arg(QLatin1String(name))
                             .arg(px(OrdersStyle::panelRadius)));
    return panel;
}

// A glyph of the icon font (search, info), or the fallback text without the font.
void setGlyph(QWidget *widget, char32_t glyph, const QString &fallback, double size)
{
    const QString family = IconFont::family();
    QFont font = widget->font();
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(px(size));
    widget->setFont(font);
    // The length of 1 is needed because the glyph is a single code point with no terminator after
    // it.
    const QString text = family.isEmpty() ? fallback : QString::fromUcs4(&glyph, 1);
    // Only labels and tool buttons receive the text; another kind of widget would get the font and
    // nothing else.
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
    else if (auto *button = qobject_cast<QToolButton *>(widget))
        button->setText(text);
}

// Keeps the ASCII digits in their order and drops the rest, digits of other scripts included: "+84
// 90-12" becomes "849012", and a text without digits becomes empty.
QString onlyDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

} // namespace

// ---- purchase row

SearchOderDetail::SearchOderDetail(PurchaseDetail purchase, int number, RelativeUnit sx,
                                   RelativeUnit sy, bool vietnamese, QWidget *parent)
    : QWidget(parent)
    , m_purchase(std::move(purchase))
    , m_vietnamese(vietnamese)
{
    // The row takes its horizontal sizes from sy as well, so sx has no effect here.
    Q_UNUSED(sx);
    setObjectName(QStringLiteral("purchaseRow"));
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(px(sy(OrdersStyle::rowPaddingX)), 0, px(sy(OrdersStyle::rowPaddingX)),
                            0);
    auto *receipt =
        new QPushButton(QString::number(number) + QStringLiteral(". ") + m_purchase.receiptId);
    receipt->setObjectName(QStringLiteral("receiptButton"));
    receipt->setFlat(true);
    receipt->setCursor(Qt::PointingHandCursor);
    // The button follows the same width rule as textCell(), so a long receipt id cannot squeeze
    // the count and the date.
    receipt->setMinimumWidth(1);
    receipt->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    receipt->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent;"
                                          " color: black; font-size: %1px; padding: 0; }")
                               .arg(px(sy(OrdersStyle::rowFont))));
    // The button takes its own mouse events, so a press on it does not also reach
    // mouseReleaseEvent() and the page opens once.
    QObject::connect(receipt, &QPushButton::clicked, this, [this] { open(); });
    auto *count = textCell(QString::number(m_purchase.items.size()), sy(OrdersStyle::rowFont),
                           OrdersStyle::text, Qt::AlignHCenter);
    count->setObjectName(QStringLiteral("lineCount"));
    auto *date =
        textCell(m_purchase.orderDate, sy(OrdersStyle::rowFont), OrdersStyle::text, Qt::AlignRight);
    date->setObjectName(QStringLiteral("orderDate"));
    auto *info = textCell(QString(), sy(OrdersStyle::infoIcon), OrdersStyle::info, Qt::AlignRight);
    setGlyph(info, 0xE88E, QStringLiteral("i"), sy(OrdersStyle::infoIcon));
    // Undoes the ignored width set by textCell(): the icon keeps a fixed width and the date gets
    // the rest of the last column.
    info->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    info->setFixedWidth(px(sy(OrdersStyle::infoWidth)));
    row->addWidget(receipt, 4);
    row->addWidget(count, 2);
    auto *dateBox = new QHBoxLayout;
    dateBox->addWidget(date, 1);
    dateBox->addWidget(info);
    row->addLayout(dateBox, 4);
    // The holder gives the cells a minimum height of their own, which leaves the divider below
    // them out of that height.
    auto *holder = new QWidget;
    holder->setLayout(row);
    holder->setMinimumHeight(px(sy(OrdersStyle::rowHeight)));
    column->addWidget(holder);
    column->addWidget(thinDivider(OrdersStyle::dividerThickness));
}

// Opens the lines of this purchase on a new page, both for the receipt button and for a tap
// elsewhere on the row. A row outside a navigator does nothing.
void SearchOderDetail::open()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // The page gets its own copy of the purchase, because the next render() deletes this row while
    // the page may still be open.
    auto pushed = navigator->push(new PageTransition(new OrderDetail(m_purchase, m_vietnamese),
                                                     PageTransitionType::slideToLeft));
    Q_UNUSED(pushed);
}

// The text cells do not handle the mouse, so their releases travel up to the row. Qt sends the
// release to the widget that was pressed, even when the pointer has moved away; the rectangle test
// drops a press that was dragged off the row.
void SearchOderDetail::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        open();
}

// ---- purchase lines

OrderDetail::OrderDetail(PurchaseDetail purchase, bool vietnamese, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("orderDetail"));
    const bool vi = vietnamese;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar(OrderTexts::of(vi).text(OrderText::orderInformation), this));
    // detailPanelTop counts from the top of the page, so the height already used by the title bar
    // is taken off.
    column->addSpacing(px(OrdersStyle::detailPanelTop - OrdersStyle::titleBarHeight));
    auto *panel = whitePanel("orderDetailPanel");
    panel->setMaximumHeight(px(OrdersStyle::detailPanelHeight));
    auto *outer = new QHBoxLayout;
    outer->setContentsMargins(px(OrdersStyle::side), 0, px(OrdersStyle::side), 0);
    outer->addWidget(panel);
    column->addLayout(outer, 1);
    column->addStretch(0);

    auto *inside = new QVBoxLayout(panel);
    inside->setContentsMargins(px(OrdersStyle::panelPadding), px(OrdersStyle::panelPadding),
                               px(OrdersStyle::panelPadding), px(OrdersStyle::bottomGap));
    inside->setSpacing(0);
    // Shared by the heading and the lines so that their columns correspond. Of 9 parts the code
    // and the name take 3 each, the quantity 1 and the total 2.
    const QList<int> ratios{3, 3, 1, 2};
    auto *header = new QHBoxLayout;
    const auto head = [&](OrderText entry, Qt::Alignment align) {
        return textCell(OrderTexts::of(vi).text(entry), OrdersStyle::lineFont, OrdersStyle::darkRed,
                        align, true);
    };
    header->addWidget(head(OrderText::productCode, Qt::AlignLeft), ratios[0]);
    header->addWidget(head(OrderText::productName, Qt::AlignLeft), ratios[1]);
    header->addWidget(head(OrderText::quantityShort, Qt::AlignHCenter), ratios[2]);
    header->addWidget(head(OrderText::totalPrice, Qt::AlignRight), ratios[3]);
    inside->addLayout(header);
    inside->addWidget(thinDivider(1));

    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // The list follows the width of the viewport, and the cells then divide that width by their
    // ratios.
    area->setWidgetResizable(true);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: white; } #orderLines { "
                                       "background: white; }"));
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("orderLines"));
    auto *lines = new QVBoxLayout(list);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    for (int i = 0; i < purchase.items.size(); ++i) {
        const OrderItem &item = purchase.items[i];
        auto *line = new QWidget;
        line->setObjectName(QStringLiteral("orderDetailItem"));
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, px(OrdersStyle::lineRowPaddingY), 0,
                                px(OrdersStyle::lineRowPaddingY));
        row->setSpacing(px(OrdersStyle::lineRowGap));
        // The one cell built as markup, so the order code is escaped first: a code "A<1" on the
        // first line becomes "<b>1.</b> A&lt;1". The code is also filled in last, so a "%1" inside
        // it is not taken for a placeholder.
        auto *code =
            textCell(QStringLiteral("<b>%1.</b> %2").arg(i + 1).arg(item.orderCode.toHtmlEscaped()),
                     OrdersStyle::lineFont, OrdersStyle::text, Qt::AlignHCenter);
        // This mark rests on the escaping above; any further text put into the cell has to be
        // escaped as well.
        OutsideText::markSanitisedHtml(code);
        row->addWidget(code, ratios[0]);
        auto *name =
            textCell(item.itemName, OrdersStyle::lineFont, OrdersStyle::text, Qt::AlignLeft);
        // A long name wraps and makes its line taller, where the other cells stay on one row of
        // text.
        name->setWordWrap(true);
        row->addWidget(name, ratios[1]);
        row->addWidget(textCell(QString::number(item.quantity), OrdersStyle::lineFont,
                                OrdersStyle::text, Qt::AlignHCenter),
                       ratios[2]);
        auto *sales = textCell(formatMoney(double(item.sales)) + QStringLiteral(" đ"),
                               OrdersStyle::lineFont, OrdersStyle::text, Qt::AlignRight);
        sales->setObjectName(QStringLiteral("lineSales"));
        row->addWidget(sales, ratios[3]);
        lines->addWidget(line);
        lines->addWidget(thinDivider(1));
    }
    // Takes up the spare height, so a few lines stay at the top instead of spreading over the
    // panel.
    lines->addStretch(1);
    area->setWidget(list);
    inside->addWidget(area, 1);
}

// Qt paints a parent before its children, so the title bar and the panel lie over this background.
void OrderDetail::paintEvent(QPaintEvent *)
{
    paintOrderBackground(this);
}

// ---- search screen

SearchOrderScreen::SearchOrderScreen(QString phone, QString brand,
                                     std::shared_ptr<SearchOrderBloc> bloc, bool vietnamese,
                                     QWidget *parent)
    : QWidget(parent)
    , m_phone(std::move(phone))
    , m_brand(std::move(brand))
    , m_bloc(std::move(bloc))
    , m_vietnamese(vietnamese)
    , m_sx(&unit)
    , m_sy(&unit)
{
    setObjectName(QStringLiteral("searchOrderScreen"));
    const bool vi = vietnamese;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar(OrderTexts::of(vi).text(OrderText::orderList), this));

    auto *body = new QVBoxLayout;
    const int side = px(m_sx(OrdersStyle::side));
    body->setContentsMargins(side, px(m_sy(OrdersStyle::bodyPaddingY)), side,
                             px(m_sy(OrdersStyle::bodyPaddingY)));
    body->setSpacing(px(m_sy(OrdersStyle::bodyGap)));
    column->addLayout(body, 1);

    // A search row: the input with its clear icon, and the search button.
    const auto searchRow = [&](QLineEdit *&field, QToolButton *&button, const QString &hint,
                               const char *name) {
        // field and button are references to the screen's member pointers, so calling this is what
        // sets them. Both calls have to come before the connections and refreshButtons(), which
        // use those pointers.
        auto *row = new QHBoxLayout;
        field = new QLineEdit;
        field->setObjectName(QLatin1String(name));
        field->setPlaceholderText(hint);
        field->setClearButtonEnabled(true);
        field->setMinimumHeight(px(m_sy(OrdersStyle::searchButton)));
        // The placeholders are filled by number, not by position: radius, font size, then padding,
        // although %3 stands before %2 in the text.
        field->setStyleSheet(
            QStringLiteral(
                "QLineEdit { background: white; border: 1px solid white;"
                " border-radius: %1px; padding: 0 %3px; font-size: %2px; color: black; }")
                .arg(px(m_sy(OrdersStyle::searchFieldRadius)))
                .arg(px(m_sy(OrdersStyle::fieldFont)))
                .arg(OrdersStyle::fieldPaddingX));
        button = new QToolButton;
        setGlyph(button, 0xE8B6, QStringLiteral("⌕"), m_sy(OrdersStyle::searchIcon));
        button->setFixedSize(px(m_sy(OrdersStyle::searchButton)),
                             px(m_sy(OrdersStyle::searchButton)));
        button->setCursor(Qt::PointingHandCursor);
        row->addWidget(field, 1);
        row->addWidget(button);
        // Until this call the field and the button have no parent; joining the body layout makes
        // them children of the screen, which then owns them.
        body->addLayout(row);
    };
    searchRow(m_content, m_contentButton, OrderTexts::of(vi).text(OrderText::enterSearchContent),
              "contentField");
    searchRow(m_phoneInput, m_phoneButton,
              OrderTexts::of(vi).text(OrderText::enterPhoneNumberToSearch), "phoneField");
    m_contentButton->setObjectName(QStringLiteral("contentSearchButton"));
    m_phoneButton->setObjectName(QStringLiteral("phoneSearchButton"));
    // Only a hint for on-screen keyboards. It does not stop a paste or a hardware key, which is
    // why the handler below filters the text.
    m_phoneInput->setInputMethodHints(Qt::ImhDigitsOnly);

    QObject::connect(m_content, &QLineEdit::textChanged, this, [this] { refreshButtons(); });
    QObject::connect(m_phoneInput, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Letters and signs typed or pasted are dropped.
        const QString digits = onlyDigits(text);
        // setText() emits textChanged again, so this handler runs a second time inside the call.
        // For "09a1" the inner run sees "091", finds nothing to drop and refreshes the buttons;
        // the outer run then only has to return. Filtered text always passes the test, so this
        // cannot loop.
        if (digits != text) {
            m_phoneInput->setText(digits);
            return;
        }
        refreshButtons();
    });
    // The flag tells the Return key from a button press, which matters to the content search when
    // its field is empty.
    QObject::connect(m_content, &QLineEdit::returnPressed, this, [this] { searchContent(true); });
    QObject::connect(m_phoneInput, &QLineEdit::returnPressed, this, [this] { searchPhone(true); });
    QObject::connect(m_contentButton, &QToolButton::clicked, this,
                     [this] { searchContent(false); });
    QObject::connect(m_phoneButton, &QToolButton::clicked, this, [this] { searchPhone(false); });

    // The result panel: header, then the result area.
    auto *panel = whitePanel("resultPanel");
    auto *inside = new QVBoxLayout(panel);
    const int pad = px(OrdersStyle::panelPadding);
    inside->setContentsMargins(pad, pad, pad, pad);
    inside->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->addWidget(textCell(QStringLiteral("Id"), OrdersStyle::headerFont, OrdersStyle::darkRed,
                               Qt::AlignLeft, true),
                      4);
    header->addWidget(textCell(OrderTexts::of(vi).text(OrderText::quantity),
                               OrdersStyle::headerFont, OrdersStyle::darkRed, Qt::AlignHCenter,
                               true),
                      3);
    header->addWidget(textCell(OrderTexts::of(vi).text(OrderText::dateOfPurchase),
                               OrdersStyle::headerFont, OrdersStyle::darkRed, Qt::AlignHCenter,
                               true),
                      4);
    inside->addLayout(header);
    inside->addWidget(thinDivider(1));
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: white; } #resultArea { "
                                       "background: white; }"));
    m_result = new QWidget;
    m_result->setObjectName(QStringLiteral("resultArea"));
    m_resultLayout = new QVBoxLayout(m_result);
    m_resultLayout->setContentsMargins(0, 0, 0, 0);
    m_resultLayout->setSpacing(0);
    area->setWidget(m_result);
    inside->addWidget(area, 1);
    body->addWidget(panel, 1);

    // Listening starts before the current state is drawn and the first request is added, so no
    // answer to that request is missed. render() fills m_resultLayout, so the panel has to be
    // built by now. Without a bloc the result area stays empty and both searches do nothing.
    if (m_bloc) {
        m_bloc->listen(this, [this](const SearchOrderState &state) { render(state); });
        render(m_bloc->state());
        m_bloc->add(FetchOrderList{m_phone, m_brand, 0});
    }
    // Without a bloc render() has not run, and this call is the one that gives the buttons their
    // first look.
    refreshButtons();
}

QList<SearchOderDetail *> SearchOrderScreen::rows() const
{
    // Only direct children count. render() detaches old rows at once, so rows that still wait for
    // deletion are not returned.
    return m_result->findChildren<SearchOderDetail *>(QString(), Qt::FindDirectChildrenOnly);
}

// Whether a button can be pressed depends on m_busy alone. An empty field only changes the colour,
// because a press must still get through to move the focus into that field.
void SearchOrderScreen::refreshButtons()
{
    const auto look = [this](QToolButton *button, bool hasText) {
        button->setEnabled(!m_busy);
        button->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; color: white;"
                           " border: none; border-radius: %2px; }")
                .arg(rgb(hasText && !m_busy ? OrdersStyle::accent : OrdersStyle::buttonOff))
                .arg(px(m_sy(OrdersStyle::searchButtonRadius))));
    };
    look(m_contentButton, !m_content->text().isEmpty());
    look(m_phoneButton, !m_phoneInput->text().isEmpty());
}

// Searches by content within the purchases of the customer the screen was opened for. An empty
// text is sent when Return was pressed, while a button press with an empty field only moves the
// focus there.
void SearchOrderScreen::searchContent(bool fromKeyboard)
{
    // The disabled buttons do not stop the Return key in the fields, so a running search is
    // checked here too.
    if (m_busy || !m_bloc)
        return;
    const QString text = m_content->text();
    if (text.isEmpty() && !fromKeyboard) {
        m_content->setFocus();
        return;
    }
    m_bloc->add(SearchOrderList{m_phone, m_brand, text, 0});
}

// Searches by the typed number in place of m_phone and with no content text. m_phone itself stays
// as it was, so a later content search goes back to the customer the screen was opened for. Return
// and the button act alike here.
void SearchOrderScreen::searchPhone(bool fromKeyboard)
{
    Q_UNUSED(fromKeyboard);
    if (m_busy || !m_bloc)
        return;
    const QString phone = m_phoneInput->text();
    // An empty phone is never sent; the input takes the focus instead.
    if (phone.isEmpty()) {
        m_phoneInput->setFocus();
        return;
    }
    m_bloc->add(SearchOrderList{phone, m_brand, QString(), 0});
}

// Draws one state from scratch: the old contents go first, then exactly one of three kinds is
// built and recorded in m_resultKind.
void SearchOrderScreen::render(const SearchOrderState &state)
{
    // Only the loading state counts as busy, and it is set before refreshButtons() reads it.
    m_busy = std::holds_alternative<SearchOrderLoading>(state);
    refreshButtons();
    // takeAt() hands over the layout item but deletes nothing, so the item and its widget are
    // released separately. Stretches have no widget and lose only their item.
    while (QLayoutItem *item = m_resultLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            // Detaching removes the old row from m_result immediately, while deleteLater() lets a
            // handler of that widget that is still running finish first.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    // Makes a new spinner for each use, either alone in the middle of the area or below the rows.
    const auto spinner = [this] {
        auto *holder = new QWidget;
        holder->setObjectName(QStringLiteral("spinner"));
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(OrdersStyle::spinnerRoom, OrdersStyle::spinnerRoom,
                                OrdersStyle::spinnerRoom, OrdersStyle::spinnerRoom);
        auto *spin = new CircularSpinner(3.0, QColor::fromRgba(OrdersStyle::accent));
        spin->setFixedSize(OrdersStyle::spinnerSide, OrdersStyle::spinnerSide);
        row->addWidget(spin, 0, Qt::AlignCenter);
        return holder;
    };
    const SearchOrderFields &fields = searchOrderFieldsOf(state);
    const bool loaded = std::holds_alternative<SearchOrderLoaded>(state);
    // A state that is neither loaded nor an error shows the spinner. This covers more than the
    // loading state, so a spinner here does not by itself mean that the buttons are disabled.
    if (!loaded && !std::holds_alternative<SearchOrderError>(state)) {
        m_resultKind = QStringLiteral("spinner");
        m_resultLayout->addStretch(1);
        m_resultLayout->addWidget(spinner());
        m_resultLayout->addStretch(1);
        return;
    }
    const QList<PurchaseDetail> purchases = purchasesOf(fields.searchOrder);
    // Only a loaded answer with no purchases counts as no data. An error goes on to the rows and
    // shows the purchases its state still carries, which may be none.
    if (loaded && purchases.isEmpty()) {
        m_resultKind = QStringLiteral("noData");
        auto *label = textCell(OrderTexts::of(m_vietnamese).text(OrderText::noData),
                               m_sy(OrdersStyle::noDataFont), OrdersStyle::text, Qt::AlignCenter);
        label->setObjectName(QStringLiteral("noData"));
        // Added to the style from textCell(), which ends in a semicolon, so the colour and the
        // size stay in force.
        label->setStyleSheet(label->styleSheet() + QStringLiteral(" font-weight: 300;"));
        m_resultLayout->addStretch(1);
        m_resultLayout->addWidget(label);
        m_resultLayout->addStretch(1);
        return;
    }
    m_resultKind = QStringLiteral("rows");
    // Rows are numbered from 1 in the order of the answer, so the purchase at index 0 reads "1. "
    // before its receipt id. m_result as parent makes them the direct children that rows() looks
    // for.
    for (int i = 0; i < purchases.size(); ++i)
        m_resultLayout->addWidget(
            new SearchOderDetail(purchases[i], i + 1, m_sx, m_sy, m_vietnamese, m_result));
    // While more purchases are being loaded the present rows stay, and the spinner follows the
    // last one.
    if (fields.isLoadingMore)
        m_resultLayout->addWidget(spinner());
    // Keeps a short list at the top of the panel.
    m_resultLayout->addStretch(1);
}

void SearchOrderScreen::paintEvent(QPaintEvent *)
{
    paintOrderBackground(this);
}

} // namespace zara::orders
