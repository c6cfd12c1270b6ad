/*
 * Shows the hand-outs of one campaign as a searchable table. A fetch is requested on construction,
 * and each state the campaign bloc reports reaches onState, which copies the first campaign's log
 * into m_all and rebuilds the filter boxes. From there applyFilter narrows m_all to m_shown, and
 * renderTable throws the old rows away and builds new ones. Typing, choosing a store or owner and
 * clearing the search enter that path at applyFilter, while a tap on a row enters at renderTable.
 * The chosen store, owner and open row live in members, not in the widgets, so they outlast the
 * rebuilds.
 */
#include "programmes/screens/gift_campaign_contact.h"

#include "programmes/gifts/gift_campaign_figures.h"
#include "programmes/gifts/gift_campaign_id_bloc.h"
#include "programmes/localization/programme_texts.h"
#include "programmes/screens/programme_widgets.h"
#include "programmes/screens/programmes_style.h"
#include "shared_screens/appbar_custom1.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/navigation/navigator.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::programmes {

namespace {

using CS = ProgrammesStyle;

// Shares of the width for number, customer, phone and items: of 9 parts the customer gets 4.
// contactRowOf indexes this array by cell, so a row may hold at most four cells.
constexpr int kColumnStretch[] = {1, 4, 2, 2};

// Builds the header and the data rows alike, so both divide their width by the same stretches and
// the columns line up. The caller takes the returned widget, which has no parent yet.
QWidget *contactRowOf(const QStringList &cells, bool header)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(CS::contactCellPadding, CS::contactCellPadding, CS::contactCellPadding,
                             CS::contactCellPadding);
    for (int i = 0; i < cells.size(); ++i) {
        auto *cell = programmeLabel(cells[i], CS::textFont, CS::black, header);
        cell->setObjectName(QStringLiteral("contactCell"));
        // A minimum of 1 with an Ignored policy takes the text's length out of the layout, so the
        // width comes from the stretch factor alone. Otherwise a long customer name would widen
        // its column in that row and break the alignment with the header.
        cell->setMinimumWidth(1);
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(cell, kColumnStretch[i]);
    }
    return row;
}

// A grey glyph as a field's icon (the search lens, the clear cross).
QIcon glyphIcon(const QString &glyph)
{
    QPixmap pixmap(CS::glyphIcon, CS::glyphIcon);
    // A new pixmap holds undefined pixels until it is filled, so this has to come before any
    // drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor::fromRgba(CS::grey));
    QFont font = painter.font();
    font.setPixelSize(CS::glyphFont);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

// A magnifying lens.
QIcon lensIcon()
{
    QPixmap pixmap(CS::glyphIcon, CS::glyphIcon);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(CS::grey), 2));
    // The circle has its centre at (7, 7) and radius 5, so its rim crosses the diagonal near
    // (10.5, 10.5), and the handle starting at (11, 11) touches it. These are absolute pixels that
    // do not scale with CS::glyphIcon.
    painter.drawEllipse(QRectF(2, 2, 10, 10));
    painter.drawLine(QPointF(11, 11), QPointF(16, 16));
    return QIcon(pixmap);
}

// Puts the "all" entry at index 0. The handlers in buildFilters rely on that position to mean no
// restriction, so real choices must be appended after it.
QComboBox *filterBox(const QString &allLabel)
{
    auto *box = new QComboBox;
    box->addItem(allLabel);
    box->setStyleSheet(
        QStringLiteral("QComboBox { background: white; border-radius: %1; "
                       "padding: %2 %3; color: black; }")
            .arg(cssPx(CS::boxRadius), cssPx(CS::pickerPaddingY), cssPx(CS::pickerPaddingX)));
    return box;
}

} // namespace

