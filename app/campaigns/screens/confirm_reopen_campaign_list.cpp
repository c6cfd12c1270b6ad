/*
 * Builds the approval page for reopening one campaign and sends the user's decision. Each state
 * the store bloc reports runs render(), which empties the column and builds either a spinner or
 * one card with a row per store. Ticks live in m_selection by row position and the tick boxes
 * mirror them, so the request is made from the selection and not from the widgets. An approval
 * runs as a coroutine: m_busy keeps a second one out, and since the page can be destroyed while it
 * waits, the steps after the answer use local copies.
 */
#include "campaigns/screens/confirm_reopen_campaign_list.h"

#include "campaigns/approvals/campaign_store_bloc.h"
#include "campaigns/campaign_shell.h"
#include "campaigns/localization/campaign_texts.h"
#include "campaigns/screens/campaign_widgets.h"
#include "campaigns/screens/campaigns_style.h"
#include "platform/guarded_zone.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/navigation/navigator.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zara::campaigns {

namespace {

using S = CampaignsStyle;

// The red dot before the campaign's name.
class HeadingDot final : public QWidget
{
public:
    HeadingDot() { setFixedSize(S::headingDot, S::headingDot); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without a pen the ellipse fills rect() exactly; an outline would spill past the widget's
        // edge and be clipped.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(S::red));
        painter.drawEllipse(rect());
    }
};

} // namespace

// The later initialisers read m_deps and m_campaign because the parameters are already moved from.
// This relies on both members being declared before m_texts, m_mode and m_sender in the class.
ConfirmReopenCampaignList::ConfirmReopenCampaignList(CampaignScreensDeps deps, Campaign campaign,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_campaign(std::move(campaign))
    , m_texts(CampaignTexts::of(m_deps.vietnamese))
    , m_mode(approvalModeOf(m_campaign.managerButton, m_campaign.storeManagerButton,
                            m_campaign.supervisorButton))
    , m_sender(std::make_shared<DecisionSender>(m_deps.actions))
{
    setObjectName(QStringLiteral("ConfirmReopenCampaignList"));
    m_body = addApprovalFrame(this, m_texts.text(CampaignText::approveProgram),
                              QStringLiteral("reopen"));

    // Listening and drawing come before the fetch, so a state the fetch causes finds the page
    // built. The first render() shows whatever state the bloc already holds.
    m_deps.stores->listen(this, [this](const CampaignStoreState &) { render(); });
    render();
    m_deps.stores->add(FetchCampaignStore{m_campaign.id});
}

// Splitting always gives at least one part, so constLast() is valid even for an empty name, which
// adds just a space. Example: "A B C" and "D E" give "C E ", with the trailing space kept.
QString ConfirmReopenCampaignList::staffLine(const QList<QString> &fullNames)
{
    QString line;
    for (const QString &fullName : fullNames)
        line += fullName.split(QLatin1Char(' ')).constLast() + QLatin1Char(' ');
    return line;
}

void ConfirmReopenCampaignList::paintEvent(QPaintEvent *)
{
    paintCampaignBackground(this);
}

void ConfirmReopenCampaignList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    sizeButtons();
}

// The width is a share of the page's, but at least buttonHeight: a page 360 wide gives 162, one 80
// wide gives 36 and so 40. There is no button while the spinner shows.
void ConfirmReopenCampaignList::sizeButtons()
{
    if (m_approve)
        m_approve->setFixedWidth(qMax(S::buttonHeight, int(width() * S::approveStoresWidth)));
}

