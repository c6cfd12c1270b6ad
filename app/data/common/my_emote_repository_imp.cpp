#include "data/common/my_emote_repository_imp.h"

namespace zara {

MyEmoteRepositoryImp::MyEmoteRepositoryImp(std::shared_ptr<HttpClient> http,
                                           ApiBaseUrl::ServerAddressSource serverAddress)
    : m_get(std::move(http), ApiBaseUrl(std::move(serverAddress)),
            QStringLiteral("/internal-chat/get-reacts"))
{
}

QCoro::Task<MyEmote> MyEmoteRepositoryImp::fetchEmote()
{
    return m_get.fetch();
}

} // namespace zara
