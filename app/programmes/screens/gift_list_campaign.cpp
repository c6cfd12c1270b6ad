/*
 * Shows the gift campaigns as cards and leads from them to the recipients' list and the hand-over
 * form. The list screen listens to two blocs, one for campaigns and one for stores, and its render
 * method rebuilds the whole body from their latest data. Cards keep no state of their own: they
 * get their figures and the index of the open store when built, and report taps through callbacks
 * that carry the card's position. Which store is unfolded is remembered by the screen as a text
 * key, so it outlasts the rebuilds. Opening another screen runs as a coroutine that has to check
 * whether this widget still exists after each wait before using it again.
 */
#include "programmes/screens/gift_list_campaign.h"

#include "programmes/gifts/gift_campaign_bloc.h"
#include "programmes/localization/programme_texts.h"
#include "programmes/programme_shell.h"
#include "programmes/screens/gift_campaign_contact.h"
#include "programmes/screens/programme_widgets.h"
#include "programmes/screens/programmes_style.h"
#include "programmes/screens/submit_gift_contact.h"
#include "programmes/stores/list_store_bloc.h"
#include "shared_screens/appbar_custom1.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zara::programmes {

namespace {

using S = ProgrammesStyle;

// A rounded badge with a number or "remaining/total".
QLabel *campaignBadge(const QString &text, QRgb fill)
{
    // The style sheet set below replaces the one on the label, so it states the colour, size and
    // weight again along with the badge's own rules.
    auto *badge = programmeLabel(text, S::smallFont, S::white, true);
    badge->setStyleSheet(QStringLiteral("color: white; font-size: %1; font-weight: bold; "
                                        "background: %2; border-radius: %3; padding: 1px %4;")
                             .arg(cssPx(S::smallFont), programmeCss(fill), cssPx(S::badgeRadius),
                                  cssPx(S::badgePaddingX)));
    return badge;
}

// The timeline beside a card's stores: a dot and a dashed line below it for each store.
class StoreTimeline final : public QWidget
{
public:
    // Gets the number of stores and the distance between dots in pixels. The width is fixed to the
    // dot plus some bleed, while the height comes from the layout, and paintEvent uses it for the
    // last line.
    StoreTimeline(int markers, int spacing, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_markers(markers)
        , m_spacing(spacing)
    {
        setFixedWidth(S::markerDot + S::markerBleed);
    }

protected:
    // Draws each dot and then the dashes below it. With a spacing of 30 and two markers the dots
    // start at 4 and 34; the first line ends at 32, two pixels above the second dot, and the last
    // line runs down to two pixels above the bottom edge.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double x = width() / 2.0;
        for (int i = 0; i < m_markers; ++i) {
            const double top = 4 + i * m_spacing;
            // The previous round left the dashed pen set, which would outline this dot, so the pen
            // is switched off again for each one.
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(S::orange));
            painter.drawEllipse(QRectF(x - S::markerDot / 2.0, top, S::markerDot, S::markerDot));
            QPen dashed(QColor::fromRgba(S::grey), 1, Qt::DashLine);
            painter.setPen(dashed);
            const double lineEnd = i + 1 < m_markers ? top + m_spacing : height();
            painter.drawLine(QPointF(x, top + S::markerDot + 2), QPointF(x, lineEnd - 2));
        }
    }

private:
    int m_markers;
    int m_spacing;
};

