#pragma once

#include "platform/http/http_client_options.h"

#include <QString>
#include <chrono>
#include <qcoro/qcorotask.h>

namespace zara {

// The bounds of one streamed download.
struct StreamingDownloadLimits
{
    std::chrono::milliseconds inactivity = std::chrono::seconds(30);
    std::chrono::milliseconds total = std::chrono::minutes(30);
    qint64 maxBytes = qint64(2) * 1024 * 1024 * 1024;
};

// A GET of an http or https address streamed into a temporary file beside target and renamed
// to target once complete: no session credentials, the body never held in memory. A stall of
// more than the inactivity time-out, a download longer than the overall time-out, or a body
// larger than the size limit fails it. target must not exist; nothing is left behind on
// failure. Answers an error text, empty on success ("Network error: <status>" for an answer
// other than 200, "Request timeout" for a stall or the overall time-out, "The file is too
// large" over the size limit).
class StreamingDownload final
{
public:
    using Limits = StreamingDownloadLimits;

    static QCoro::Task<QString> run(QString url, QString target, HttpClientOptions options,
                                    Limits limits = {});
};

} // namespace zara
