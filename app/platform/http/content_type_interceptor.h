#pragma once

#include "platform/http/http_interceptor.h"

namespace zara {

// The shared client's own first interceptor: a request with a JSON body and no "Content-Type"
// goes out as "application/json". (Multipart bodies carry their own type with the boundary.)
class ContentTypeInterceptor final : public HttpInterceptor
{
public:
    QCoro::Task<> onRequest(HttpRequest &request) override;
};

} // namespace zara
