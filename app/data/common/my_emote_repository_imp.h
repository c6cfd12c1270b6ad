#pragma once

#include "data/common/emote_repository.h"
#include "data/common/my_emote_client.h"

namespace zara {

// The emote repository over MyEmoteClient.
class MyEmoteRepositoryImp final : public EmoteRepository
{
public:
    MyEmoteRepositoryImp(std::shared_ptr<HttpClient> http,
                         ApiBaseUrl::ServerAddressSource serverAddress);

    QCoro::Task<MyEmote> fetchEmote() override;

private:
    MyEmoteClient m_client;
};

} // namespace zara