// Lists the products of one store in rows of a fixed height. The card works out the height of its
// panel as S::productRowHeight times the number of products, so the margins and spacing have to
// stay 0 for the rows to fit exactly.
QWidget *productRows(const CampaignStore &entry)
{
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const CampaignProduct &product : entry.products) {
        auto *row = new QWidget;
        row->setFixedHeight(S::productRowHeight);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto *id = programmeLabel(QString::number(product.idProduct), S::smallFont, S::black);
        // Appends to the label's present style sheet, since setting a new one would drop the rules
        // programmeLabel may have put there.
        id->setStyleSheet(
            id->styleSheet() +
            QStringLiteral("border: 1px solid %1; border-radius: %2; padding: 0 %3;")
                .arg(programmeCss(S::grey), cssPx(S::productIdRadius), cssPx(S::productIdPadding)));
        // Reads as name, remaining and full quantity, so a product with 3 left of 10 ends in
        // "(3/10)".
        auto *name = programmeLabel(QStringLiteral("%1 (%2/%3)")
                                        .arg(product.productName)
                                        .arg(product.remainQuantity)
                                        .arg(product.quantity),
                                    S::smallFont, S::black);
        // Lets the name shrink below the length of its text, so that a long one cannot force the
        // card wider than the list.
        name->setMinimumWidth(1);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(id);
        line->addWidget(name, 1);
        column->addWidget(row);
    }
    return rows;
}

} // namespace

