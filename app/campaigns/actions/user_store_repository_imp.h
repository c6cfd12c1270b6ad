/*
 * Implements the repository interface over an HTTP client, so that callers holding the abstract
 * type deal in ids and notes rather than query maps and JSON bodies. The connection and base
 * address given at construction go straight to the client, and the class keeps no other state
 * between calls.
 */
#pragma once

#include "campaigns/actions/user_store_client.h"
#include "campaigns/actions/user_store_repository.h"

namespace zara::campaigns {

// The campaign actions through UserStoreClient, each with its parameter map.
class UserStoreRepositoryImp final : public UserStoreRepository
{
public:
    UserStoreRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<UserStore> getUserStore(qint64 idStore) override;
    QCoro::Task<GetNumber> getNumber(qint64 idCampaignPhonestock) override;
    QCoro::Task<TranfersAgent> submitSupervisorButton(qint64 idCampaign,
                                                      QList<qint64> idsStore) override;
    QCoro::Task<TranfersAgent> submitStoreManagerButton(qint64 idCampaign,
                                                        QList<qint64> idsStore) override;
    // Takes no store list, unlike the two approvals above: the campaign id is the whole body.
    QCoro::Task<TranfersAgent> submitManagerButton(qint64 idCampaign) override;
    QCoro::Task<TranfersAgent> changePersonInChargeRequest(qint64 idCampaign) override;
    QCoro::Task<TranfersAgent> aceptSubmitConfirm(QList<qint64> idsException) override;
    QCoro::Task<TranfersAgent> noSubmitConfirm(QList<qint64> idsException,
                                               QString noteReject) override;
    QCoro::Task<TranfersAgent> submitTranfersAgent(qint64 idCampaign,
                                                   QList<qint64> idsCampaignPhonestock,
                                                   QString noteTransfer, qint64 userId) override;

private:
    // Held by value, so the client lives exactly as long as this repository.
    UserStoreClient m_client;
};

} // namespace zara::campaigns
