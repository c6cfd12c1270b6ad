/*
 * Shows the clinic orders held by a bloc as a list whose rows open in place. Scrolling, searching
 * and pulling down only add events to the bloc; its states come back through render, which picks
 * spinner, list or empty label and copies the orders into m_shown. Rows are built on demand from
 * m_shown and m_expanded, so both must be set before the list is told to insert, count or refresh
 * rows. A row's taps call back with its index, and the screen then refreshes rows or pushes the
 * order form.
 */
#include "orders/screens/list_order_screen.h"

#include "data/models/ticket.h"
#include "orders/clinic/order_list_bloc.h"
#include "orders/localization/order_texts.h"
#include "orders/screens/create_order.h"
#include "orders/screens/order_widgets.h"
#include "orders/screens/orders_style.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/motion/clock_animation.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/text_fields/search_text_field.h"

#include <QDateTime>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::orders {

namespace {

using K = ClinicOrderStyle;

// The column proportions of the titles and of every row: customer, status, date.
constexpr int kCustomerPart = 4;
constexpr int kStatusPart = 2;
constexpr int kDatePart = 2;

QLabel *clinicLabel(const QString &text, double size, QRgb colour, bool bold,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel *label = orderLabel(text, size, colour, bold);
    label->setAlignment(alignment);
    // The ignored width and the minimum of 1 stop a long text from widening its column, so the
    // stretch factors alone share out the width. With parts 4, 2 and 2, a row 400 px wide, spacing
    // aside, gives 200, 100 and 100.
    label->setMinimumWidth(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// A label cut with an ellipsis on one line at its width.
class ElidedLabel final : public QLabel
{
public:
    ElidedLabel(QString text, QWidget *parent = nullptr)
        : QLabel(parent)
        , m_full(std::move(text))
    {
        setTextFormat(Qt::PlainText);
        setMinimumWidth(1);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(m_full);
    }
    QString fullText() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // Cuts from m_full, not from the text now shown, so a label that grows wider gets its lost
        // characters back. The ignored width policy keeps this setText from asking for a new
        // width.
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    }

private:
    QString m_full;
};

// One line of the details: the label, ": " and the value.
QWidget *detailLine(const QString &label, const QString &value, RelativeUnit sy, int maxLines,
                    QWidget *trailing = nullptr)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    const int pad = px(sy(K::rowPadding) / 2);
    row->setContentsMargins(0, pad, 0, pad);
    auto *text = new QLabel;
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    QFont font = text->font();
    font.setPixelSize(int(K::font));
    text->setFont(font);
    const QString full = label + QStringLiteral(": ") + value;
    // A maxLines of 0 leaves the height free, so the order code and creator lines wrap as far as
    // they need.
    if (maxLines > 0) {
        // At most maxLines lines: the rest is cut with an ellipsis.
        const QFontMetrics metrics(font);
        text->setMaximumHeight(metrics.lineSpacing() * maxLines);
    }
    text->setText(full);
    text->setObjectName(QStringLiteral("detailText"));
    row->addWidget(text, 1);
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignTop);
    return line;
}

} // namespace