// Builds a finished card; nothing in it is updated later, and render makes a new one instead.
// openStore is an index into figures.stores, with -1 for none, and animateOpen decides whether
// that store's products grow into view or appear at full height.
GiftCampaignCard::GiftCampaignCard(const GiftCampaignData &campaign, const CampaignFigures &figures,
                                   int openStore, bool animateOpen, const QDate &today,
                                   const ProgrammeTexts &texts, Actions actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GiftCampaignCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#GiftCampaignCard { background: white; border-radius: %1px; }")
                      .arg(S::cardRadius));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(S::cardPadding, S::cardPadding, S::cardPadding, S::cardPadding);
    column->setSpacing(S::cardGap);

    auto *top = new QHBoxLayout;
    m_nameBlock = new TapArea(actions.openRecipients);
    m_nameBlock->setObjectName(QStringLiteral("campaignNameBlock"));
    auto *nameColumn = new QVBoxLayout(m_nameBlock);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    auto *name = programmeLabel(campaign.campaignName, S::titleFont, S::black, true);
    name->setObjectName(QStringLiteral("campaignName"));
    name->setWordWrap(true);
    // Word wrap alone would let a long name take as many lines as it needs. This caps the label at
    // S::clampLines lines plus a little slack.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * S::clampLines + S::clampSlack);
    auto *code =
        programmeLabel(texts.text(ProgrammeText::code) + texts.text(ProgrammeText::codeSeparator) +
                           campaign.campaignCode,
                       S::textFont, S::grey);
    code->setObjectName(QStringLiteral("campaignCode"));
    code->setWordWrap(true);
    nameColumn->addWidget(name);
    nameColumn->addWidget(code);
    top->addWidget(m_nameBlock, 1);

    auto *dates = new QGridLayout;
    dates->addWidget(programmeLabel(texts.text(ProgrammeText::startDate), S::smallFont, S::grey), 0,
                     0);
    dates->addWidget(programmeLabel(campaign.beginDate, S::smallFont, S::orange, true), 1, 0);
    dates->addWidget(programmeLabel(texts.text(ProgrammeText::endDate), S::smallFont, S::grey), 0,
                     1);
    // The end date turns red when endDateTone calls it urgent for the given day. The day is passed
    // in rather than read from the clock, so the result depends on the arguments alone.
    const QRgb endColour =
        endDateTone(campaign.endDate, today) == EndDateTone::urgent ? S::red : S::orange;
    m_endDate = programmeLabel(campaign.endDate, S::smallFont, endColour, true);
    m_endDate->setObjectName(QStringLiteral("campaignEndDate"));
    // Keeps the chosen colour readable as a property, so it can be looked up without taking the
    // style sheet apart.
    m_endDate->setProperty("colour", QVariant::fromValue<uint>(endColour));
    dates->addWidget(m_endDate, 1, 1);
    top->addLayout(dates);
    column->addLayout(top);

    // A campaign without stores ends here, showing its name, code and dates. The count, the add
    // button and the store list are not created, so code that uses those members has to allow for
    // their absence.
    if (figures.stores.isEmpty())
        return;

    auto *gifts = new QHBoxLayout;
    gifts->addWidget(
        programmeLabel(texts.text(ProgrammeText::customerReceiveGift), S::textFont, S::green));
    m_giftCount = campaignBadge(QString::number(figures.giftsHandedOut), S::green);
    m_giftCount->setObjectName(QStringLiteral("giftCount"));
    gifts->addWidget(m_giftCount);
    gifts->addStretch(1);
    m_add = new QPushButton(QStringLiteral("+"));
    m_add->setObjectName(QStringLiteral("addHandover"));
    m_add->setFixedSize(S::addButton, S::addButton);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                       "border-radius: %2; font-size: %3; font-weight: bold; }")
            .arg(programmeCss(S::orange), cssPx(S::addButtonRadius), cssPx(S::addButtonGlyph)));
    // The callback is copied into the lambda because the actions parameter is gone once the
    // constructor returns. An empty callback makes the button do nothing.
    connect(m_add, &QPushButton::clicked, this, [open = actions.openHandover] {
        if (open)
            open();
    });
    gifts->addWidget(m_add);
    column->addLayout(gifts);

    auto *storeRow = new QHBoxLayout;
    storeRow->setSpacing(S::storeRowGap);
    const int spacing = S::timelineSpacing;
    auto *timeline = new StoreTimeline(int(figures.stores.size()), spacing);
    storeRow->addWidget(timeline);
    auto *block = new QVBoxLayout;
    block->setSpacing(S::storeBlockGap);
    auto *heading = new QHBoxLayout;
    heading->addWidget(
        programmeLabel(texts.text(ProgrammeText::listOfStores), S::textFont, S::black, true));
    m_storeTotals =
        campaignBadge(QStringLiteral("%1/%2").arg(figures.remaining).arg(figures.total), S::orange);
    m_storeTotals->setObjectName(QStringLiteral("storeTotals"));
    heading->addWidget(m_storeTotals);
    heading->addStretch(1);
    block->addLayout(heading);
    for (int i = 0; i < figures.stores.size(); ++i) {
        const StoreFigures &store = figures.stores[i];
        // Captures the store's index by value, along with a copy of the callback. The index
        // matches the openStore argument, which is how a tap comes back as the open store of the
        // next card.
        auto *entry = new TapArea([toggle = actions.toggleStore, i] {
            if (toggle)
                toggle(i);
        });
        entry->setObjectName(QStringLiteral("storeEntry"));
        auto *line = new QHBoxLayout(entry);
        line->setContentsMargins(0, S::storeLinePaddingY, 0, S::storeLinePaddingY);
        auto *text = programmeLabel(QStringLiteral("%1 (%2/%3)")
                                        .arg(store.entry.store.name)
                                        .arg(store.remaining)
                                        .arg(store.total),
                                    S::textFont, S::black);
        text->setObjectName(QStringLiteral("storeText"));
        text->setMinimumWidth(1);
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(text, 1);
        line->addWidget(programmeLabel(i == openStore ? QStringLiteral("▴") : QStringLiteral("▾"),
                                       S::textFont, S::grey));
        block->addWidget(entry);
        m_storeEntries.append(entry);
        // The rest of the loop body builds the product panel and runs for the open store alone, so
        // a card has at most one panel. With openStore at -1 no index matches.
        if (i != openStore)
            continue;
        m_products = new QScrollArea;
        m_products->setObjectName(QStringLiteral("storeProducts"));
        m_products->setFrameShape(QFrame::NoFrame);
        m_products->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                                 "{ background: transparent; }"));
        m_products->setWidgetResizable(true);
        m_products->setWidget(productRows(store.entry));
        // Room for all the rows without gaps: five products make five times S::productRowHeight. A
        // store without products gives 0, and the animation is then skipped.
        const int height = S::productRowHeight * int(store.entry.products.size());
        m_products->setFixedHeight(height);
        if (animateOpen && height > 0) {
            // setFixedHeight has just set the minimum to the full height as well, and a minimum
            // wins over a smaller maximum. It must drop to 0, or animating maximumHeight would
            // have no visible effect.
            m_products->setMinimumHeight(0);
            auto *grow = new QPropertyAnimation(m_products, "maximumHeight", m_products);
            grow->setDuration(S::expandMs);
            grow->setEasingCurve(QEasingCurve::InOutCubic);
            grow->setStartValue(0);
            grow->setEndValue(height);
            QPointer<QScrollArea> box(m_products);
            // Fixes the height again once the growth is over, which restores the minimum that was
            // lowered for the animation.
            connect(grow, &QPropertyAnimation::finished, m_products, [box, height] {
                if (box)
                    box->setFixedHeight(height);
            });
            grow->start(QAbstractAnimation::DeleteWhenStopped);
        }
        const bool scrolls = store.entry.products.size() > S::productScrollAbove;
        m_products->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded
                                                       : Qt::ScrollBarAlwaysOff);
        m_products->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_products->setProperty("scrolls", scrolls);
        block->addWidget(m_products);
    }
    storeRow->addLayout(block, 1);
    column->addLayout(storeRow);
}

