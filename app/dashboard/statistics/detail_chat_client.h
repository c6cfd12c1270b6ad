#pragma once

#include "dashboard/statistics/detail_chat_model.h"
#include "data/common/api_base_url.h"

#include <QDateTime>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {
class HttpClient;
}

namespace zara::dashboard {

// REST client of the chat statistics: GET "/dashboard/personal-chat-statistic" on the base URL
// composed at each request.
class DetailChatClient final
{
public:
    DetailChatClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // The figures between from and to (local date-times, sent as "from" and "to").
    QCoro::Task<DetailChatModel> getDetailChat(QDateTime from, QDateTime to);

private:
    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
};

} // namespace zara::dashboard
