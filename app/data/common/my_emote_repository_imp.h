#pragma once

#include "data/common/emote_repository.h"
#include "data/common/single_get.h"

namespace zara {

// The emote repository over the REST API: GET /internal-chat/get-reacts, the answer object read
// as a MyEmote.
class MyEmoteRepositoryImp final : public EmoteRepository
{
public:
    MyEmoteRepositoryImp(std::shared_ptr<HttpClient> http,
                         ApiBaseUrl::ServerAddressSource serverAddress);

    QCoro::Task<MyEmote> fetchEmote() override;

private:
    SingleGet<MyEmote> m_get;
};

} // namespace zara
