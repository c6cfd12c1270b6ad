/*
 * Marks plain and ordered JSON bodies as such before sending.
 */
#include "platform/http/content_type_interceptor.h"

#include "platform/http/http_request.h"

namespace zara {

QCoro::Task<> ContentTypeInterceptor::onRequest(HttpRequest &request)
{
    const bool json = std::holds_alternative<nlohmann::json>(request.body) ||
                      std::holds_alternative<nlohmann::ordered_json>(request.body);
    // Looks at the request's own headers only, so a Content-Type among the client's defaults loses
    // to this one.
    if (json && !request.headers.contains("Content-Type"))
        request.headers.set("Content-Type", "application/json");
    co_return;
}

} // namespace zara
