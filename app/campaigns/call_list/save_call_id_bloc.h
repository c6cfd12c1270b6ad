#pragma once

#include "campaigns/call_list/save_call_id_state.h"
#include "platform/hydrated_bloc.h"

namespace zara::campaigns {

// The parent call ids of the dialled phone stocks, kept until a result is filed under one of
// them: one entry per phone stock, in the order of first addition. A failed get-number (parent
// id 0) adds nothing. The entries are stored as {"data": [entry, ...]} after every change; a
// stored value of another shape starts the machine empty. Events are handled one at a time.
class SaveCallIdBloc final : public HydratedBloc<SaveCallIdEvent, SaveCallIdState>
{
public:
    explicit SaveCallIdBloc(std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("SaveCallIdBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const SaveCallIdState &state) const override;
    std::optional<SaveCallIdState> fromJson(const nlohmann::json &json) const override;

private:
    QList<SaveCallIdModel> entriesOf(qint64 idCampaignPhonestock) const;

    QList<SaveCallIdModel> m_entries;
};

} // namespace zara::campaigns
