#pragma once

#include "data/common/api_base_url.h"
#include "platform/http/multipart_form.h"
#include "platform/http/query_params.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace zara {

class HttpClient;

// The requests that the chat and CRM clients send to the server of the session, on the base
// URL composed at each request: each answer must be a JSON object, or the call fails naming its
// path. Transport failures reach the caller as the shared client threw them.
class JsonCalls
{
public:
    // Upload progress of a multipart body: bytes sent so far, bytes in all.
    using SendProgress = std::function<void(qint64 sent, qint64 total)>;

    JsonCalls(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<nlohmann::json> get(QString path, QueryParams query);
    // The answer's body as it came, not decoded: for large pages that are read straight from
    // their text (record_text.h). Its reader decides what a body that is not JSON means.
    QCoro::Task<QByteArray> getBody(QString path, QueryParams query);
    // The body goes out with its keys in the order it holds them; a plain nlohmann::json
    // converts on the way and goes out sorted, as it always did.
    QCoro::Task<nlohmann::json> post(QString path, nlohmann::ordered_json body);
    QCoro::Task<nlohmann::json> postForm(QString path, MultipartForm form, SendProgress onProgress);

private:
    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
};

} // namespace zara