void ConfirmReopenCampaignList::render()
{
    // These pointers are dropped before the column is cleared, because the widgets are only hidden
    // at once and deleted later. The lists hold raw pointers that would dangle after that.
    m_approve = nullptr;
    m_selectAll = nullptr;
    m_boxes.clear();
    m_numbers.clear();
    m_names.clear();
    m_staff.clear();
    clearCampaignColumn(m_body);
    const CampaignStoreState &state = m_deps.stores->state();
    // Returning here leaves m_approve null, so setBusy() and sizeButtons() have nothing to touch
    // until the stores arrive.
    if (std::holds_alternative<CampaignStoreLoading>(state)) {
        m_bodyKind = QStringLiteral("spinner");
        m_body->addWidget(new CircularSpinner(4.0, Qt::white), 0, Qt::AlignHCenter);
        m_body->addStretch(1);
        return;
    }
    m_bodyKind = QStringLiteral("stores");
    const QList<StoreData> &stores = campaignStoreOf(state).data;
    // A list shown again starts with nothing ticked.
    QList<qint64> ids;
    // The ids go in in list order, so position i of the selection stands for row i below.
    for (const StoreData &store : stores)
        ids.append(store.idStore);
    m_selection.reset(ids);

    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("reopenCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector keeps the white, rounded look to the card; a bare declaration would also
    // reach its child widgets.
    card->setStyleSheet(QStringLiteral("#reopenCard { background: white; border-radius: %1px; }")
                            .arg(S::cardRadius));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(S::cardPadding, S::cardPadding, S::cardPadding, S::cardPadding);
    column->setSpacing(S::rowGap);

    auto *heading = new QHBoxLayout;
    heading->addWidget(new HeadingDot);
    auto *name = campaignLabel(m_campaign.name, S::titleFont, S::black, true);
    name->setObjectName(QStringLiteral("campaignName"));
    name->setWordWrap(true);
    heading->addWidget(name, 1);
    column->addLayout(heading);

    auto *actions = new QHBoxLayout;
    if (showCheckboxes()) {
        m_selectAll = campaignTickBox("selectAllStores");
        // clicked comes from the user's tap and not from setChecked(), so updating the rows here
        // does not set off their own handlers.
        connect(m_selectAll, &QCheckBox::clicked, this, [this](bool ticked) {
            m_selection.tickAll(ticked);
            for (int i = 0; i < m_boxes.size(); ++i)
                m_boxes[i]->setChecked(m_selection.ticks().value(i));
        });
        actions->addWidget(m_selectAll);
    }
    actions->addStretch(1);
    // buttonHeight is only a starting width; sizeButtons() sets the real one once the button is in
    // place.
    m_approve =
        campaignActionButton(QLatin1String(S::approveIcon), m_texts.text(CampaignText::approve),
                             S::green, S::buttonHeight);
    m_approve->setObjectName(QStringLiteral("approveStores"));
    // A render() during a running approval makes a new button, which has to start disabled like
    // the one it replaces.
    m_approve->setEnabled(!m_busy);
    connect(m_approve, &QPushButton::clicked, this, [this] { approve(); });
    actions->addWidget(m_approve);
    column->addLayout(actions);
    sizeButtons();

    for (int i = 0; i < stores.size(); ++i) {
        const StoreData &store = stores[i];
        auto *row = new QHBoxLayout;
        row->setSpacing(S::rowGap);
        if (showCheckboxes()) {
            auto *box = campaignTickBox("storeTick");
            // The row's position is captured by value and is the key into m_selection. Select-all
            // is worked out again from the whole selection after each tap.
            connect(box, &QCheckBox::clicked, this, [this, i](bool ticked) {
                m_selection.tick(i, ticked);
                if (m_selectAll)
                    m_selectAll->setChecked(m_selection.allSelected());
            });
            m_boxes.append(box);
            row->addWidget(box, 0, Qt::AlignTop);
        } else {
            auto *number = campaignLabel(QString::number(i + 1), S::textFont, S::black, true);
            number->setObjectName(QStringLiteral("storeNumber"));
            m_numbers.append(number);
            row->addWidget(number, 0, Qt::AlignTop);
        }
        auto *texts = new QVBoxLayout;
        texts->setSpacing(S::storeTextGap);
        auto *storeName = campaignLabel(store.storeName, S::textFont, S::black, true);
        storeName->setObjectName(QStringLiteral("storeName"));
        storeName->setWordWrap(true);
        m_names.append(storeName);
        texts->addWidget(storeName);
        // A store without staff gets no label, so m_staff can be shorter than m_names and its
        // indexes need not match the rows.
        if (!store.storeUsers.isEmpty()) {
            QList<QString> fullNames;
            for (const StoreUser &user : store.storeUsers)
                fullNames.append(user.fullName);
            auto *staff = campaignLabel(staffLine(fullNames), S::smallFont, S::grey);
            staff->setObjectName(QStringLiteral("storeStaff"));
            staff->setWordWrap(true);
            m_staff.append(staff);
            texts->addWidget(staff);
        }
        row->addLayout(texts, 1);
        column->addLayout(row);
    }
    m_body->addWidget(card);
    m_body->addStretch(1);
}

// The flag is kept even when no button exists, and render() applies it to the next one.
void ConfirmReopenCampaignList::setBusy(bool busy)
{
    m_busy = busy;
    if (m_approve)
        m_approve->setEnabled(!busy);
}

// The guard reads m_busy, which confirmAndSubmit() sets before its first co_await.
void ConfirmReopenCampaignList::approve()
{
    // One confirmation or request at a time.
    if (m_busy)
        return;
    spawn([this] { return confirmAndSubmit(); }, QStringLiteral("reopen approval"));
}

QCoro::Task<> ConfirmReopenCampaignList::confirmAndSubmit()
{
    // After each co_await the page may be gone, so members are reached only once self has been
    // checked.
    QPointer<ConfirmReopenCampaignList> self(this);
    const CampaignTexts &texts = m_texts;
    setBusy(true);
    auto asking =
        askCampaignConfirmation(this, texts, texts.text(CampaignText::confirmStoreApproval));
    const bool confirmed = co_await asking;
    if (!self)
        co_return;
    if (!confirmed) {
        setBusy(false);
        co_return;
    }
    // What the answer needs outlives the page: the toast shows even after the page was left.
    const std::shared_ptr<DecisionSender> sender = m_sender;
    const std::shared_ptr<CampaignShell> shell = m_deps.shell;
    // The ticks are read after the confirmation, with no wait since the check of self. In
    // whole-campaign mode there are no boxes to tick, so m_mode has to go along with the
    // selection.
    auto sending = sender->approveReopening(m_mode, m_campaign.id, m_selection.selected());
    const std::optional<DecisionOutcome> outcome = co_await sending;
    if (!outcome)
        co_return;
    toastDecision(*outcome, texts);
    // Only a failed request keeps the page, with its ticks, for another try; an accepted or a
    // refused one goes on to close it.
    if (outcome->kind == DecisionOutcome::Kind::Failed) {
        if (self)
            self->setBusy(false);
        co_return;
    }
    if (self)
        closeOwnPage(self);
    // Runs even when the page was left before the answer, through the shell pointer copied above.
    if (shell)
        shell->reloadHomeCampaigns();
}

} // namespace zara::campaigns
