#pragma once

#include "platform/http/http_response.h"
#include "platform/http/plain_http_client.h"

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::chatting {

// What the chat screens fetch from addresses in messages (pasted picture addresses, pictures and
// videos to save), and nothing more: the answer to one download, without the session's
// credentials. Failures reach the caller unchanged.
class ChatMediaDownloads
{
public:
    virtual ~ChatMediaDownloads() = default;

    virtual QCoro::Task<HttpResponse> download(QString url) = 0;

    // The downloads of a plain client; none without one.
    static std::shared_ptr<ChatMediaDownloads> over(std::shared_ptr<PlainHttpClient> client);
};

// The downloads over a plain client, as the shell hands them in.
class PlainChatMediaDownloads final : public ChatMediaDownloads
{
public:
    explicit PlainChatMediaDownloads(std::shared_ptr<PlainHttpClient> client)
        : m_client(std::move(client))
    {
    }

    QCoro::Task<HttpResponse> download(QString url) override
    {
        return m_client->download(std::move(url));
    }
    const PlainHttpClient &client() const { return *m_client; }

private:
    std::shared_ptr<PlainHttpClient> m_client;
};

inline std::shared_ptr<ChatMediaDownloads>
ChatMediaDownloads::over(std::shared_ptr<PlainHttpClient> client)
{
    if (!client)
        return nullptr;
    return std::make_shared<PlainChatMediaDownloads>(std::move(client));
}

} // namespace zara::chatting
