/*
 * Turns requests for employees and services into query parameters, and joins the paged services
 * into one list. A failure on a later page ends the whole load, so the pages gathered before it
 * are not returned.
 */
#include "spa/staff/spa_staff_repositories.h"

namespace zara::spa {

UserSpaRepositoryImp::UserSpaRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<UserSpaModel> UserSpaRepositoryImp::getUserSpa(qint64 storeId)
{
    QueryParams query;
    query.set(QStringLiteral("id_store"), storeId);
    auto request = m_client.getUserSpa(std::move(query));
    UserSpaModel answer = co_await request;
    co_return answer;
}

ServicesRepositoryImp::ServicesRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<ServicesPage> ServicesRepositoryImp::getServicesList()
{
    ServicesPage all;
    // Pages count from 1. If page 1 brings 20 services and a next link and page 2 brings 5 and
    // none, the result holds 25 with page 2's "meta".
    for (int page = 1; page <= maxPages; ++page) {
        QueryParams query;
        query.set(QStringLiteral("page"), page);
        auto request = m_client.getServicesList(std::move(query));
        ServicesPage answer = co_await request;
        if (answer.data) {
            // The list is created at the first page that has one, so data stays unset if none did.
            if (!all.data)
                all.data = QList<ServicesModel>();
            all.data->append(*answer.data);
        }
        all.meta = answer.meta;
        const bool more = answer.meta && answer.meta->next && !answer.meta->next->isEmpty();
        if (!more)
            break;
    }
    co_return all;
}

} // namespace zara::spa
