/*
 * Builds the card that sums up one order, and the placeholder card with bars in its place. The
 * constructor creates all rows once from the order it takes over, and the tap handlers later read
 * that same stored order. Taps on separate areas lead to different places: the name line pushes
 * the customer's page through the navigator, the creator and updater lines go through the shell,
 * and the note block opens the notes sheet. The tap handler for the card as a whole is handed to
 * the base class.
 */
#include "orders/screens/order_info_card.h"

#include "orders/localization/order_texts.h"
#include "orders/order_shell.h"
#include "orders/screens/currency_text.h"
#include "orders/screens/orders_style.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "ui/images/shimmer_bar.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zara::orders {

namespace {

using C = OrderCardsStyle;

// "Label: value", the label semi-bold.
QWidget *personLine(const QString &label, const QString &value, RelativeUnit sy)
{
    // Created without a parent: the row gets its owner when fillTapArea puts it into an area's
    // layout.
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(
        orderLabel(label + QStringLiteral(": "), sy(C::smallFont), AppColors::black, true));
    auto *name = orderLabel(value, sy(C::smallFont), AppColors::black);
    name->setObjectName(QStringLiteral("personName"));
    // The stretch gives the value all the width left over, so the label beside it keeps its
    // natural size.
    line->addWidget(name, 1);
    return row;
}

// Expects an area that has no layout yet, since a QWidget accepts only one. Adding the content
// also makes the area its parent, and so its owner.
void fillTapArea(OrderTapArea *area, QWidget *content)
{
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

} // namespace

bool OrderInfoCard::hasNoteSection(const Order &order)
{
    // The emptiness test must come first, because first() may not be called on an empty list. Only
    // the first entry counts: a history of "" and "abc" with no service month gives false.
    const bool firstNote =
        !order.noteHistory.isEmpty() && !order.noteHistory.first().note.isEmpty();
    return firstNote || !order.serviceMonth.isEmpty();
}

// The order, shell and sx parameters are moved into members, so the body must read m_order,
// m_shell and m_sx. The scale m_sy comes from the base class, which receives sy.
OrderInfoCard::OrderInfoCard(Order order, std::shared_ptr<OrderShell> shell, bool vietnamese,
                             std::function<void()> onTap, RelativeUnit sx, RelativeUnit sy,
                             QWidget *parent)
    : OrderCard(sy, std::move(onTap), parent)
    , m_order(std::move(order))
    , m_shell(std::move(shell))
    , m_sx(std::move(sx))
{
    setObjectName(QStringLiteral("OrderInfoCard"));
    const OrderTexts &texts = OrderTexts::of(vietnamese);
    auto *column = new QVBoxLayout(this);
    const int pad = px(m_sy(C::cardPadding));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(px(m_sy(C::sectionGap)));

    // The name line: "[code]" in the accent colour, then " - customer".
    m_name = new OrderTapArea([this] { goToCustomerDetail(); });
    m_name->setObjectName(QStringLiteral("orderName"));
    auto *nameRow = new QWidget;
    auto *nameLine = new QHBoxLayout(nameRow);
    nameLine->setContentsMargins(0, 0, 0, 0);
    nameLine->setSpacing(0);
    auto *code = orderLabel(QStringLiteral("[") + m_order.code + QStringLiteral("]"),
                            m_sy(C::textFont), C::accent, true);
    code->setObjectName(QStringLiteral("orderCode"));
    auto *customer = orderLabel(QStringLiteral(" - ") + m_order.customerName, m_sy(C::textFont),
                                AppColors::black, true);
    customer->setObjectName(QStringLiteral("customerName"));
    customer->setWordWrap(true);
    // Top alignment keeps the code level with the first line of a customer name that wraps.
    nameLine->addWidget(code, 0, Qt::AlignTop);
    nameLine->addWidget(customer, 1);
    fillTapArea(m_name, nameRow);
    column->addWidget(m_name);
    column->addWidget(orderDivider(m_sy));

    // Makes one handler per user. The inner lambda holds its own copy of the user, as the
    // reference parameter is gone by the time of a tap; without a shell the tap does nothing.
    auto viewUser = [this](const User &user) {
        return [this, user] {
            if (m_shell)
                m_shell->viewUserDetail(this, user);
        };
    };
    m_creator = new OrderTapArea(viewUser(m_order.creator));
    m_creator->setObjectName(QStringLiteral("creatorLine"));
    fillTapArea(m_creator,
                personLine(texts.text(OrderText::creator), m_order.creator.fullName, m_sy));
    m_updater = new OrderTapArea(viewUser(m_order.updater));
    m_updater->setObjectName(QStringLiteral("updaterLine"));
    fillTapArea(m_updater,
                personLine(texts.text(OrderText::updater), m_order.updater.fullName, m_sy));
    column->addWidget(m_creator);
    column->addWidget(m_updater);

    // This section brings its own leading divider, so an order without it shows just one line
    // between the people and the status.
    if (hasNoteSection(m_order)) {
        column->addWidget(orderDivider(m_sy));
        // Stays an empty function for fewer than two notes, as the card already shows the only one
        // in full.
        std::function<void()> openAll;
        if (m_order.noteHistory.size() >= 2)
            openAll = [this] { openNotes(); };
        m_note = new OrderTapArea(openAll);
        m_note->setObjectName(QStringLiteral("noteBlock"));
        auto *noteColumn = new QVBoxLayout(m_note);
        noteColumn->setContentsMargins(0, 0, 0, 0);
        noteColumn->setSpacing(px(m_sy(C::lineGap)));
        // Checked again because service months alone are enough to open the section; then the note
        // heading and text are left out.
        const bool firstNote =
            !m_order.noteHistory.isEmpty() && !m_order.noteHistory.first().note.isEmpty();
        if (firstNote) {
            auto *heading = new QHBoxLayout;
            heading->addWidget(
                orderLabel(texts.text(OrderText::note), m_sy(C::textFont), AppColors::black, true));
            heading->addStretch(1);
            if (m_order.noteHistory.size() > 1) {
                auto *more =
                    orderLabel(QStringLiteral("•••"), m_sy(C::smallFont), AppColors::black, true);
                more->setObjectName(QStringLiteral("moreNotes"));
                heading->addWidget(more);
            }
            noteColumn->addLayout(heading);
            auto *note =
                orderLabel(m_order.noteHistory.first().note, m_sy(C::textFont), AppColors::black);
            note->setObjectName(QStringLiteral("firstNote"));
            note->setWordWrap(true);
            noteColumn->addWidget(note);
            // The extra gap is needed only when months follow the note.
            if (!m_order.serviceMonth.isEmpty())
                noteColumn->addSpacing(px(m_sy(C::cardPadding)));
        }
        if (!m_order.serviceMonth.isEmpty()) {
            noteColumn->addWidget(orderLabel(texts.text(OrderText::serviceMonth), m_sy(C::textFont),
                                             AppColors::black, true));
            // The months share one wrapping label: "1", "2" and "3" become "1, 2, 3".
            auto *months = orderLabel(m_order.serviceMonth.join(QStringLiteral(", ")),
                                      m_sy(C::textFont), AppColors::black);
            months->setObjectName(QStringLiteral("serviceMonths"));
            months->setWordWrap(true);
            noteColumn->addWidget(months);
        }
        column->addWidget(m_note);
    }
    column->addWidget(orderDivider(m_sy));

    auto *bottom = new QHBoxLayout;
    const QRgb colour = orderStatusColour(m_order.status);
    // Only the horizontal padding is scaled, by the x unit; the vertical padding is used as it
    // stands.
    m_status = orderPill(m_order.status.name, m_sy(C::textFont), colour, m_sy(C::pillRadius),
                         QMargins(px(m_sx(C::statusPaddingX)), C::pillPaddingY,
                                  px(m_sx(C::statusPaddingX)), C::pillPaddingY));
    m_status->setObjectName(QStringLiteral("statusChip"));
    m_total = orderLabel(CurrencyText::format(m_order.totalPriceTax, m_order.currency),
                         m_sy(C::textFont), C::total, true);
    m_total->setObjectName(QStringLiteral("orderTotal"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total->setMinimumWidth(1);
    // Ignoring the width hint lets the total take just what the pill leaves, so a long amount
    // cannot force the card wider.
    m_total->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bottom->addWidget(m_status);
    bottom->addWidget(m_total, 1);
    column->addLayout(bottom);
}

void OrderInfoCard::goToCustomerDetail()
{
    // Looked up before the page is created, so that without a navigator no ownerless page is left
    // behind.
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    FeatureScreenArgs args;
    // The screen name and argument keys are plain strings, so a mismatch with the receiving screen
    // would not show up at compile time.
    args.values.insert(QStringLiteral("customer_id"), m_order.idCustomer);
    args.values.insert(QStringLiteral("customer_name"), m_order.customerName);
    QWidget *detail = FeatureScreens::create(QStringLiteral("CustomerDetail"), args);
    auto pushing = navigator->push(new PageTransition(detail, PageTransitionType::slideToLeft));
    // The page's result is not used. Passing the card as context ties the callback to the card's
    // lifetime.
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

void OrderInfoCard::openNotes()
{
    // The whole history goes along in its stored order, blank notes included, each entry wrapped
    // in a QVariant.
    QVariantList notes;
    for (const NoteHistory &entry : m_order.noteHistory)
        notes << QVariant::fromValue(entry);
    MyDashboardBottomSheet::showOrderNotes(this, notes, m_sx, m_sy);
}

// Follows the sections of a card that has notes: name, two people, note, then the bottom row, with
// three dividers between them. The base class gets an empty tap handler.
OrderShimmer::OrderShimmer(RelativeUnit sy, QWidget *parent)
    : OrderCard(sy, {}, parent)
{
    setObjectName(QStringLiteral("OrderShimmer"));
    auto *column = new QVBoxLayout(this);
    const int pad = px(m_sy(C::cardPadding));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(px(m_sy(C::sectionGap)));
    column->addWidget(new ShimmerBar(m_sy, 0.5));
    column->addWidget(orderDivider(m_sy));
    column->addWidget(new ShimmerBar(m_sy, 0.8));
    column->addWidget(new ShimmerBar(m_sy, 0.85));
    column->addWidget(orderDivider(m_sy));
    column->addWidget(new ShimmerBar(m_sy, 0.65));
    column->addWidget(new ShimmerBar(m_sy, 0.6));
    column->addWidget(orderDivider(m_sy));
    auto *block = new ShimmerBar(m_sy, 1.0);
    // Only this last bar has its height set here, from the card style.
    block->setFixedHeight(px(m_sy(C::shimmerBlockHeight)));
    column->addWidget(block);
}

} // namespace zara::orders
