#pragma once

#include "platform/http/http_headers.h"
#include "platform/http/multipart_form.h"
#include "platform/http/query_params.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <variant>

namespace zara {

class HttpCancelToken;

// How the body of an answer is decoded into HttpResponse::data.
enum class ResponseType {
    json,  // parsed as JSON; an empty body gives null, a body that is not JSON gives its text
    text,  // the body as a JSON string
    bytes, // not decoded (data stays null); read HttpResponse::body
};

// The body of a request: none, a JSON value (sent as UTF-8 JSON; an ordered one keeps its
// members in insertion order), or a multipart form.
using HttpBody =
    std::variant<std::monostate, nlohmann::json, nlohmann::ordered_json, MultipartForm>;

// One request, built by the caller and handed to a client. The address is baseUrl followed by
// path; a blank baseUrl takes the client's, a relative one is resolved against the client's,
// and a path that is itself an absolute URL is taken as it is. The client fills `url` (with the
// encoded query) before its interceptors see the request.
struct HttpRequest
{
    QByteArray method = "GET";
    QString baseUrl;
    QString path;
    QueryParams query;
    HttpHeaders headers;
    HttpBody body;
    ResponseType responseType = ResponseType::json;
    // Upload progress of the body: bytes sent so far, bytes in all.
    std::function<void(qint64 sent, qint64 total)> onSendProgress;
    std::shared_ptr<HttpCancelToken> cancelToken;

    QUrl url; // set by the client
};

} // namespace zara
