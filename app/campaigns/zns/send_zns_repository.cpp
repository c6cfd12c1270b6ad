/*
 * Posts one customer's id, requires a JSON object in return and reads it into the send's record,
 * logging either outcome.
 */
#include "campaigns/zns/send_zns_repository.h"

#include "campaigns/campaigns_log.h"
#include "platform/guarded_zone.h"
#include "platform/http/http_client.h"

#include <stdexcept>

namespace zara::campaigns {

SendZnsRepositoryImp::SendZnsRepositoryImp(std::shared_ptr<HttpClient> http, FeatureBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<SendZnsModel> SendZnsRepositoryImp::sendZns(qint64 idCustomer)
{
    try {
        HttpRequest request;
        request.method = "POST";
        request.baseUrl = m_baseUrl.current();
        request.path = QStringLiteral("/apisupport/send/customer-zns-connect");
        // A list holding one pair that starts with a string becomes an object, so id 42 is sent as
        // {"id_customer":42}.
        request.body = nlohmann::ordered_json{{"id_customer", idCustomer}};
        auto sending = m_http->send(std::move(request));
        HttpResponse response = co_await sending;
        if (!response.data.is_object())
            throw std::runtime_error("The answer of the ZNS send is not a JSON object");
        auto model = zara::fromJson<SendZnsModel>(response.data);
        qCDebug(lcCampaigns).noquote() << "post api:" << zara::toText(model);
        // An answer with success false is returned like any other, not thrown; the caller has to
        // look at the field.
        co_return model;
    } catch (...) {
        qCDebug(lcCampaigns).noquote()
            << "ZNS send failed:" << GuardedZone::describe(std::current_exception());
        // Rethrows the same exception, so its type still reaches the caller.
        throw;
    }
}

} // namespace zara::campaigns
