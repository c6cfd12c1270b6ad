#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::campaigns {

class CampaignActionCalls;

// How a reopening is approved: the first of the campaign's three flags that is set decides.
enum class ApprovalMode {
    WholeCampaign, // manager: the whole campaign, rows numbered
    StoreManager,  // the ticked stores, on the supervisors' path
    Supervisor,    // the ticked stores, on the agents' path
};
ApprovalMode approvalModeOf(bool managerButton, bool storeManagerButton, bool supervisorButton);

// Ticks by row over a list of ids, with a select-all box. Ticking a row appends its id to the
// selection and unticking removes one occurrence; select-all ticks every row and makes the
// selection every id in list order, unticking it clears everything. Select-all is ticked exactly
// when every row is.
class TickSelection
{
public:
    // A fresh selection over these ids: nothing ticked.
    void reset(const QList<qint64> &ids);
    // Keeps the ticks when the number of rows is unchanged, else starts afresh.
    void follow(const QList<qint64> &ids);
    void tick(int row, bool ticked);
    void tickAll(bool ticked);

    const QList<bool> &ticks() const { return m_ticks; }
    const QList<qint64> &selected() const { return m_selected; }
    bool allSelected() const { return m_allSelected; }

private:
    QList<qint64> m_ids;
    QList<bool> m_ticks;
    QList<qint64> m_selected;
    bool m_allSelected = false;
};

// What a decision came to: the server accepted it, refused it with its message, or the request
// failed (logged; the screen shows a fixed notice and stays).
struct DecisionOutcome
{
    enum class Kind { Accepted, Refused, Failed };
    Kind kind = Kind::Failed;
    QString message;
};

// Sends one decision at a time: while one runs, another is refused at once (none is returned).
class DecisionSender
{
public:
    explicit DecisionSender(std::shared_ptr<CampaignActionCalls> actions);

    bool busy() const { return *m_busy; }

    // The reopening of a campaign in the given mode, for the given stores (unused for the whole
    // campaign; an empty list is sent as it is).
    QCoro::Task<std::optional<DecisionOutcome>>
    approveReopening(ApprovalMode mode, qint64 idCampaign, QList<qint64> idsStore);
    // Exception requests, accepted, or rejected with a note sent exactly as typed.
    QCoro::Task<std::optional<DecisionOutcome>> acceptExceptions(QList<qint64> idsException);
    QCoro::Task<std::optional<DecisionOutcome>> rejectExceptions(QList<qint64> idsException,
                                                                 QString note);

private:
    template <typename Send> QCoro::Task<std::optional<DecisionOutcome>> run(Send send);

    std::shared_ptr<CampaignActionCalls> m_actions;
    std::shared_ptr<bool> m_busy = std::make_shared<bool>(false);
};

} // namespace zara::campaigns
