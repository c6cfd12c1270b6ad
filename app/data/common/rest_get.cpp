/*
 * Builds and sends a single GET, then moves the decoded body out to the caller. The kind of JSON
 * is not checked, so callers must cope with non-objects themselves.
 */
#include "data/common/rest_get.h"

#include "platform/http/http_client.h"

namespace zara {

QCoro::Task<nlohmann::json> restGet(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl,
                                    QString path, QueryParams query)
{
    HttpRequest request;
    request.method = "GET";
    request.baseUrl = baseUrl.current();
    request.path = std::move(path);
    request.query = std::move(query);
    HttpResponse response = co_await http->send(std::move(request));
    co_return std::move(response.data);
}

} // namespace zara
