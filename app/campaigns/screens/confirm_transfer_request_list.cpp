/*
 * Shows one campaign's requests as rows with a tick box and a note, and sends the approval or
 * rejection of the ticked ones. The rows come from a bloc whose list can span several campaigns;
 * render() filters it by campaign id and rebuilds the column on each reported state. Opening the
 * page asks for no load: it draws what the bloc holds, and a new fetch is added only after a
 * decision. Both buttons lead to decide(), a coroutine guarded by m_busy that can outlive the
 * page.
 */
#include "campaigns/screens/confirm_transfer_request_list.h"

#include "campaigns/campaign_shell.h"
#include "campaigns/exceptions/get_confirm_user_bloc.h"
#include "campaigns/localization/campaign_texts.h"
#include "campaigns/screens/campaign_widgets.h"
#include "campaigns/screens/campaigns_style.h"
#include "platform/guarded_zone.h"
#include "ui/navigation/navigator.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

namespace zara::campaigns {

namespace {

// Sets both the height sizeHint() asks for and where shownLines() stops, so the painted lines fit
// the widget.
constexpr int kNoteLines = 2;

} // namespace

RequestNote::RequestNote(QString text, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
{
    setObjectName(QStringLiteral("requestNote"));
    QFont small = font();
    small.setPixelSize(CampaignsStyle::textFont);
    setFont(small);
    // The fixed vertical policy holds the note to the height of sizeHint(), while its width takes
    // what the row leaves beside the tick box.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(1);
}

// The height is two lines even for a short or empty note, so the rows stay equally tall: a line
// spacing of 17 gives 34. The width of 200 is just a preference.
QSize RequestNote::sizeHint() const
{
    return {200, fontMetrics().lineSpacing() * kNoteLines};
}

// Lays the text out at the current width and returns at most kNoteLines lines. Example: "a\nb\nc"
// gives "a" and "b c", since the second line takes all that is left.
QStringList RequestNote::shownLines() const
{
    QStringList lines;
    // Keeps the line width positive while the widget has no width yet.
    const int available = qMax(1, width());
    QString text = m_text;
    // QTextLayout breaks lines at the line separator, not at '\n'. One character replaces one, so
    // the layout's positions also fit text in the mid() calls below.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font());
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides how much text the line takes, so it must be set before textLength() is
        // read.
        line.setLineWidth(available);
        if (lines.size() == kNoteLines - 1) {
            // The last line takes the rest, cut with an ellipsis.
            const QString rest = text.mid(line.textStart()).replace(QChar::LineSeparator, ' ');
            // Separators became spaces first because this is drawn as a single line; a rest that
            // fits comes back uncut.
            lines << fontMetrics().elidedText(rest, Qt::ElideRight, available);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength())
                     .replace(QChar::LineSeparator, ' ')
                     .trimmed();
    }
    layout.endLayout();
    return lines;
}

// The lines are worked out again at each paint, so wrapping and ellipsis follow a resize without a
// stored layout.
void RequestNote::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor::fromRgba(CampaignsStyle::black));
    const int spacing = fontMetrics().lineSpacing();
    int top = 0;
    for (const QString &line : shownLines()) {
        painter.drawText(QRect(0, top, width(), spacing), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += spacing;
    }
}

ConfirmTransferRequestList::ConfirmTransferRequestList(CampaignScreensDeps deps, qint64 campaignId,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_campaignId(campaignId)
    , m_texts(CampaignTexts::of(m_deps.vietnamese))
    , m_sender(std::make_shared<DecisionSender>(m_deps.actions))
{
    setObjectName(QStringLiteral("ConfirmTransferRequestList"));
    m_body = addApprovalFrame(this, m_texts.text(CampaignText::approveEmployees),
                              QStringLiteral("request"));

    // No event is added to the bloc here; the direct render() is what fills the page from the
    // state already there.
    m_deps.requests->listen(this, [this](const GetConfirmUserState &) { render(); });
    render();
}

void ConfirmTransferRequestList::paintEvent(QPaintEvent *)
{
    paintCampaignBackground(this);
}

void ConfirmTransferRequestList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    sizeButtons();
}

