#pragma once

#include "campaigns/history/history_contact_model.h"
#include "data/common/json_calls.h"

namespace zara::campaigns {

// The contact history of a phone stock (note the order: the phone stock first). Failures are
// thrown unchanged.
class HistoryContactRepository
{
public:
    virtual ~HistoryContactRepository() = default;

    virtual QCoro::Task<HistoryContactModel> getHistoryContact(qint64 idCampaignPhonestock,
                                                               qint64 idCampaign) = 0;
};

// REST client of GET "/v2/ob-campaign/get-process-call-action".
class HistoryContactClient final : private JsonCalls
{
public:
    HistoryContactClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<HistoryContactModel> getHistoryContact(QueryParams queries);
};

// Asks with id_campaign, campaign_phone_stock_id and skip_date=true, in this order.
class HistoryContactRepositoryImp final : public HistoryContactRepository
{
public:
    HistoryContactRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<HistoryContactModel> getHistoryContact(qint64 idCampaignPhonestock,
                                                       qint64 idCampaign) override;

private:
    HistoryContactClient m_client;
};

} // namespace zara::campaigns
