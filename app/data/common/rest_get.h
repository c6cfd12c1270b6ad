#pragma once

#include "data/common/api_base_url.h"
#include "platform/http/query_params.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace zara {

class HttpClient;

// One GET of the shared reference-data clients: on the base URL composed now, with the given
// path and query, no body and no headers of its own (the shared client's interceptors add the
// credentials). Answers the decoded JSON body; transport failures are thrown as they came.
QCoro::Task<nlohmann::json> restGet(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl,
                                    QString path, QueryParams query = {});

} // namespace zara