// Builds the row once for the given expanded value. The detail widgets exist only when it is true;
// otherwise details() and infoButton() stay null. Opening or closing a row therefore takes a new
// widget from buildRow.
OrderItemWidget::OrderItemWidget(OrderListModel order, bool expanded,
                                 std::function<void()> onToggle, std::function<void()> onOpen,
                                 bool vietnamese, RelativeUnit sx, RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_order(std::move(order))
    , m_expanded(expanded)
    , m_onToggle(std::move(onToggle))
    , m_onOpen(std::move(onOpen))
    , m_vietnamese(vietnamese)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
{
    setObjectName(QStringLiteral("OrderItemWidget"));
    const OrderTexts &texts = OrderTexts::of(m_vietnamese);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_summary = new OrderTapArea([this] { toggle(); });
    m_summary->setObjectName(QStringLiteral("orderSummary"));
    auto *line = new QHBoxLayout(m_summary);
    const int pad = px(m_sy(K::rowPadding));
    line->setContentsMargins(0, pad, 0, pad);
    auto *name = new ElidedLabel(m_order.customerName);
    QFont font = name->font();
    font.setPixelSize(int(K::font));
    name->setFont(font);
    line->addWidget(name, kCustomerPart);
    // The box takes the status column's share while the chip keeps its own size at the centre, so
    // only the pill, not the whole column, opens the status sheet.
    auto *chipBox = new QWidget;
    auto *chipRow = new QHBoxLayout(chipBox);
    chipRow->setContentsMargins(0, 0, 0, 0);
    auto *chip = new OrderTapArea([this] { openStatus(); });
    chip->setObjectName(QStringLiteral("statusChip"));
    auto *chipLayout = new QHBoxLayout(chip);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    chipLayout->addWidget(
        orderPill(texts.text(OrderText::clinicNew), K::smallFont, K::chip, K::chipRadius,
                  QMargins(K::chipPaddingX, K::chipPaddingY, K::chipPaddingX, K::chipPaddingY)));
    m_chip = chip;
    chipRow->addWidget(chip, 0, Qt::AlignCenter);
    line->addWidget(chipBox, kStatusPart);
    m_date = clinicLabel(shownDate(m_order.orderDate), K::font, K::text, false, Qt::AlignCenter);
    m_date->setObjectName(QStringLiteral("orderDate"));
    line->addWidget(m_date, kDatePart);
    column->addWidget(m_summary);

    if (m_expanded) {
        m_details = new QWidget;
        m_details->setObjectName(QStringLiteral("orderDetails"));
        auto *lines = new QVBoxLayout(m_details);
        lines->setContentsMargins(0, 0, 0, pad);
        lines->setSpacing(0);
        auto *info = new QToolButton;
        info->setObjectName(QStringLiteral("openOrder"));
        info->setText(QStringLiteral("i"));
        info->setFixedSize(K::infoButton, K::infoButton);
        info->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: 1px solid %1; "
                                           "border-radius: %2px; font-weight: bold; }")
                                .arg(orderCss(K::accent))
                                .arg(K::infoButton / 2));
        info->setCursor(Qt::PointingHandCursor);
        connect(info, &QToolButton::clicked, this, [this] { openOrder(); });
        m_info = info;
        lines->addWidget(detailLine(texts.text(OrderText::clinicOrderCode),
                                    QString::number(m_order.idOrder), m_sy, 0, info));
        lines->addWidget(orderDivider(m_sy));
        lines->addWidget(detailLine(texts.text(OrderText::clinicCreatedBy),
                                    m_order.createdBy.fullName, m_sy, 0));
        lines->addWidget(orderDivider(m_sy));
        lines->addWidget(detailLine(texts.text(OrderText::note), m_order.note, m_sy, K::noteLines));
        column->addWidget(m_details);
        // The details fade in.
        m_fade = new QGraphicsOpacityEffect(m_details);
        m_fade->setOpacity(0);
        m_details->setGraphicsEffect(m_fade);
        m_fading = new ClockAnimation(this);
        connect(m_fading, &ClockAnimation::valueChanged, this,
                [this](double value) { m_fade->setOpacity(value); });
        // Without the effect, later repaints draw the details directly. QWidget deletes the effect
        // it gives up, so m_fade must not be used once the fade has finished.
        connect(m_fading, &ClockAnimation::finished, this,
                [this] { m_details->setGraphicsEffect(nullptr); });
        m_fading->animateTo(1.0, K::fadeMs);
    }
    column->addWidget(orderDivider(m_sy));
}

