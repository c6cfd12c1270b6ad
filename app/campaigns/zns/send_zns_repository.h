#pragma once

#include "campaigns/zns/send_zns_model.h"
#include "data/common/feature_base_url.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {
class HttpClient;
}

namespace zara::campaigns {

// Asks the server to send the ZNS connection message to one customer. Failures are logged and
// thrown unchanged.
class SendZnsRepository
{
public:
    virtual ~SendZnsRepository() = default;

    virtual QCoro::Task<SendZnsModel> sendZns(qint64 idCustomer) = 0;
};

// POST "/apisupport/send/customer-zns-connect" under the server's root (no API version) with
// {"id_customer": id}.
class SendZnsRepositoryImp final : public SendZnsRepository
{
public:
    SendZnsRepositoryImp(std::shared_ptr<HttpClient> http, FeatureBaseUrl baseUrl);

    QCoro::Task<SendZnsModel> sendZns(qint64 idCustomer) override;

    const FeatureBaseUrl &baseUrl() const { return m_baseUrl; }

private:
    std::shared_ptr<HttpClient> m_http;
    FeatureBaseUrl m_baseUrl;
};

} // namespace zara::campaigns
