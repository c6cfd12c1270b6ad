/*
 * Shows the contact notes of one phone stock as nested widgets. NoteHistoryContact waits until the
 * customer detail lookup has ended, then render() replaces the spinner with a CustomerContactBc.
 * That widget holds a result page and a history page, shows one of them, and follows two blocs:
 * history states go to HistoryContact::setEntries(), call action states lead to showCallActions().
 * Changed content is built anew instead of patched: the old child is detached, deleted later, and
 * the raw pointers to it are replaced in the same pass. Listeners are registered before the fetch
 * events are added, so an immediate answer still finds its receiver.
 */
#include "campaigns/screens/call_result/note_history_contact.h"

#include "campaigns/call_actions/call_action_bloc.h"
#include "campaigns/history/history_contact_bloc.h"
#include "campaigns/localization/campaign_texts.h"
#include "campaigns/phone_stock/customer_detail_bloc.h"
#include "campaigns/screens/campaign_widgets.h"
#include "campaigns/screens/campaigns_style.h"
#include "shared_screens/appbar_custom1.h"
#include "ui/assets/kit_assets.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/navigation/navigator.h"
#include "ui/purchases/customer_tab_view.h"
#include "ui/text/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::campaigns {

namespace {

constexpr const char *kNotesBackground = "assets/images/background_cs.png";

// A row that reacts to a tap anywhere on it.
class HistoryTapRow final : public QWidget
{
public:
    explicit HistoryTapRow(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Calls the handler without testing it, so a row has to be made with a callable target; an
    // empty std::function would throw here. The handler that HistoryContact::rebuild() passes
    // merely queues its work, so the row still exists when this returns.
    void mouseReleaseEvent(QMouseEvent *) override { m_onTap(); }

private:
    std::function<void()> m_onTap;
};

QFrame *historyDivider()
{
    // The line is returned without a parent; the layout it is added to takes it over.
    // QColor::name() writes #rrggbb, so an alpha part in the constant has no effect on the drawn
    // colour.
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("background: %1;").arg(QColor::fromRgba(CallResultStyle::divider).name()));
    return line;
}

// The grey "No data" box.
QWidget *notesNoData(const CampaignTexts &texts, const RelativeUnit &sy)
{
    // Serves both an empty history and a result page without call actions. The height goes through
    // sy and scales with the layout, while the corner radius is a plain pixel count.
    auto *box = new PlainLabel(texts.text(CampaignText::noData));
    box->setObjectName(QStringLiteral("noData"));
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumHeight(px(sy(CallResultStyle::noDataHeight)));
    box->setStyleSheet(QStringLiteral("#noData { background: %1; color: %2; border-radius: %3; }")
                           .arg(QColor::fromRgba(CallResultStyle::noDataFill).name(),
                                QColor::fromRgba(CallResultStyle::noDataText).name(),
                                cssPx(CallResultStyle::noDataRadiusPx)));
    return box;
}

} // namespace

// ---- history panel

