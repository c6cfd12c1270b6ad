/*
 * Loads the stores of a campaign, from event to state. The bloc's fetch asks the repository, which
 * wraps the id in a query and calls the client, and the client reads the GET answer into a record.
 * A failure travels back as an exception: the repository logs it and passes it on, and the bloc
 * turns it into an error state.
 */
#include "campaigns/approvals/campaign_store_bloc.h"

#include "campaigns/approvals/campaign_store_repository.h"
#include "platform/guarded_zone.h"

#include <QDebug>
#include <stdexcept>

namespace zara::campaigns {

CampaignStoreClient::CampaignStoreClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<CampaignStore> CampaignStoreClient::getCampaignStore(QueryParams queries)
{
    auto request = get(QStringLiteral("/v2/ob-campaign/get-store-list"), std::move(queries));
    const nlohmann::json answer = co_await request;
    auto stores = zara::fromJson<CampaignStore>(answer);
    co_return stores;
}

CampaignStoreRepositoryImp::CampaignStoreRepositoryImp(std::shared_ptr<HttpClient> http,
                                                       ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<CampaignStore> CampaignStoreRepositoryImp::getCampaignStore(qint64 idCampaign)
{
    try {
        auto asking =
            m_client.getCampaignStore(QueryParams{{QStringLiteral("id_campaign"), idCampaign}});
        CampaignStore stores = co_await asking;
        co_return stores;
    } catch (...) {
        qDebug().noquote() << "CampaignStoreRepository: the stores of campaign" << idCampaign
                           << "did not load:" << GuardedZone::describe(std::current_exception());
        // Rethrows the same exception after logging, because the bloc needs it to tell a failure
        // from an answer.
        throw;
    }
}

CampaignStoreBloc::CampaignStoreBloc(std::shared_ptr<CampaignStoreRepository> repository,
                                     QObject *parent)
    : Bloc(CampaignStoreInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchCampaignStore>([this](FetchCampaignStore event) { return fetch(event.idCampaign); });
}

QCoro::Task<> CampaignStoreBloc::fetch(qint64 idCampaign)
{
    // Taken before the await, since the member cannot be read once the bloc is gone.
    std::weak_ptr<bool> alive = m_alive;
    emit(CampaignStoreLoading{campaignStoreOf(state())});
    // Stays empty when the request throws, which is how the code after the try tells the two
    // endings apart.
    std::optional<CampaignStore> answer;
    QString failure;
    try {
        auto asking = m_repository->getCampaignStore(idCampaign);
        answer = co_await std::move(asking);
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    // Has to come before either emit below, as both use the bloc itself.
    if (alive.expired())
        co_return;
    if (!answer) {
        emit(CampaignStoreError{CampaignStore{}, failure});
        co_return;
    }
    emit(CampaignStoreLoaded{std::move(*answer)});
}

} // namespace zara::campaigns