// Both listeners are registered before the fetches are added, so no resulting state is missed. In
// between, the store ids are taken from an already loaded store state and the body is drawn once,
// which lets a revisited screen show what the blocs hold straight away.
GiftListCampaign::GiftListCampaign(ProgrammeScreensDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_texts(ProgrammeTexts::of(m_deps.vietnamese))
    , m_today(QDate::currentDate())
{
    setObjectName(QStringLiteral("GiftListCampaign"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new AppbarCustom1(m_texts.text(ProgrammeText::giftCampaign), S::black, S::white, {}));
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("campaignScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Keeps the scroll area and its body see-through, so that the background drawn in paintEvent
    // shows between the cards.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, #campaignBody { background: transparent; }"));
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("campaignBody"));
    m_body = new QVBoxLayout(m_content);
    m_body->setContentsMargins(S::side, S::side, S::side, S::side);
    m_body->setSpacing(S::bodyGap);
    scroll->setWidget(m_content);
    column->addWidget(scroll, 1);

    m_deps.campaigns->listen(this, [this](const GiftCampaignState &) { render(); });
    m_deps.stores->listen(this, [this](const ListStoreState &state) {
        // States other than loaded are ignored, so the previous ids stay in use while the stores
        // are fetched again or if that fails.
        if (const auto *loaded = std::get_if<ListStoreLoaded>(&state)) {
            QList<qint64> ids;
            for (const StoreItem &store : loaded->storeModel.data)
                ids.append(store.id);
            // Redraws when the ids differ and skips the work for an unchanged list. The comparison
            // includes the order, so [1, 2] followed by [2, 1] counts as a change.
            if (ids != m_storeIds) {
                m_storeIds = ids;
                render();
            }
        }
    });
    if (const auto *loaded = std::get_if<ListStoreLoaded>(&m_deps.stores->state()))
        for (const StoreItem &store : loaded->storeModel.data)
            m_storeIds.append(store.id);
    render();
    m_deps.stores->add(FetchStores{});
    m_deps.campaigns->add(FetchGiftCampaign{});
}

// Replaces the day taken at construction and redraws, since the cards receive the day when they
// are built.
void GiftListCampaign::setToday(const QDate &today)
{
    m_today = today;
    render();
}

void GiftListCampaign::paintEvent(QPaintEvent *)
{
    paintProgrammeBackground(this);
}

// Rebuilds the body from the campaign bloc's state, the store ids, the day and the open key. It
// runs for bloc changes as well as for taps, so whatever must outlast a redraw has to be a member
// of the screen and not of a card.
void GiftListCampaign::render()
{
    const QScrollArea *scroll = findChild<QScrollArea *>(QStringLiteral("campaignScroll"));
    // Read before the body is emptied, because the value is put back at the end.
    const int scrolled = scroll ? scroll->verticalScrollBar()->value() : 0;
    // The pointers are dropped before their widgets go, so that neither the card list nor m_reload
    // refers to something about to be deleted.
    m_cards.clear();
    m_reload = nullptr;
    while (QLayoutItem *item = m_body->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deletion is postponed because toggleStore calls render from inside a tap on one of
            // these cards, and that card must live until its callback has returned.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const GiftCampaignState &state = m_deps.campaigns->state();
    // Wraps a widget in a rounded white panel and adds it to the body. The error and the no-data
    // message share it, and the border is the only difference between them.
    const auto whitePanel = [this](QWidget *inside, bool orangeBorder) {
        auto *panel = new QWidget;
        panel->setObjectName(QStringLiteral("campaignPanel"));
        panel->setAttribute(Qt::WA_StyledBackground, true);
        panel->setStyleSheet(
            QStringLiteral("#campaignPanel { background: white; border-radius: "
                           "%1; %2 }")
                .arg(cssPx(S::cardRadius),
                     orangeBorder
                         ? QStringLiteral("border: 1px solid %1;").arg(programmeCss(S::orange))
                         : QString()));
        auto *inner = new QVBoxLayout(panel);
        inner->setContentsMargins(S::panelPadding, S::panelPadding, S::panelPadding,
                                  S::panelPadding);
        inner->addWidget(inside, 0, Qt::AlignCenter);
        m_body->addWidget(panel);
        return inner;
    };
    if (std::holds_alternative<GiftCampaignInitial>(state)) {
        m_bodyKind = QStringLiteral("empty");
    } else if (std::holds_alternative<GiftCampaignLoading>(state)) {
        m_bodyKind = QStringLiteral("spinner");
        m_body->addWidget(new CircularSpinner(4.0, Qt::white), 0, Qt::AlignHCenter);
    } else if (std::holds_alternative<GiftCampaignError>(state)) {
        m_bodyKind = QStringLiteral("error");
        auto *box = new QWidget;
        auto *inner = new QVBoxLayout(box);
        inner->addWidget(programmeLabel(m_texts.text(ProgrammeText::error), S::titleFont, S::black),
                         0, Qt::AlignHCenter);
        m_reload = new QPushButton(m_texts.text(ProgrammeText::reload));
        m_reload->setObjectName(QStringLiteral("reloadCampaigns"));
        m_reload->setCursor(Qt::PointingHandCursor);
        m_reload->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; "
                                               "border: none; border-radius: %2; padding: %3 "
                                               "%4; }")
                                    .arg(programmeCss(S::green), cssPx(S::boxRadius),
                                         cssPx(S::reloadPaddingY), cssPx(S::reloadPaddingX)));
        // The click just adds the event. The change on screen follows through the listener set up
        // in the constructor, when the bloc reports its next state.
        connect(m_reload, &QPushButton::clicked, this,
                [this] { m_deps.campaigns->add(FetchGiftCampaign{}); });
        inner->addWidget(m_reload, 0, Qt::AlignHCenter);
        whitePanel(box, true);
    } else {
        const QList<GiftCampaignData> &campaigns = campaignModelOf(state).data;
        if (campaigns.isEmpty()) {
            m_bodyKind = QStringLiteral("noData");
            whitePanel(programmeLabel(m_texts.text(ProgrammeText::noData), S::titleFont, S::black),
                       false);
        } else {
            m_bodyKind = QStringLiteral("cards");
            for (int i = 0; i < campaigns.size(); ++i) {
                const CampaignFigures figures = campaignFiguresOf(campaigns[i], m_storeIds);
                int openStore = -1;
                // The key has the form card-store, so "2-1" means store 1 on card 2. The dash is
                // part of the prefix so that card 1, looking for "1-", does not match "12-0". An
                // empty key matches no card, and openStore stays -1.
                if (m_openKey.startsWith(QString::number(i) + QLatin1Char('-')))
                    openStore = m_openKey.section(QLatin1Char('-'), 1).toInt();
                GiftCampaignCard::Actions actions;
                // The callbacks hold the card's position, not its data. They are renewed with each
                // redraw, and openRecipients and openHandover check the position against the
                // current list again.
                actions.openRecipients = [this, i] { openRecipients(i); };
                actions.openHandover = [this, i] { openHandover(i); };
                actions.toggleStore = [this, i](int store) { toggleStore(i, store); };
                // The products grow into view right after a tap has opened them. On a redraw for
                // another reason m_justOpened is false, and the open panel appears at full height
                // without replaying the animation.
                auto *card = new GiftCampaignCard(campaigns[i], figures, openStore,
                                                  m_justOpened && openStore >= 0, m_today, m_texts,
                                                  std::move(actions));
                m_body->addWidget(card);
                m_cards.append(card);
            }
        }
    }
    m_body->addStretch(1);
    // Reset after the cards are built, so one tap animates one redraw.
    m_justOpened = false;
    if (scroll)
        scroll->verticalScrollBar()->setValue(scrolled);
}

// One key serves the whole list, so opening a store closes the one open before, on whichever card
// it was. Tapping store 2 of card 0 sets "0-2"; tapping it again empties the key, and then nothing
// is animated.
void GiftListCampaign::toggleStore(int card, int store)
{
    const QString key = QStringLiteral("%1-%2").arg(card).arg(store);
    m_openKey = m_openKey == key ? QString() : key;
    m_justOpened = !m_openKey.isEmpty();
    render();
}

// Starts the coroutine and returns without waiting for it. The campaign id is passed by value, so
// the list may change while the coroutine is suspended.
void GiftListCampaign::openRecipients(int card)
{
    const QList<GiftCampaignData> &campaigns = campaignModelOf(m_deps.campaigns->state()).data;
    if (card < 0 || card >= campaigns.size())
        return;
    QCoro::connect(recipientsWhenOnline(campaigns[card].idPromotionCampaign), this, [] {});
}

// Opens the recipients' screen if the shell reports a connection. Without a shell, online stays
// false and the tap has no effect.
QCoro::Task<> GiftListCampaign::recipientsWhenOnline(qint64 campaignId)
{
    QPointer<GiftListCampaign> self(this);
    bool online = false;
    if (m_deps.shell) {
        auto asking = m_deps.shell->isOnline();
        online = co_await asking;
    }
    // The widget may have been destroyed during the wait. The guard is tested before anything else
    // touches this, and the order of these two steps must be kept.
    if (!self || !online)
        co_return;
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        co_return;
    auto *screen = new GiftCampaignContact(m_deps, campaignId);
    auto pushing = navigator->push(new PageTransition(screen, PageTransitionType::slideToLeft));
    co_await pushing;
}

// Works out the campaign's figures again from the present state and hands the form the stores they
// contain. Without any store it stops, which matches the card: that one has no add button in this
// case.
void GiftListCampaign::openHandover(int card)
{
    const QList<GiftCampaignData> &campaigns = campaignModelOf(m_deps.campaigns->state()).data;
    if (card < 0 || card >= campaigns.size())
        return;
    QList<CampaignStore> stores;
    for (const StoreFigures &store : campaignFiguresOf(campaigns[card], m_storeIds).stores)
        stores.append(store.entry);
    if (stores.isEmpty())
        return;
    QCoro::connect(handoverThenRefresh(stores, campaigns[card].idPromotionCampaign), this, [] {});
}

// Pushes the form and, once the awaited push completes, fetches campaigns and stores again so that
// the remaining quantities are up to date. The outcome of the form is not looked at, so the fetch
// also happens when nothing was submitted.
QCoro::Task<> GiftListCampaign::handoverThenRefresh(QList<CampaignStore> stores, qint64 campaignId)
{
    QPointer<GiftListCampaign> self(this);
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        co_return;
    auto *form = new SubmitGiftContact(m_deps, std::move(stores), campaignId);
    auto pushing = navigator->push(new PageTransition(form, PageTransitionType::slideToLeft));
    co_await pushing;
    // The screen can be gone by the time the push completes, and m_deps belongs to it, so the
    // fetches below depend on this check.
    if (!self)
        co_return;
    m_deps.campaigns->add(FetchGiftCampaign{});
    m_deps.stores->add(FetchStores{});
}

} // namespace zara::programmes
