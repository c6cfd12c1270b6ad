#pragma once

#include "data/common/api_base_url.h"
#include "data/common/rest_get.h"
#include "data/record/record.h"

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class HttpClient;

// The whole work of a reference repository with a single call: one GET on a fixed path whose
// answer object reads as Record. Transport and read failures reach the caller as they came.
template <typename Record> class SingleGet final
{
public:
    SingleGet(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl, QString path)
        : m_http(std::move(http))
        , m_baseUrl(std::move(baseUrl))
        , m_path(std::move(path))
    {
    }

    QCoro::Task<Record> fetch() const
    {
        const nlohmann::json answer = co_await restGet(m_http, m_baseUrl, m_path);
        co_return zara::fromJson<Record>(answer);
    }

private:
    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
    QString m_path;
};

} // namespace zara
