/*
 * Passes the client's answer through unchanged after logging it, and turns whatever is thrown on
 * the way into one std::runtime_error.
 */
#include "programmes/stores/list_store_repository.h"

#include "platform/guarded_zone.h"
#include "programmes/programmes_log.h"

#include <stdexcept>

namespace zara::programmes {

ListStoreRepositoryImp::ListStoreRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<ListStoreModel> ListStoreRepositoryImp::getStore()
{
    // Declared outside the try so that the cause's text outlives the catch block and can go into
    // both the log line and the new exception.
    QString failure;
    try {
        auto request = m_client.getStores();
        ListStoreModel model = co_await request;
        qCDebug(programmesLog).noquote() << "API response:" << toText(model);
        co_return model;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    qCDebug(programmesLog).noquote() << "Error getting stores:" << failure;
    throw std::runtime_error("Failed to fetch stores: " + failure.toStdString());
}

} // namespace zara::programmes
