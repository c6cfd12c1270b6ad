/*
 * Default steps that let requests and failures pass untouched.
 */
#include "platform/http/http_interceptor.h"

namespace zara {

QCoro::Task<> HttpInterceptor::onRequest(HttpRequest &)
{
    co_return;
}

QCoro::Task<> HttpInterceptor::onError(const HttpError &)
{
    co_return;
}

} // namespace zara
