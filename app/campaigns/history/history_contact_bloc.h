#pragma once

#include "campaigns/history/history_contact_state.h"
#include "platform/hydrated_bloc.h"

#include <memory>

namespace zara {
class ConnectivityChecker;
class Preferences;
} // namespace zara

namespace zara::campaigns {

class HistoryContactRepository;

// The contact history of the phone stock whose notes are open. Online a fetch passes through
// loading (keeping the list shown when it is of the same phone stock), keeps the answer as the
// offline copy under the preference "historyContact" and emits it, or an error with the empty
// history. Offline it shows the copy when it is of the same campaign and phone stock, else an
// error with the empty history ("No data" on screen). Only loaded states are stored, as
// {"history_contact": history, "id_campaign": ..., "campaign_phone_stock_id": ...}.
class HistoryContactBloc final : public HydratedBloc<HistoryContactEvent, HistoryContactState>
{
public:
    static constexpr const char *preferenceKey = "historyContact";

    HistoryContactBloc(std::shared_ptr<HistoryContactRepository> repository,
                       std::shared_ptr<ConnectivityChecker> connectivity, Preferences &preferences,
                       std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("HistoryContactBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const HistoryContactState &state) const override;
    std::optional<HistoryContactState> fromJson(const nlohmann::json &json) const override;

private:
    using Pair = std::pair<qint64, qint64>; // campaign, phone stock

    QCoro::Task<> fetch(FetchHistoryContact event);
    void emitOfflineCopy(Pair pair);

    std::shared_ptr<HistoryContactRepository> m_repository;
    std::shared_ptr<ConnectivityChecker> m_connectivity;
    Preferences &m_preferences;
    // Whose history the current state holds (set by the restore too).
    mutable std::optional<Pair> m_shown;
    int m_resets = 0;
};

} // namespace zara::campaigns
