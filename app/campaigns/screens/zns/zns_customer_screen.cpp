/*
 * Shows the ZNS customers as a searchable card that loads further pages on scrolling. Typing,
 * Enter, pulling down and scrolling near the end add events to the customer bloc rather than
 * change the list directly. The bloc's state comes back through one listener to render(), which
 * drops the row widgets and builds new ones, so an open details panel does not survive a state
 * change. Without a bloc the screen still draws itself from a default state.
 */
#include "campaigns/screens/zns/zns_customer_screen.h"

#include "campaigns/localization/zns_texts.h"
#include "campaigns/screens/campaign_widgets.h"
#include "campaigns/screens/campaigns_style.h"
#include "campaigns/screens/zns/zns_customer_item.h"
#include "campaigns/zns/zns_customer_bloc.h"
#include "shared_screens/appbar_custom1.h"
#include "ui/assets/kit_assets.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/navigation/navigator.h"
#include "ui/theme/app_colors.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zara::campaigns {

namespace {

constexpr int kListMaxHeight = CampaignsStyle::znsListMaxHeight;
constexpr int kSearchHeight = CampaignsStyle::znsSearchHeight;
constexpr int kSearchIcon = CampaignsStyle::znsSearchIcon;
// onScrolled() works out the next page number from the row count with this size.
constexpr int kPageSize = 10;
// The share of the scroll range after which the next page is asked for.
constexpr double kNextPageMark = 0.9;

} // namespace

ZnsCustomerScreen::ZnsCustomerScreen(ZnsScreensDeps deps, Params params, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_params(std::move(params))
    , m_vietnamese(m_deps.vietnamese)
{
    using S = CampaignsStyle;
    setObjectName(QStringLiteral("ZnsCustomerScreen"));
    const bool vi = m_vietnamese;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_params.isSelectMode) {
        m_titleBar =
            new AppbarCustom1(ZnsTexts::text(ZnsText::selectCustomer, vi), S::black, S::white, {});
        column->addWidget(m_titleBar);
    }
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("znsPanel"));
    auto *body = new QVBoxLayout(panel);
    body->setContentsMargins(S::side, S::side, S::side, S::side);
    body->setSpacing(S::rowGap);
    auto *heading =
        campaignLabel(ZnsTexts::text(ZnsText::heading, vi), S::titleFont, S::black, true);
    heading->setObjectName(QStringLiteral("znsHeading"));
    body->addWidget(heading);
    m_total = campaignLabel(QString(), S::textFont, S::black);
    m_total->setObjectName(QStringLiteral("znsTotal"));
    body->addWidget(m_total);

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("znsSearch"));
    m_search->setPlaceholderText(ZnsTexts::text(ZnsText::searchHint, vi));
    m_search->setFixedHeight(kSearchHeight);
    m_search->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border-radius: %1; "
                       "border: none; padding: 0 %2; font-size: %3; "
                       "color: black; }")
            .arg(cssPx(S::znsSearchRadius), cssPx(S::znsSearchPaddingX), cssPx(S::textFont)));
    auto *searchIcon = m_search->addAction(
        QIcon(KitAssets::pixmap(QLatin1String(KitIcons::search), QSizeF(kSearchIcon, kSearchIcon),
                                QColor(Qt::darkGray))),
        QLineEdit::LeadingPosition);
    searchIcon->setObjectName(QStringLiteral("znsSearchIcon"));
    connect(searchIcon, &QAction::triggered, this, [this] { tapSearchIcon(); });
    m_clear = m_search->addAction(
        QIcon(KitAssets::pixmap(QLatin1String(KitIcons::close), QSizeF(kSearchIcon, kSearchIcon),
                                QColor(Qt::darkGray))),
        QLineEdit::TrailingPosition);
    m_clear->setObjectName(QStringLiteral("znsSearchClear"));
    // Hidden while the field is empty; the textChanged handler below shows and hides it from then
    // on.
    m_clear->setVisible(false);
    connect(m_clear, &QAction::triggered, this, [this] { clearSearch(); });
    // Fires for changes made in code too, not just for typing. clearSearch() relies on that. Each
    // change of the text adds a search event.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        if (m_deps.zns)
            m_deps.zns->add(SearchZnsCustomer{text});
    });
    // Sends the search again even if the text has not changed since the last key, then gives up
    // the focus.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_deps.zns)
            m_deps.zns->add(SearchZnsCustomer{m_search->text()});
        m_search->clearFocus();
    });
    body->addWidget(m_search);

    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("znsCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    // The #znsCard selector keeps the style on the card itself; a rule without a selector would
    // reach its child widgets as well.
    card->setStyleSheet(QStringLiteral("#znsCard { background: white; border-radius: %1; }")
                            .arg(cssPx(S::cardRadius)));
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(S::cardPadding, S::cardPadding, S::cardPadding, S::cardPadding);
    cardColumn->setSpacing(S::znsCardGap);
    auto *captions = new QHBoxLayout;
    // Equal stretch for both captions, as for the name and the phone in each row, so that they
    // share the width in the same way.
    for (const ZnsText caption : {ZnsText::customerName, ZnsText::phoneNumber}) {
        QLabel *label = campaignLabel(ZnsTexts::text(caption, vi), S::textFont, S::grey, true);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        captions->addWidget(label, 1);
    }
    // Room for the row's two icons under no caption.
    captions->addSpacing(S::znsIconsRoom);
    cardColumn->addLayout(captions);
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(
        QStringLiteral("background: %1;").arg(QColor::fromRgba(S::znsDivider).name()));
    cardColumn->addWidget(divider);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("znsList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the row container follow the viewport's width, which fits with the horizontal bar being
    // switched off.
    m_scroll->setWidgetResizable(true);
    m_scroll->setMaximumHeight(kListMaxHeight);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("znsRows"));
    rows->setStyleSheet(QStringLiteral("#znsRows { background: white; }"));
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_scroll->setWidget(rows);
    cardColumn->addWidget(m_scroll, 1);
    // Below a full list (capped) the card stays white.
    cardColumn->addStretch(0);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { onScrolled(); });
    // A pull asks for the list from the start with the second value true; the first load and the
    // paging pass false.
    m_pull = new PullToRefresh(
        m_scroll,
        [this] {
            if (m_deps.zns)
                m_deps.zns->add(FetchZnsCustomer{0, true});
        },
        card);
    body->addWidget(card, 1);
    column->addWidget(panel, 1);

    // The listener comes before the first fetch, so the change this fetch brings cannot be missed.
    if (m_deps.zns) {
        m_deps.zns->listen(this, [this](const ZnsCustomerState &) { render(); });
        m_deps.zns->add(FetchZnsCustomer{0, false});
    }
    // Draws the present state at once, without waiting for a change; with no bloc this is the call
    // that fills the list area.
    render();
}

void ZnsCustomerScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The plain colour is painted first and remains visible if the picture cannot be loaded.
    painter.fillRect(rect(), QColor::fromRgba(AppColors::brand));
    // The picture covers the screen (cropped, never stretched); scaled once per size.
    if (m_backgroundSize != size()) {
        // The size is stored before loading, so a picture that fails to load is not tried again on
        // every repaint, only after the next resize.
        m_backgroundSize = size();
        const QPixmap fitted =
            KitAssets::pixmap(QLatin1String(CampaignsStyle::backgroundImage), size());
        // Expanding takes the larger of the two scale factors. A 400 by 800 picture on a 600 by
        // 900 screen grows by 1.5 to 600 by 1200.
        m_background = fitted.isNull() ? QPixmap()
                                       : fitted.scaled(size(), Qt::KeepAspectRatioByExpanding,
                                                       Qt::SmoothTransformation);
    }
    if (!m_background.isNull()) {
        // Centres the overhang, so the corner may be negative: with 1200 on a height of 900 it is
        // -150, which cuts 150 at the top and at the bottom.
        const QPoint corner((width() - m_background.width()) / 2,
                            (height() - m_background.height()) / 2);
        painter.drawPixmap(corner, m_background);
    }
}

// With text in the field the icon acts like Enter; with an empty field it just moves the focus
// there and sends nothing.
void ZnsCustomerScreen::tapSearchIcon()
{
    if (m_search->text().isEmpty()) {
        m_search->setFocus();
        return;
    }
    if (m_deps.zns)
        m_deps.zns->add(SearchZnsCustomer{m_search->text()});
    m_search->clearFocus();
}

// clear() goes through the textChanged handler, which sends the search and hides the clear icon.
// Adding an event here as well would send it twice.
void ZnsCustomerScreen::clearSearch()
{
    // Emptying the field sends the empty search once.
    m_search->clear();
    update();
}

