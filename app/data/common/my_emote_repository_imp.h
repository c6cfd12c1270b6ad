#pragma once

#include "data/common/api_base_url.h"
#include "data/common/emote_repository.h"

#include <memory>

namespace zara {

class HttpClient;

// The emote repository over the REST API: GET /internal-chat/get-reacts, the answer object read
// as a MyEmote, with the order of its emotes as the answer's text gives it.
class MyEmoteRepositoryImp final : public EmoteRepository
{
public:
    MyEmoteRepositoryImp(std::shared_ptr<HttpClient> http,
                         ApiBaseUrl::ServerAddressSource serverAddress);

    QCoro::Task<MyEmote> fetchEmote() override;

private:
    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
};

} // namespace zara