// A page 400 wide gives 160 and 140, which leaves a quarter of the width for select-all, margins
// and gaps. Either button may be missing, as when there are no requests.
void ConfirmTransferRequestList::sizeButtons()
{
    using S = CampaignsStyle;
    if (m_approve)
        m_approve->setFixedWidth(qMax(S::buttonHeight, int(width() * S::approveRequestsWidth)));
    if (m_reject)
        m_reject->setFixedWidth(qMax(S::buttonHeight, int(width() * S::rejectRequestsWidth)));
}

void ConfirmTransferRequestList::render()
{
    using S = CampaignsStyle;
    // The requests of this campaign, in list order; a failed load carries none.
    m_requests.clear();
    QList<qint64> ids;
    for (const ConfirmUser &request : confirmUserListOf(m_deps.requests->state()).data) {
        // Skipping the other campaigns here gives m_requests, ids and the tick boxes one shared
        // index.
        if (request.idCampaign != m_campaignId)
            continue;
        m_requests.append(request);
        ids.append(request.idException);
    }
    // Ticks follow the rows by position while the number of rows stays.
    if (m_shownOnce)
        m_selection.follow(ids);
    else
        m_selection.reset(ids);
    // Set even when the first list was empty; from then on follow() decides which ticks stay.
    m_shownOnce = true;

    // Cleared before the column is emptied, since the old widgets live on hidden for a while and
    // must no longer be reached through the page.
    m_noData = nullptr;
    m_selectAll = nullptr;
    m_approve = nullptr;
    m_reject = nullptr;
    m_boxes.clear();
    m_notes.clear();
    clearCampaignColumn(m_body);
    // With no rows the label stands between two stretches, which centre it vertically, and both
    // buttons stay null.
    if (m_requests.isEmpty()) {
        m_bodyKind = QStringLiteral("noData");
        m_body->addStretch(1);
        m_noData = campaignLabel(m_texts.text(CampaignText::noData), S::titleFont, S::white, true);
        m_noData->setObjectName(QStringLiteral("requestsNoData"));
        m_body->addWidget(m_noData, 0, Qt::AlignCenter);
        m_body->addStretch(1);
        return;
    }
    m_bodyKind = QStringLiteral("requests");
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("requestCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#requestCard { background: white; border-radius: %1px; }")
                            .arg(S::cardRadius));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(S::cardPadding, S::cardPadding, S::cardPadding, S::cardPadding);
    column->setSpacing(S::rowGap);

    auto *header = new QHBoxLayout;
    m_selectAll = campaignTickBox("selectAllRequests");
    // Ticks can survive a rebuild, so select-all and each row's box start from m_selection and not
    // unticked.
    m_selectAll->setChecked(m_selection.allSelected());
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool ticked) {
        m_selection.tickAll(ticked);
        for (int i = 0; i < m_boxes.size(); ++i)
            m_boxes[i]->setChecked(m_selection.ticks().value(i));
    });
    header->addWidget(m_selectAll);
    header->addStretch(1);
    m_approve =
        campaignActionButton(QLatin1String(S::approveIcon), m_texts.text(CampaignText::approve),
                             S::green, S::buttonHeight);
    m_approve->setObjectName(QStringLiteral("approveRequests"));
    connect(m_approve, &QPushButton::clicked, this, [this] { approve(); });
    header->addWidget(m_approve);
    m_reject =
        campaignActionButton(QLatin1String(S::rejectIcon), m_texts.text(CampaignText::reject),
                             S::darkRed, S::buttonHeight);
    m_reject->setObjectName(QStringLiteral("rejectRequests"));
    connect(m_reject, &QPushButton::clicked, this, [this] { reject(); });
    header->addWidget(m_reject);
    column->addLayout(header);
    // Comes after both buttons exist, to carry a running decision's disabled state over to the new
    // ones.
    setBusy(m_busy);
    sizeButtons();

    for (int i = 0; i < m_requests.size(); ++i) {
        auto *row = new QHBoxLayout;
        row->setSpacing(S::rowGap);
        auto *box = campaignTickBox("requestTick");
        box->setChecked(m_selection.ticks().value(i));
        // Captures the position, not the request's id, because m_selection is addressed by row.
        connect(box, &QCheckBox::clicked, this, [this, i](bool ticked) {
            m_selection.tick(i, ticked);
            if (m_selectAll)
                m_selectAll->setChecked(m_selection.allSelected());
        });
        m_boxes.append(box);
        row->addWidget(box, 0, Qt::AlignTop);
        auto *note = new RequestNote(m_requests[i].requestNote);
        m_notes.append(note);
        row->addWidget(note, 1);
        column->addLayout(row);
    }
    m_body->addWidget(card);
    m_body->addStretch(1);
}

