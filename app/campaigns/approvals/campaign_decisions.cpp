/*
 * Holds the logic behind approving reopenings and deciding exception requests: which approval
 * applies, which rows are ticked, and how a decision is sent. The ids selected by ticking have the
 * form the sender's methods take. Each of those methods wraps its server call in a lambda and
 * passes it to run, which guards against overlap and turns replies and exceptions into one outcome
 * type.
 */
#include "campaigns/approvals/campaign_decisions.h"

#include "campaigns/actions/campaign_action_calls.h"
#include "platform/guarded_zone.h"

#include <QDebug>

namespace zara::campaigns {

// The manager flag outranks the store manager flag, and with neither set the result is Supervisor,
// whatever the third flag says.
ApprovalMode approvalModeOf(bool managerButton, bool storeManagerButton, bool supervisorButton)
{
    Q_UNUSED(supervisorButton);
    if (managerButton)
        return ApprovalMode::WholeCampaign;
    if (storeManagerButton)
        return ApprovalMode::StoreManager;
    return ApprovalMode::Supervisor;
}

void TickSelection::reset(const QList<qint64> &ids)
{
    m_ids = ids;
    m_ticks = QList<bool>(ids.size(), false);
    m_selected.clear();
    m_allSelected = false;
}

void TickSelection::follow(const QList<qint64> &ids)
{
    // m_ticks must hold one entry per row, so a changed row count cannot keep the old ticks.
    if (ids.size() != m_ids.size()) {
        reset(ids);
        return;
    }
    m_ids = ids;
}

// The selection follows the order of ticking, not of the list: over ids 5, 8, 9, ticking row 2 and
// then row 0 selects 9, 5. A row outside the list is ignored.
void TickSelection::tick(int row, bool ticked)
{
    if (row < 0 || row >= m_ids.size())
        return;
    if (ticked)
        m_selected.append(m_ids[row]);
    else
        m_selected.removeOne(m_ids[row]);
    m_ticks[row] = ticked;
    m_allSelected = !m_ticks.isEmpty() && !m_ticks.contains(false);
}

void TickSelection::tickAll(bool ticked)
{
    m_ticks.fill(ticked);
    m_selected = ticked ? m_ids : QList<qint64>();
    m_allSelected = ticked;
}

DecisionSender::DecisionSender(std::shared_ptr<CampaignActionCalls> actions)
    : m_actions(std::move(actions))
{
}

template <typename Send> QCoro::Task<std::optional<DecisionOutcome>> DecisionSender::run(Send send)
{
    if (*m_busy)
        co_return std::nullopt;
    // The flag is shared so that a sender gone before its answer is not written to.
    const std::shared_ptr<bool> busy = m_busy;
    *busy = true;
    DecisionOutcome outcome;
    try {
        auto sending = send(*m_actions);
        const TranfersAgent reply = co_await sending;
        outcome.kind =
            reply.success ? DecisionOutcome::Kind::Accepted : DecisionOutcome::Kind::Refused;
        outcome.message = reply.messageText();
    } catch (...) {
        // The exception ends here, so the caller gets Failed with an empty message, and the busy
        // flag is still cleared below.
        qWarning().noquote() << "Campaign decision failed:"
                             << GuardedZone::describe(std::current_exception());
        outcome.kind = DecisionOutcome::Kind::Failed;
    }
    *busy = false;
    co_return outcome;
}

QCoro::Task<std::optional<DecisionOutcome>>
DecisionSender::approveReopening(ApprovalMode mode, qint64 idCampaign, QList<qint64> idsStore)
{
    return run([mode, idCampaign, idsStore](CampaignActionCalls &actions) {
        switch (mode) {
        case ApprovalMode::WholeCampaign:
            return actions.submitManagerButton(idCampaign);
        case ApprovalMode::StoreManager:
            return actions.submitStoreManagerButton(idCampaign, idsStore);
        // Leaves the switch for the final return, so the lambda returns a task on every path.
        case ApprovalMode::Supervisor:
            break;
        }
        return actions.submitSupervisorButton(idCampaign, idsStore);
    });
}

QCoro::Task<std::optional<DecisionOutcome>>
DecisionSender::acceptExceptions(QList<qint64> idsException)
{
    return run([idsException](CampaignActionCalls &actions) {
        return actions.aceptSubmitConfirm(idsException);
    });
}

QCoro::Task<std::optional<DecisionOutcome>>
DecisionSender::rejectExceptions(QList<qint64> idsException, QString note)
{
    return run([idsException, note](CampaignActionCalls &actions) {
        return actions.noSubmitConfirm(idsException, note);
    });
}

} // namespace zara::campaigns