QString OrderItemWidget::shownDate(const QString &orderDate)
{
    // Each format must match the whole text, so "2024-03-05" fails the two with a time and is read
    // by the third, giving "05-03-2024".
    for (const QString &format :
         {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
          QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime parsed = QDateTime::fromString(orderDate, format);
        if (parsed.isValid())
            return parsed.toString(QStringLiteral("dd-MM-yyyy"));
    }
    // Handles texts with a T between date and time. The date is written in the text's own zone,
    // without a change to local time: "2024-03-05T23:30:00Z" gives "05-03-2024" everywhere. A text
    // that fails here too, the empty one included, is returned unchanged.
    const QDateTime iso = QDateTime::fromString(orderDate, Qt::ISODateWithMs);
    if (iso.isValid())
        return iso.toString(QStringLiteral("dd-MM-yyyy"));
    return orderDate;
}

// The row does not change m_expanded itself: the callback leads to ListOrderScreen::toggleRow,
// which has the list refresh the rows concerned.
void OrderItemWidget::toggle()
{
    if (m_onToggle)
        m_onToggle();
}

void OrderItemWidget::openStatus()
{
    // The chip opens the ticket processing sheet for a blank ticket.
    MyDashboardBottomSheet::showTicketUpdating(this, QVariant::fromValue(tickets::Ticket{}));
}

void OrderItemWidget::openOrder()
{
    if (m_onOpen)
        m_onOpen();
}

ListOrderScreen::ListOrderScreen(OrderScreensDeps deps, RelativeUnit sx, RelativeUnit sy,
                                 QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
{
    setObjectName(QStringLiteral("ListOrderScreen"));
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    addOrderTitleBar(column, texts.text(OrderText::orderList), m_sx);

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("clinicPanel"));
    auto *body = new QVBoxLayout(m_body);
    const int side = px(m_sx(K::padding));
    body->setContentsMargins(side, px(m_sy(K::padding)), side, px(m_sy(K::bottomGap)));

    SearchTextField::Options field;
    field.hint = texts.text(OrderText::enterSearchContent);
    field.onSubmitted = [this](const QString &text) { search(text); };
    m_search = new SearchTextField(m_sy, m_sx, field);
    m_search->setObjectName(QStringLiteral("clinicSearch"));
    body->addWidget(m_search);

    auto *titles = new QHBoxLayout;
    titles->setContentsMargins(0, px(m_sy(K::rowPadding)), 0, px(m_sy(K::rowPadding)));
    titles->addWidget(clinicLabel(texts.text(OrderText::clinicCustomer), K::font, K::text, true),
                      kCustomerPart);
    titles->addWidget(
        clinicLabel(texts.text(OrderText::clinicStatus), K::font, K::text, true, Qt::AlignCenter),
        kStatusPart);
    titles->addWidget(clinicLabel(texts.text(OrderText::clinicDeliveryDate), K::font, K::text, true,
                                  Qt::AlignCenter),
                      kDatePart);
    body->addLayout(titles);
    body->addWidget(orderDivider(m_sy));

    // The list, the spinner and the empty label share the room below the titles, and render keeps
    // exactly one of them visible.
    m_list = new LazyListView;
    m_list->setObjectName(QStringLiteral("clinicOrders"));
    m_list->setSpacing(0);
    m_list->setRowBuilder([this](int index) { return buildRow(index); },
                          [this](int) { return px(m_sy(K::rowEstimate)); });
    body->addWidget(m_list, 1);
    m_pull = new PullToRefresh(
        m_list, [this] { refresh(); }, m_body);
    m_spinner = new CircularSpinner(4.0, QColor::fromRgba(K::accent));
    m_spinner->setObjectName(QStringLiteral("clinicSpinner"));
    m_spinner->setFixedSize(K::spinnerSide, K::spinnerSide);
    body->addWidget(m_spinner, 1, Qt::AlignCenter);
    m_empty = clinicLabel(texts.text(OrderText::noData), K::font, K::text, false, Qt::AlignCenter);
    m_empty->setObjectName(QStringLiteral("clinicEmpty"));
    body->addWidget(m_empty, 1);
    column->addWidget(m_body, 1);

    UtilsButton::Params params;
    params.icon = QStringLiteral("assets/icons/icon_add");
    QPointer<ListOrderScreen> self(this);
    // The handler is moved into the button and checks the screen through a QPointer, so a call
    // that comes after the screen is deleted does nothing.
    params.onTap = [self] {
        if (self)
            self->createOrder();
    };
    params.direct = true;
    m_button = new UtilsButton(m_sy, m_sx, std::move(params), this);
    m_button->setObjectName(QStringLiteral("clinicCreateOrder"));

    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
    // Listening starts before the first request, so no state that it causes is missed. The closing
    // render() covers the state the bloc already has, and a screen without a bloc, which shows the
    // empty label.
    if (m_deps.clinicOrders) {
        m_deps.clinicOrders->listen(this, [this](const OrderListState &) { render(); });
        m_deps.clinicOrders->add(OrderListRequested{});
    }
    render();
}

QWidget *ListOrderScreen::createButton() const
{
    return m_button ? m_button->mainButton() : nullptr;
}

// Gives null for the plain filler widget that buildRow returns for an index out of range, as well
// as for a row not built.
OrderItemWidget *ListOrderScreen::row(int index) const
{
    QWidget *built = m_list->rowWidget(index);
    return built ? qobject_cast<OrderItemWidget *>(built) : nullptr;
}

void ListOrderScreen::render()
{
    const OrderListState state =
        m_deps.clinicOrders ? m_deps.clinicOrders->state() : OrderListState(OrderListInitial{});
    const bool loading = std::holds_alternative<OrderListLoading>(state);
    // Only these two states are asked for their fields. An error carries an order list as well, so
    // the rows it still holds stay on screen after a failed load.
    const bool shows = std::holds_alternative<OrderListSuccess>(state) ||
                       std::holds_alternative<OrderListError>(state);
    const QList<OrderListModel> orders =
        shows ? orderListFieldsOf(state).orderList : QList<OrderListModel>{};
    m_spinner->setVisible(loading);
    m_list->setVisible(!loading && !orders.isEmpty());
    m_empty->setVisible(!loading && orders.isEmpty());
    if (loading) {
        // A refresh ends at once: the spinner stands in for the list until page 1 is back.
        m_pull->finishRefresh();
        // m_shown and the list keep their rows behind the spinner. If the same orders come back,
        // the comparison below finds nothing to rebuild.
        return;
    }
    if (orders == m_shown && m_list->count() == orders.size())
        return;
    // A next page is told from a new list by its start: with 20 orders shown, 40 orders whose
    // first 20 are equal insert 20 rows at index 20. Going from an empty list to the first page
    // counts as growth too. Anything else, such as a shorter search result, sets the count anew.
    const bool grows = orders.size() > m_shown.size() && orders.mid(0, m_shown.size()) == m_shown &&
                       m_list->count() == m_shown.size();
    const int before = int(m_shown.size());
    m_shown = orders;
    if (grows)
        m_list->insertRows(before, int(orders.size()) - before);
    else
        m_list->setCount(int(orders.size()));
}

QWidget *ListOrderScreen::buildRow(int index)
{
    if (index < 0 || index >= m_shown.size())
        return new QWidget;
    // The callbacks keep the index, not the order, so a tap acts on what m_shown holds at that
    // position by then.
    return new OrderItemWidget(
        m_shown[index], index == m_expanded, [this, index] { toggleRow(index); },
        [this, index] { openOrder(index); }, m_deps.vietnamese, m_sx, m_sy);
}

// One row is open at a time, so at most two are refreshed. With row 2 open, a tap on row 5
// refreshes 2 and 5; a second tap on 5 sets -1 and refreshes only 5. m_expanded changes first, as
// buildRow compares the index with it.
void ListOrderScreen::toggleRow(int index)
{
    const int before = m_expanded;
    m_expanded = m_expanded == index ? -1 : index;
    if (before >= 0 && before < m_list->count())
        m_list->refreshRow(before);
    if (m_expanded >= 0 && m_expanded != before && m_expanded < m_list->count())
        m_list->refreshRow(m_expanded);
}

void ListOrderScreen::onScrolled()
{
    if (!m_deps.clinicOrders)
        return;
    const qint64 max = m_list->maxScrollOffset();
    // A max of 0 means that everything fits; without that check 0 >= 0 would ask for more. With a
    // max of 2000 the request starts at an offset of 1800, and each scroll step beyond it adds the
    // event again.
    if (max > 0 && double(m_list->scrollOffset()) >= K::nextPageAt * double(max))
        m_deps.clinicOrders->add(OrderListLoadMore{});
}

void ListOrderScreen::search(const QString &text)
{
    if (m_deps.clinicOrders)
        m_deps.clinicOrders->add(OrderListSearchLocal{text});
}

void ListOrderScreen::refresh()
{
    // With no bloc there is no loading state to end the pull in render, so it must be ended here.
    if (!m_deps.clinicOrders) {
        m_pull->finishRefresh();
        return;
    }
    m_deps.clinicOrders->add(OrderListRequested{});
    m_pull->finishRefresh();
}

void ListOrderScreen::createOrder()
{
    pushForm(std::nullopt, TypeOrder::create);
}

void ListOrderScreen::openOrder(int index)
{
    if (index >= 0 && index < m_shown.size())
        pushForm(m_shown[index], TypeOrder::view);
}

void ListOrderScreen::pushForm(std::optional<OrderListModel> order, TypeOrder type)
{
    // The navigator is looked up before the form is made, because the form has no parent and would
    // be left without an owner if there were nowhere to push it.
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    auto *form = new CreateOrder(m_deps, std::move(order), type, m_sx, m_sy);
    auto pushing = navigator->push(new PageTransition(form, PageTransitionType::slideToLeft));
    // The result of the closed page is ignored, so returning from the form does not by itself
    // reload the orders.
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

void ListOrderScreen::paintEvent(QPaintEvent *)
{
    paintOrderBackground(this);
}

void ListOrderScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButton();
}

// The button belongs to no layout, so each resize has to stretch it over the whole screen and
// raise it above the body.
void ListOrderScreen::placeButton()
{
    if (!m_button)
        return;
    m_button->setGeometry(rect());
    m_button->raise();
}

} // namespace zara::orders