// The texts are picked through m_deps, not deps, which has already been moved from; m_deps is
// declared before m_texts and so is ready by then.
GiftCampaignContact::GiftCampaignContact(ProgrammeScreensDeps deps, qint64 campaignId,
                                         QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_texts(ProgrammeTexts::of(m_deps.vietnamese))
{
    setObjectName(QStringLiteral("GiftCampaignContact"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the colour set below would not show.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#GiftCampaignContact { background: %1; }")
                      .arg(programmeCss(CS::background)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        new AppbarCustom1(m_texts.text(ProgrammeText::contactList), CS::black, CS::white, {}));

    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("contactPanel"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet(QStringLiteral("#contactPanel { background: %1; border-radius: %2; }")
                             .arg(programmeCss(CS::yellow), cssPx(CS::cardRadius)));
    auto *inside = new QVBoxLayout(panel);
    inside->setContentsMargins(CS::contactPanelPadding, CS::contactPanelPadding,
                               CS::contactPanelPadding, CS::contactPanelPadding);
    inside->setSpacing(CS::contactPanelGap);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("contactSearch"));
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: white; border-radius: %1; "
                                           "padding: %2; color: black; }")
                                .arg(cssPx(CS::boxRadius), cssPx(CS::fieldPadding)));
    m_search->addAction(new QAction(lensIcon(), QString(), m_search), QLineEdit::LeadingPosition);
    auto *clear = new QAction(glyphIcon(QStringLiteral("✕")), QString(), m_search);
    clear->setObjectName(QStringLiteral("clearSearch"));
    m_search->addAction(clear, QLineEdit::TrailingPosition);
    connect(clear, &QAction::triggered, this, [this] { clearSearch(); });
    // Filters on each change of the text, including changes made by code, which is how clearSearch
    // also ends up here.
    connect(m_search, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    inside->addWidget(m_search);
    m_filters = new QWidget;
    // Constructing the layout with m_filters as its parent installs it there. buildFilters fetches
    // it back and casts it to QHBoxLayout, so the type has to stay the same.
    new QHBoxLayout(m_filters);
    m_filters->layout()->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(m_filters);

    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("contactTable"));
    table->setAttribute(Qt::WA_StyledBackground, true);
    table->setStyleSheet(QStringLiteral("#contactTable { background: white; border-radius: %1; }")
                             .arg(cssPx(CS::boxRadius)));
    m_table = new QVBoxLayout(table);
    m_table->setContentsMargins(0, 0, 0, 0);
    m_table->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the table follow the width of the viewport, which the stretch-based columns divide
    // among themselves.
    scroll->setWidgetResizable(true);
    scroll->setWidget(table);
    inside->addWidget(scroll, 1);

    auto *margins = new QVBoxLayout;
    margins->setContentsMargins(CS::side, CS::side, CS::side, CS::side);
    margins->addWidget(panel);
    column->addLayout(margins, 1);

    // Listening comes after the widgets are made, because onState touches m_filters, m_search and
    // m_table. The direct call draws whatever state the bloc already holds, and the fetch goes
    // last so that its states find the listener in place.
    m_deps.campaign->listen(this, [this](const GiftCampaignIdState &) { onState(); });
    onState();
    m_deps.campaign->add(FetchGiftCampaignId{campaignId});
}

// Asks for visibility relative to this screen, so the answer does not depend on the screen itself
// being shown yet. A box inside a hidden m_filters counts as hidden too.
QComboBox *GiftCampaignContact::storeFilter() const
{
    return m_stores && m_stores->isVisibleTo(this) ? m_stores : nullptr;
}

QComboBox *GiftCampaignContact::ownerFilter() const
{
    return m_owners && m_owners->isVisibleTo(this) ? m_owners : nullptr;
}

// Turns the bloc's state into the rows to filter. A loaded state with an empty list is treated
// like loading or failure here: the log is emptied and the filters are hidden. renderTable reads
// the state again to tell those cases apart.
void GiftCampaignContact::onState()
{
    const GiftCampaignIdState &state = m_deps.campaign->state();
    const auto *loaded = std::get_if<GiftCampaignIdLoaded>(&state);
    if (loaded && !loaded->campaignModel.data.isEmpty()) {
        const GiftCampaignData &campaign = loaded->campaignModel.data.first();
        m_all = campaign.processLog;
        buildFilters(campaign);
    } else {
        m_all.clear();
        buildFilters(GiftCampaignData{});
        m_filters->hide();
    }
    applyFilter();
}

// Replaces the filter boxes with ones that fit the given campaign and selects the remembered
// choices again where they are still on offer. The boxes' own handlers call applyFilter, which
// never comes back here, so deleting the boxes directly does not destroy one during its own
// signal.
void GiftCampaignContact::buildFilters(const GiftCampaignData &campaign)
{
    // Made again for every loaded campaign; the choices stay.
    delete m_stores;
    delete m_owners;
    m_stores = nullptr;
    m_owners = nullptr;
    // Removes the captioned cells that held the boxes. The search stays with direct children
    // because deleting a cell also deletes what is inside it, and a recursive list would then hold
    // dangling pointers. The layout is not a widget and survives.
    qDeleteAll(m_filters->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    auto *row = static_cast<QHBoxLayout *>(m_filters->layout());
    const auto labelled = [&](const QString &label, QComboBox *box) {
        auto *cell = new QWidget(m_filters);
        auto *inner = new QVBoxLayout(cell);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(programmeLabel(label, CS::smallFont, CS::black, true));
        inner->addWidget(box);
        row->addWidget(cell, 1);
    };
    const QList<StoreInfo> stores = distinctStores(campaign);
    // With a single store there is nothing to choose, so no box is made and m_stores stays null.
    if (stores.size() > 1) {
        m_stores = filterBox(m_texts.text(ProgrammeText::allStores));
        m_stores->setObjectName(QStringLiteral("storeFilter"));
        for (const StoreInfo &store : stores) {
            m_stores->addItem(store.name, QVariant::fromValue<qint64>(store.id));
            // The entry just added is the last one, hence count() - 1. Selecting it from code does
            // not emit activated, which reports user choices, so restoring a choice does not start
            // another filter pass.
            if (m_store && *m_store == store.id)
                m_stores->setCurrentIndex(m_stores->count() - 1);
        }
        connect(m_stores, &QComboBox::activated, this, [this](int index) {
            // Index 0 is the "all" entry and clears the restriction; any other index carries its
            // store id as item data, so two stores with the same name stay distinct.
            m_store = index == 0 ? std::nullopt
                                 : std::optional<qint64>(m_stores->itemData(index).toLongLong());
            applyFilter();
        });
        labelled(m_texts.text(ProgrammeText::store), m_stores);
    }
    const QStringList owners = distinctOwners(campaign);
    // One owner is enough for this box, unlike the store box, but it also needs at least one
    // store. Owners have no id, so the entry's text itself becomes the filter value.
    if (!stores.isEmpty() && !owners.isEmpty()) {
        m_owners = filterBox(m_texts.text(ProgrammeText::allStaff));
        m_owners->setObjectName(QStringLiteral("ownerFilter"));
        for (const QString &owner : owners) {
            m_owners->addItem(owner);
            if (m_owner && *m_owner == owner)
                m_owners->setCurrentIndex(m_owners->count() - 1);
        }
        connect(m_owners, &QComboBox::activated, this, [this](int index) {
            m_owner = index == 0 ? std::nullopt : std::optional<QString>(m_owners->itemText(index));
            applyFilter();
        });
        labelled(m_texts.text(ProgrammeText::owner), m_owners);
    }
    m_filters->setVisible(m_stores || m_owners);
}

// The one place where m_shown is computed. It starts from the full m_all each time, so loosening a
// filter brings rows back.
void GiftCampaignContact::applyFilter()
{
    m_shown = filterLogs(m_all, m_search->text(), m_store, m_owner);
    renderTable();
}

// Clearing a filled field already runs applyFilter through textChanged. An empty field emits
// nothing, and the explicit call makes sure the table is redrawn in that case as well.
void GiftCampaignContact::clearSearch()
{
    m_search->clear();
    applyFilter();
}

// With row 2 open, tapping 2 again gives -1 and closes it, while tapping 0 closes 2 and opens 0.
// The number is an index into m_shown, so after a filter change it refers to whatever hand-out now
// stands at that position.
void GiftCampaignContact::toggleRow(int row)
{
    m_openRow = m_openRow == row ? -1 : row;
    renderTable();
}

// Collects the labels by the object name contactRowOf gives them, which leaves out the labels of
// an unfolded detail. An index outside the rows yields an empty list.
QStringList GiftCampaignContact::rowCells(int row) const
{
    QStringList cells;
    if (row < 0 || row >= m_rows.size())
        return cells;
    for (QLabel *cell : m_rows[row]->findChildren<QLabel *>(QStringLiteral("contactCell")))
        cells << cell->text();
    return cells;
}

// Rebuilds the whole table from the bloc's state and m_shown. Reading the state here keeps the
// spinner or the error in place when someone types in the search field meanwhile.
void GiftCampaignContact::renderTable()
{
    m_rows.clear();
    m_detail = nullptr;
    // Items taken from a layout belong to the caller, so each is deleted here. The widgets are
    // hidden at once but deleted later, because a tapped row reaches this code through toggleRow
    // while its own callback is still running.
    while (QLayoutItem *item = m_table->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const GiftCampaignIdState &state = m_deps.campaign->state();
    const auto centred = [this](const QString &text) {
        m_table->addWidget(programmeLabel(text, CS::titleFont, CS::black), 0, Qt::AlignCenter);
    };
    if (std::holds_alternative<GiftCampaignIdInitial>(state)) {
        m_tableKind = QStringLiteral("empty");
    } else if (std::holds_alternative<GiftCampaignIdLoading>(state)) {
        m_tableKind = QStringLiteral("spinner");
        m_table->addWidget(new CircularSpinner(4.0, QColor::fromRgba(CS::orange)), 0,
                           Qt::AlignHCenter);
    } else if (std::holds_alternative<GiftCampaignIdError>(state)) {
        m_tableKind = QStringLiteral("error");
        centred(m_texts.text(ProgrammeText::error));
    } else if (campaignModelOf(state).data.isEmpty()) {
        m_tableKind = QStringLiteral("noData");
        centred(m_texts.text(ProgrammeText::noData));
    } else {
        // A loaded campaign whose hand-outs are all filtered out also lands here and shows the
        // header alone; "noData" is kept for an empty campaign list.
        m_tableKind = QStringLiteral("table");
        m_table->addWidget(contactRowOf(
            {m_texts.text(ProgrammeText::number), m_texts.text(ProgrammeText::customerName),
             m_texts.text(ProgrammeText::phone), m_texts.text(ProgrammeText::quantity)},
            true));
        for (int i = 0; i < m_shown.size(); ++i) {
            const ProcessLog &log = m_shown[i];
            auto *row = new TapArea([this, i] { toggleRow(i); });
            row->setObjectName(QStringLiteral("contactRow"));
            auto *inner = new QVBoxLayout(row);
            inner->setContentsMargins(0, 0, 0, 0);
            // The first cell counts the rows shown, starting at 1, so it changes with the filters
            // and does not identify a hand-out.
            inner->addWidget(contactRowOf({QString::number(i + 1), log.customerName,
                                           maskedPhone(log.phone1), QString::number(itemsOf(log))},
                                          false));
            if (i == m_openRow) {
                row->setStyleSheet(QStringLiteral("#contactRow { background: %1; }")
                                       .arg(programmeCss(CS::highlight)));
                m_detail = new QWidget;
                m_detail->setObjectName(QStringLiteral("contactDetail"));
                auto *lines = new QVBoxLayout(m_detail);
                lines->setContentsMargins(CS::detailSide, 0, CS::detailSide, CS::detailBottom);
                for (int p = 0; p < log.products.size(); ++p) {
                    const ProcessLogProduct &product = log.products[p];
                    const auto pair = [this](ProgrammeText caption, const QString &value) {
                        auto *text =
                            programmeLabel(m_texts.text(caption) + QStringLiteral(": ") + value,
                                           CS::smallFont, CS::black);
                        text->setMinimumWidth(1);
                        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                        return text;
                    };
                    lines->addWidget(pair(ProgrammeText::productName, product.productName));
                    auto *counts = new QHBoxLayout;
                    counts->addWidget(
                        pair(ProgrammeText::quantity, QString::number(product.sendQuantity)));
                    counts->addWidget(pair(ProgrammeText::giftDate, giftDateOf(log.createdAt)));
                    lines->addLayout(counts);
                    auto *note = pair(ProgrammeText::notes,
                                      product.note.isEmpty() ? m_texts.text(ProgrammeText::noNote)
                                                             : product.note);
                    note->setWordWrap(true);
                    note->setMaximumHeight(note->fontMetrics().lineSpacing() * CS::clampLines +
                                           CS::clampSlack);
                    lines->addWidget(note);
                    // Dividers go between products, not after the last: three products get two.
                    if (p + 1 < log.products.size()) {
                        auto *divider = new QWidget;
                        divider->setObjectName(QStringLiteral("productDivider"));
                        divider->setFixedHeight(1);
                        divider->setStyleSheet(
                            QStringLiteral("background: %1;").arg(programmeCss(CS::lightGrey)));
                        lines->addWidget(divider);
                    }
                }
                // The detail owns both the effect and the animation, so a redraw in the middle of
                // a fade removes them together with it.
                auto *fade = new QGraphicsOpacityEffect(m_detail);
                m_detail->setGraphicsEffect(fade);
                auto *animation = new QPropertyAnimation(fade, "opacity", m_detail);
                animation->setDuration(CS::detailFadeMs);
                animation->setStartValue(0.0);
                animation->setEndValue(1.0);
                animation->start(QAbstractAnimation::DeleteWhenStopped);
                inner->addWidget(m_detail);
            }
            m_table->addWidget(row);
            m_rows.append(row);
        }
    }
    // Takes up the spare height so that the rows stay at the top. On the next redraw it is the
    // item without a widget.
    m_table->addStretch(1);
}

} // namespace zara::programmes
