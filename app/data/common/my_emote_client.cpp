/*
 * Fetches the reaction emotes with one GET and reads the decoded answer into a MyEmote. A failed
 * request or an unreadable answer surfaces as an exception when the task is awaited.
 */
#include "data/common/my_emote_client.h"

#include "data/common/rest_get.h"
#include "platform/http/http_client.h"

namespace zara {

MyEmoteClient::MyEmoteClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<MyEmote> MyEmoteClient::fetchEmote()
{
    const nlohmann::json answer =
        co_await restGet(m_http, m_baseUrl, QStringLiteral("/internal-chat/get-reacts"));
    co_return zara::fromJson<MyEmote>(answer);
}

} // namespace zara
