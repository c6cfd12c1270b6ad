#include "chatting/screens/chat_media_client.h"

#include "chatting/chat_media_downloads.h"
#include "platform/files/private_file_area.h"
#include "platform/http/plain_http_client.h"
#include "platform/service_locator.h"

#include <chrono>

namespace zara::chatting {

std::shared_ptr<ChatMediaDownloads> ChatMediaClient::shared()
{
    static std::weak_ptr<ChatMediaDownloads> held;
    if (auto downloads = held.lock())
        return downloads;
    HttpClientOptions options;
    options.connectTimeout = std::chrono::seconds(30);
    options.receiveTimeout = std::chrono::seconds(30);
    // A host that never ends its answer, or sends it drop by drop, fails the download instead of
    // filling the memory or holding it for ever.
    options.totalTimeout = std::chrono::minutes(2);
    options.maxResponseBytes = MaxBytes;
    auto downloads = ChatMediaDownloads::over(std::make_shared<PlainHttpClient>(options));
    held = downloads;
    return downloads;
}

std::shared_ptr<PrivateFileArea> ChatMediaClient::files()
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<PrivateFileArea>())
        locator.registerSingleton<PrivateFileArea>(std::make_shared<PrivateFileArea>());
    return locator.get<PrivateFileArea>();
}

} // namespace zara::chatting