void ZnsCustomerScreen::onScrolled()
{
    // render() empties m_rows while loading or without data, so scrolling then asks for no page.
    if (!m_deps.zns || m_rows.isEmpty())
        return;
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // With a maximum of 500 the mark lies at 450. The page number uses whole division: 10 rows
    // give 10 / 10 + 1 = 2, and 20 rows give 3.
    if (bar->value() >= kNextPageMark * bar->maximum())
        m_deps.zns->add(FetchZnsCustomer{qint64(m_rows.size() / kPageSize) + 1, false});
}

// Rebuilds the whole list area from the bloc's current state: total first, then old widgets out,
// then a spinner, the "no data" text or the rows. It works on a copy of the state, so a change in
// the bloc cannot shift the data under the loop.
void ZnsCustomerScreen::render()
{
    using S = CampaignsStyle;
    const ZnsCustomerState state = m_deps.zns ? m_deps.zns->state() : ZnsCustomerState{};
    const ZnsCustomerFields &fields = znsCustomerFieldsOf(state);
    // Without a count (before the first answer, during a reload, after a failed first page) the
    // total reads 0.
    const qint64 total = fields.customerList.meta ? fields.customerList.meta->total.value_or(0) : 0;
    m_total->setText(
        QStringLiteral("%1: %2").arg(ZnsTexts::text(ZnsText::total, m_vietnamese)).arg(total));

    // The pointers are emptied before the widgets go, so nothing reaches a row that is on its way
    // out.
    m_rows.clear();
    m_moreSpinner = nullptr;
    m_noData = nullptr;
    // takeAt() hands over the layout item but not its widget, so both are released separately; a
    // stretch has no widget. Hiding takes the old row off the screen at once. deleteLater() lets a
    // signal handler of that row that is still running finish first.
    while (QLayoutItem *item = m_rowsLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QList<CustomerDataList> data =
        fields.customerList.data.value_or(QList<CustomerDataList>());
    // Tested before the data, so the spinner takes the place of the rows even if the state still
    // carries some.
    if (std::holds_alternative<ZnsCustomerLoading>(state)) {
        m_listKind = QStringLiteral("loading");
        auto *spinner = new CircularSpinner(4.0, QColor::fromRgba(AppColors::brand));
        spinner->setObjectName(QStringLiteral("znsLoading"));
        m_rowsLayout->addWidget(spinner, 0, Qt::AlignHCenter);
        m_rowsLayout->addStretch(1);
        return;
    }
    // Covers a list that is absent as well as one that is empty, since both were turned into an
    // empty list above.
    if (data.isEmpty()) {
        m_listKind = QStringLiteral("noData");
        m_noData =
            campaignLabel(ZnsTexts::text(ZnsText::noData, m_vietnamese), S::textFont, S::grey);
        m_noData->setObjectName(QStringLiteral("znsNoData"));
        m_rowsLayout->addWidget(m_noData, 0, Qt::AlignHCenter);
        m_rowsLayout->addStretch(1);
        return;
    }
    m_listKind = QStringLiteral("rows");
    for (const CustomerDataList &row : data) {
        ZnsCustomerItem::Params params;
        params.customerName = row.contact_name.value_or(QString());
        params.phone = row.encrypted_phone.value_or(QString());
        // 0 stands for "no CRM customer"; ZnsCustomerItem::tapName() offers no link for it.
        params.customerId = row.contact_info && row.contact_info->customer
                                ? row.contact_info->customer->id_customer.value_or(0)
                                : 0;
        // The row keeps its own copy of the full record, from which it chooses its icon, fills its
        // details and sends.
        params.data = row;
        params.conversationId = m_params.conversationId;
        params.conversationName = m_params.conversationName;
        params.isSelectMode = m_params.isSelectMode;
        auto *item = new ZnsCustomerItem(m_deps, std::move(params));
        m_rows << item;
        m_rowsLayout->addWidget(item);
    }
    // The spinner for a further page goes below the rows, which stay visible meanwhile.
    if (fields.isLoadingMore) {
        auto *spinner = new CircularSpinner(4.0, QColor::fromRgba(AppColors::brand));
        spinner->setObjectName(QStringLiteral("znsMore"));
        m_moreSpinner = spinner;
        m_rowsLayout->addWidget(spinner, 0, Qt::AlignHCenter);
    }
    // The stretch takes up the spare height, so a few rows stay at the top instead of spreading
    // over the list area.
    m_rowsLayout->addStretch(1);
}

} // namespace zara::campaigns
