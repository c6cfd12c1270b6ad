/*
 * Fetches campaign pages and single campaigns' counts over REST and keeps the list state built
 * from them. A page request runs from fetchPage through the repository, which builds the query, to
 * the client, which turns the JSON answer into typed values. Counts come by a separate request and
 * enter the list through updateACampaign.
 */
#include "campaigns/list/campaign_bloc.h"

#include "campaigns/list/campaign_repository.h"
#include "data/envelopes/base_response.h"

#include <stdexcept>

namespace zara::campaigns {

CampaignClient::CampaignClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Campaign>> CampaignClient::getCampaignList(QueryParams queries)
{
    auto request = get(QStringLiteral("/campaign"), std::move(queries));
    const nlohmann::json answer = co_await request;
    auto page = MetaListResponse<Campaign>::fromJson(answer);
    co_return page;
}

QCoro::Task<Count> CampaignClient::getLogCount(QueryParams queries)
{
    auto request = get(QStringLiteral("/campaign/count"), std::move(queries));
    const nlohmann::json answer = co_await request;
    const auto envelope = BaseResponse<Count>::fromJson(answer);
    // An envelope can be read and still carry no data; dereferencing the empty optional would be
    // undefined, so the awaiting caller gets an exception instead.
    if (!envelope.data)
        throw std::runtime_error("the campaign count answer has no data");
    co_return *envelope.data;
}

CampaignRepositoryImp::CampaignRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Campaign>>
CampaignRepositoryImp::getCampaignList(int page, std::optional<QString> keyword)
{
    QueryParams query{{QStringLiteral("page"), page}};
    // The key is set in both cases: null stands for no search, while a keyword that is present but
    // empty still goes as a string.
    query.set(QStringLiteral("keyword"),
              keyword ? nlohmann::json(keyword->toStdString()) : nlohmann::json());
    return m_client.getCampaignList(std::move(query));
}

QCoro::Task<Count> CampaignRepositoryImp::getLogCount(qint64 id)
{
    return m_client.getLogCount(QueryParams{{QStringLiteral("id"), id}});
}

CampaignBloc::CampaignBloc(std::shared_ptr<CampaignRepository> repository,
                           std::shared_ptr<StateStorage> storage, QObject *parent)
    : PagedListBloc(std::move(storage), QStringLiteral("CampaignBloc"), "campaigns", parent)
    , m_repository(std::move(repository))
{
}

QCoro::Task<CampaignBloc::Page> CampaignBloc::fetchPage(int page, std::optional<QString> keyword)
{
    return m_repository->getCampaignList(page, std::move(keyword));
}

void CampaignBloc::updateACampaign(qint64 campaignId, const Count &count)
{
    // The edit is made on a copy, so the current state stays as it was until emit replaces it.
    CampaignState next = state();
    const bool changed = std::visit(
        [&](auto &s) {
            CampaignFields &fields = s;
            // With results {5, 7} and browsed items {7, 9}, id 7 is written in the results alone,
            // and id 9 is not found, so nothing is emitted.
            QList<Campaign> &target =
                fields.searchItems.isEmpty() ? fields.items : fields.searchItems;
            for (Campaign &campaign : target) {
                if (campaign.id != campaignId)
                    continue;
                // Equal counts report no change, so a repeated answer emits no new state.
                if (campaign.count == count)
                    return false;
                campaign.count = count;
                return true;
            }
            return false;
        },
        next);
    if (changed)
        emit(std::move(next));
}

} // namespace zara::campaigns
