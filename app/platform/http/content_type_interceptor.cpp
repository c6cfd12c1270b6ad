#include "platform/http/content_type_interceptor.h"

#include "platform/http/http_request.h"

namespace zara {

QCoro::Task<> ContentTypeInterceptor::onRequest(HttpRequest &request)
{
    if (std::holds_alternative<nlohmann::json>(request.body) &&
        !request.headers.contains("Content-Type"))
        request.headers.set("Content-Type", "application/json");
    co_return;
}

} // namespace zara
