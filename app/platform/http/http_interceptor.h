#pragma once

#include <qcoro/qcorotask.h>

namespace zara {

class HttpError;
struct HttpRequest;

// A step that HttpClient runs around every request, in the order the interceptors were added.
// onRequest sees the request before it is sent (its url already composed) and may read, add or
// remove headers; throwing fails the request. onError sees every failure before the caller
// does; the caller receives the failure unchanged. A queued interceptor gets requests one at a
// time in the order they reached it, and failures one at a time in the order they arrived: the
// next is handed over only when the previous call finished.
class HttpInterceptor
{
public:
    virtual ~HttpInterceptor() = default;

    virtual QCoro::Task<> onRequest(HttpRequest &request);
    virtual QCoro::Task<> onError(const HttpError &error);
    virtual bool isQueued() const { return false; }
};

} // namespace zara
