#pragma once

#include "data/common/api_base_url.h"
#include "data/models/my_emote.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class HttpClient;

// REST client of the internal chat's reaction emote list.
class MyEmoteClient final
{
public:
    MyEmoteClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // GET /internal-chat/get-reacts; the answer object read as a MyEmote.
    QCoro::Task<MyEmote> fetchEmote();

private:
    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
};

} // namespace zara
