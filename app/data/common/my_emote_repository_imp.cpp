#include "data/common/my_emote_repository_imp.h"

namespace zara {

MyEmoteRepositoryImp::MyEmoteRepositoryImp(std::shared_ptr<HttpClient> http,
                                           ApiBaseUrl::ServerAddressSource serverAddress)
    : m_client(std::move(http), ApiBaseUrl(std::move(serverAddress)))
{
}

QCoro::Task<MyEmote> MyEmoteRepositoryImp::fetchEmote()
{
    co_return co_await m_client.fetchEmote();
}

} // namespace zara