HistoryContact::HistoryContact(QList<ContactData> entries, bool vietnamese, RelativeUnit sx,
                               RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_vietnamese(vietnamese)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
{
    // A QWidget subclass does not paint a style sheet background by itself, hence
    // WA_StyledBackground. The layout has to be installed before setEntries() runs, because
    // rebuild() fetches it through layout() and casts it without a test.
    setObjectName(QStringLiteral("historyContact"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#historyContact { background: white; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(
        px(m_sx(CallResultStyle::historySide)), px(m_sy(CallResultStyle::historyTop)),
        px(m_sx(CallResultStyle::historySide)), px(m_sy(CallResultStyle::historyTop)));
    setEntries(std::move(entries));
}

// m_open runs parallel to m_entries, one flag per row, and tapRow() checks its range against
// m_open, so both lengths have to agree before rebuild() runs. With row 1 open, going from 3
// entries to 4 gives four false flags, while another list of 3 leaves {false, true, false} in
// place.
void HistoryContact::setEntries(QList<ContactData> entries)
{
    if (entries.size() != m_open.size())
        m_open = QList<bool>(entries.size(), false);
    m_entries = std::move(entries);
    rebuild();
}

void HistoryContact::tapRow(int row)
{
    // A queued tap can arrive after the list has shrunk, so the index is tested against the
    // present length.
    if (row < 0 || row >= m_open.size())
        return;
    // The old flag has to be read before fill() clears them, or a second tap on the open row would
    // open it again instead of closing it. With row 1 of 3 open, tapRow(1) leaves none open and
    // tapRow(2) leaves just row 2 open.
    const bool opening = !m_open[row];
    m_open.fill(false);
    m_open[row] = opening;
    rebuild();
}

int HistoryContact::openRow() const
{
    // tapRow() leaves at most one flag true, so the first hit is the open row; indexOf() itself
    // gives -1 when there is none.
    return int(m_open.indexOf(true));
}

void HistoryContact::rebuild()
{
    const CampaignTexts &texts = CampaignTexts::of(m_vietnamese);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // Detaching takes the old body out of the layout and out of child lookups before a new one
    // with the same object names comes in. Its deletion waits for the event loop, because a
    // handler of one of its widgets may still be on the call stack.
    if (m_body) {
        layout->removeWidget(m_body);
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    layout->addWidget(m_body);
    if (m_entries.isEmpty()) {
        column->addWidget(notesNoData(texts, m_sy));
        column->addStretch(1);
        return;
    }
    const int font = px(m_sy(CampaignsStyle::textFont));
    // Header and rows share the stretch factors 2:4:4, which keeps their columns aligned: a width
    // of 300 is split into roughly 60, 120 and 120.
    const auto threeCells = [&](QWidget *row, const QString &a, const QString &b, const QString &c,
                                bool bold) {
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, px(m_sy(CallResultStyle::historyRowPadding)), 0,
                                 px(m_sy(CallResultStyle::historyRowPadding)));
        line->addWidget(campaignLabel(a, font, AppColors::black, bold), 2);
        line->addWidget(campaignLabel(b, font, AppColors::black, bold), 4);
        QLabel *last = campaignLabel(c, font, AppColors::black, bold);
        last->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        last->setWordWrap(true);
        line->addWidget(last, 4);
    };
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("historyHeader"));
    threeCells(header, texts.text(CampaignText::historyId), texts.text(CampaignText::customerName),
               texts.text(CampaignText::status), true);
    column->addWidget(header);
    column->addWidget(historyDivider());
    for (int i = 0; i < m_entries.size(); ++i) {
        const ContactData &entry = m_entries[i];
        // The tap is queued because tapRow() ends in rebuild(), which retires this very row; that
        // has to wait until its mouse event is over. With this as the context object, a call still
        // waiting when the panel is destroyed is dropped. The index is captured by value, since
        // the loop variable is gone by then.
        auto *row = new HistoryTapRow([this, i] {
            QMetaObject::invokeMethod(
                this, [this, i] { tapRow(i); }, Qt::QueuedConnection);
        });
        row->setObjectName(QStringLiteral("historyRow-%1").arg(i));
        threeCells(row, entry.id, entry.tenKh, entry.name, false);
        column->addWidget(row);
        if (m_open.value(i)) {
            auto *details = new QWidget;
            details->setObjectName(QStringLiteral("historyDetails-%1").arg(i));
            details->setAttribute(Qt::WA_StyledBackground, true);
            // The selector names this one widget, for row 2 "#historyDetails-2", so the fill is
            // not inherited as a rule by the labels and dividers inside.
            details->setStyleSheet(QStringLiteral("#%1 { background: %2; }")
                                       .arg(details->objectName(),
                                            QColor::fromRgba(CallResultStyle::detailsFill).name()));
            auto *lines = new QVBoxLayout(details);
            const std::pair<CampaignText, QString> items[] = {
                {CampaignText::operation, entry.action},
                {CampaignText::note, entry.callNote},
                {CampaignText::date, entry.date}};
            bool first = true;
            for (const auto &[label, value] : items) {
                // Dividers go between the items and not before the first: three items, two lines.
                if (!first)
                    lines->addWidget(historyDivider());
                first = false;
                auto *line = new QHBoxLayout;
                line->addWidget(campaignLabel(texts.text(label) + QStringLiteral(" :"), font,
                                              AppColors::black, true));
                QLabel *shown = campaignLabel(value, font, AppColors::black);
                shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                shown->setWordWrap(true);
                line->addWidget(shown, 1);
                lines->addLayout(line);
            }
            column->addWidget(details);
        }
        column->addWidget(historyDivider());
    }
    column->addStretch(1);
}

// ---- tabs

CustomerContactBc::CustomerContactBc(NoteHistoryContactDeps deps, qint64 idCampaignPhonestock,
                                     qint64 campaignId, int initialTab, RelativeUnit sx,
                                     RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_idPhonestock(idCampaignPhonestock)
    , m_campaignId(campaignId)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_tab(initialTab == 1 ? 1 : 0)
{
    // The initializer maps every initialTab other than 1 to 0, so a value such as 7 opens the
    // result page and m_tab stays a valid index into m_pages.
    setObjectName(QStringLiteral("customerContactBc"));
    const CampaignTexts &texts = CampaignTexts::of(m_deps.result.vietnamese);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(m_sx(CallResultStyle::contactPadding)),
                               px(m_sy(CallResultStyle::contactPadding)),
                               px(m_sx(CallResultStyle::contactPadding)), 0);
    layout->setSpacing(0);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(0);
    // The order here has to match m_pages, where 0 is the result page and 1 the history, because
    // selectTab() uses one index for both chips and pages.
    const CampaignText labels[] = {CampaignText::contactResult, CampaignText::contactHistory};
    for (int i = 0; i < 2; ++i) {
        auto *chip = new CustomTab(
            texts.text(labels[i]), i == m_tab, i == 0, i == 1, [this, i] { selectTab(i); }, m_sx,
            m_sy);
        chip->setObjectName(QStringLiteral("chip-%1").arg(i));
        m_chips << chip;
        chips->addWidget(chip, 1);
    }
    layout->addLayout(chips);

    auto *resultScroll = new QScrollArea;
    resultScroll->setObjectName(QStringLiteral("resultPage"));
    resultScroll->setWidgetResizable(true);
    resultScroll->setFrameShape(QFrame::NoFrame);
    auto *resultHolder = new QWidget;
    resultHolder->setObjectName(QStringLiteral("resultHolder"));
    resultHolder->setAttribute(Qt::WA_StyledBackground, true);
    resultHolder->setStyleSheet(QStringLiteral("#resultHolder { background: white; }"));
    // Kept as a member because showCallActions() swaps the content inside this layout, while the
    // scroll area and its white holder stay.
    m_resultLayout = new QVBoxLayout(resultHolder);
    m_resultLayout->setContentsMargins(0, 0, 0, 0);
    resultScroll->setWidget(resultHolder);
    m_pages[0] = resultScroll;

    auto *historyScroll = new QScrollArea;
    historyScroll->setObjectName(QStringLiteral("historyPage"));
    historyScroll->setWidgetResizable(true);
    historyScroll->setFrameShape(QFrame::NoFrame);
    m_history = new HistoryContact(historyOf(m_deps.history->state()).data,
                                   m_deps.result.vietnamese, m_sx, m_sy);
    historyScroll->setWidget(m_history);
    m_pages[1] = historyScroll;
    // Both pages have stretch 1, but a hidden widget takes no room in a layout, so the visible
    // page gets the full height.
    for (QWidget *page : m_pages) {
        layout->addWidget(page, 1);
        page->setVisible(page == m_pages[m_tab]);
    }

    m_deps.history->listen(this, [this](const HistoryContactState &state) {
        m_history->setEntries(historyOf(state).data);
    });
    m_deps.callActions->listen(this, [this](const CallActionState &) { showCallActions(); });
    // Called directly so that the result page has content without waiting for a state change; if
    // the bloc already holds this phone stock's actions, the form appears right away.
    showCallActions();
    m_deps.history->add(FetchHistoryContact{m_campaignId, m_idPhonestock});
    m_deps.callActions->add(FetchCallAction{m_idPhonestock});
}

// Pages are hidden, not destroyed, so the note, the choices and the photo in the form survive a
// switch to the history and back. An index out of range or the current tab changes nothing.
void CustomerContactBc::selectTab(int tab)
{
    if (tab < 0 || tab > 1 || tab == m_tab)
        return;
    m_tab = tab;
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setSelected(i == tab);
    for (int i = 0; i < 2; ++i)
        m_pages[i]->setVisible(i == tab);
}

void CustomerContactBc::showCallActions()
{
    // Only this phone stock's call actions make a form; another's held record shows "No data".
    const std::optional<CallAction> held =
        callActionFor(m_deps.callActions->state(), m_idPhonestock);
    // A record that carries no data counts as none, which is what allows the dereference of
    // usable->data further down.
    const std::optional<CallAction> usable = held && held->data ? held : std::nullopt;
    // Equal actions keep the present form and with it what the agent has entered. The test on
    // m_resultContent lets the first call through: then both optionals may be empty and equal, yet
    // the page still needs its "No data" box.
    if (m_resultContent && usable == m_shownActions)
        return;
    m_shownActions = usable;
    if (m_resultContent) {
        m_resultLayout->removeWidget(m_resultContent);
        m_resultContent->hide();
        m_resultContent->setParent(nullptr);
        m_resultContent->deleteLater();
    }
    // Cleared before the branch, or form() would go on returning a widget that awaits deletion
    // when the new content is the box.
    m_form = nullptr;
    if (usable) {
        m_form = new ResultContact(m_deps.result, *usable->data, m_idPhonestock, m_campaignId, m_sx,
                                   m_sy);
        m_resultContent = m_form;
    } else {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->addWidget(notesNoData(CampaignTexts::of(m_deps.result.vietnamese), m_sy));
        column->addStretch(1);
        m_resultContent = box;
    }
    m_resultLayout->addWidget(m_resultContent);
}

// ---- screen

NoteHistoryContact::NoteHistoryContact(NoteHistoryContactDeps deps, qint64 idCampaignPhonestock,
                                       qint64 campaignId, std::optional<int> initialTab,
                                       RelativeUnit sx, RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_idPhonestock(idCampaignPhonestock)
    , m_campaignId(campaignId)
    , m_initialTab(initialTab.value_or(0))
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
{
    setObjectName(QStringLiteral("noteHistoryContact"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    auto *bar = new AppbarCustom1(
        CampaignTexts::of(m_deps.result.vietnamese).text(CampaignText::contactNotes),
        AppColors::black, AppColors::white, [this] {
            // Popping without a value is what tells the awaiting caller that nothing was saved; a
            // successful save in ResultContact::runSave() pops with the campaign id instead.
            if (Navigator *navigator = Navigator::of(this))
                navigator->pop();
        });
    m_layout->addWidget(bar);
    m_deps.detail->listen(this, [this](const CustomerDetailState &) { render(); });
    m_deps.detail->add(FetchCustomerDetailById{m_idPhonestock});
    // Gives the screen a body even if no state change has been reported yet. If the listener has
    // already drawn the current phase, render() returns early.
    render();
}

void NoteHistoryContact::render()
{
    const CustomerDetailState &state = m_deps.detail->state();
    // A failed lookup counts as ready too, since the tabs are built from the two ids and take
    // nothing from the detail.
    const bool ready = std::holds_alternative<CustomerDetailLoaded>(state) ||
                       std::holds_alternative<CustomerDetailError>(state);
    // The two early returns keep the body while the phase is the same: loading after loading
    // leaves the spinner, and loaded after failed leaves the tabs with their entered data. The
    // first call has no m_body and passes both.
    if (m_body && ready == m_ready && !ready)
        return;
    if (m_body && ready && m_ready)
        return;
    m_ready = ready;
    if (m_body) {
        m_layout->removeWidget(m_body);
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    // Reset along with the body so that tabs() gives null during loading and not a widget about to
    // be deleted.
    m_tabs = nullptr;
    if (ready) {
        // Each passage through loading makes the tabs anew (and they ask again).
        m_tabs =
            new CustomerContactBc(m_deps, m_idPhonestock, m_campaignId, m_initialTab, m_sx, m_sy);
        m_body = m_tabs;
    } else {
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        auto *spinner = new CircularSpinner;
        spinner->setObjectName(QStringLiteral("notesLoading"));
        column->addWidget(spinner, 0, Qt::AlignCenter);
        m_body = holder;
    }
    m_layout->addWidget(m_body, 1);
}

void NoteHistoryContact::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(CallResultStyle::page));
    // The page colour is painted first because the pixmap may be null, in which case the plain
    // fill remains, and because transparent parts of it would otherwise show what lies beneath.
    const QPixmap background = KitAssets::pixmap(QLatin1String(kNotesBackground), size());
    if (!background.isNull())
        painter.drawPixmap(rect(), background);
}

} // namespace zara::campaigns