void ConfirmTransferRequestList::setBusy(bool busy)
{
    m_busy = busy;
    if (m_approve)
        m_approve->setEnabled(!busy);
    if (m_reject)
        m_reject->setEnabled(!busy);
}

void ConfirmTransferRequestList::approve()
{
    if (m_busy)
        return;
    spawn([this] { return decide(true); }, QStringLiteral("exception approval"));
}

void ConfirmTransferRequestList::reject()
{
    if (m_busy)
        return;
    spawn([this] { return decide(false); }, QStringLiteral("exception rejection"));
}

// Approval and rejection differ only in the dialog and in the request sent; checks, toast and
// closing are shared. m_busy is set before the first co_await, which is what the guards in
// approve() and reject() rely on.
QCoro::Task<> ConfirmTransferRequestList::decide(bool accept)
{
    QPointer<ConfirmTransferRequestList> self(this);
    const CampaignTexts &texts = m_texts;
    setBusy(true);
    bool confirmed = false;
    if (accept) {
        auto asking =
            askCampaignConfirmation(this, texts, texts.text(CampaignText::confirmEmployeeApproval));
        confirmed = co_await asking;
    } else {
        // The same m_reason is passed each time and keeps the typed text, so a reason from a
        // dialog closed without sending is still there at the next try.
        auto asking = askRejectionReason(this, texts, m_reason);
        confirmed = co_await asking;
    }
    if (!self)
        co_return;
    if (!confirmed) {
        setBusy(false);
        co_return;
    }
    // Read after the dialog, because a state reported meanwhile may have rebuilt the rows and the
    // selection. An empty choice ends here with a message, and nothing is sent.
    const QList<qint64> chosen = m_selection.selected();
    if (chosen.isEmpty()) {
        setBusy(false);
        showCampaignMessage(this, texts, texts.text(CampaignText::noData));
        co_return;
    }
    // What the answer needs outlives the page: the toast shows even after the page was left.
    const std::shared_ptr<DecisionSender> sender = m_sender;
    const std::shared_ptr<GetConfirmUserBloc> requests = m_deps.requests;
    const std::shared_ptr<CampaignShell> shell = m_deps.shell;
    std::optional<DecisionOutcome> outcome;
    if (accept) {
        auto sending = sender->acceptExceptions(chosen);
        outcome = co_await sending;
    } else {
        auto sending = sender->rejectExceptions(chosen, *m_reason);
        // Reading m_reason through the page is valid here: no co_await lies between the check of
        // self and this call.
        outcome = co_await sending;
    }
    if (!outcome)
        co_return;
    toastDecision(*outcome, texts);
    // A failed request leaves page, ticks and reason in place and frees the buttons; accepted and
    // refused answers both go on.
    if (outcome->kind == DecisionOutcome::Kind::Failed) {
        if (self)
            self->setBusy(false);
        co_return;
    }
    if (self)
        closeOwnPage(self);
    // Nothing here removes the decided requests from the bloc's list, so it is fetched again, even
    // when the page is already gone.
    if (requests)
        requests->add(FetchConfirmUserList{});
    if (shell)
        shell->reloadHomeCampaigns();
}

} // namespace zara::campaigns
