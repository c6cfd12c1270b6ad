#pragma once

#include "campaigns/approvals/campaign_store_state.h"
#include "platform/bloc.h"

#include <memory>

namespace zara::campaigns {

class CampaignStoreRepository;

// The stores of the campaign asked for last, shared by the approval screen and the transfer
// dialog. A fetch passes through loading (with the stores it had), then emits the answer, or an
// error without stores.
class CampaignStoreBloc final : public Bloc<CampaignStoreEvent, CampaignStoreState>
{
public:
    explicit CampaignStoreBloc(std::shared_ptr<CampaignStoreRepository> repository,
                               QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("CampaignStoreBloc"); }

private:
    QCoro::Task<> fetch(qint64 idCampaign);

    std::shared_ptr<CampaignStoreRepository> m_repository;
};

} // namespace zara::campaigns
