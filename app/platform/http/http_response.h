#pragma once

#include "platform/http/http_headers.h"

#include <QByteArray>
#include <QUrl>
#include <nlohmann/json.hpp>

namespace zara {

// An answer of the server: status, headers, the body as received and the body as decoded
// (JSON value, text, or null when the request asked for raw bytes or the body was empty).
struct HttpResponse
{
    int status = 0;
    HttpHeaders headers;
    QByteArray body;
    nlohmann::json data;
    QUrl url; // where the answer came from (after redirects)
};

} // namespace zara
