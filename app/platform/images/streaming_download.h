#pragma once

#include "platform/http/http_client_options.h"

#include <QString>
#include <chrono>
#include <qcoro/qcorotask.h>

namespace zara {

// A GET of an http or https address streamed into a temporary file beside target and renamed
// to target once complete: no session credentials, the body never held in memory, and a
// stall of more than the inactivity time-out (30 s) fails it. target must not exist; nothing is
// left behind on failure. Answers an error text, empty on success ("Network error: <status>"
// for an answer other than 200, "Request timeout" for a stall).
class StreamingDownload final
{
public:
    static QCoro::Task<QString>
    run(QString url, QString target, HttpClientOptions options,
        std::chrono::milliseconds inactivity = std::chrono::seconds(30));
};

} // namespace zara
