/*
 * Checks the scheme and host of an address and passes it to the shared launcher when both are
 * acceptable; a refusal comes back as false.
 */
#include "chatting/screens/text/chat_links.h"

#include "platform/widgets/url_launcher.h"

#include <QLoggingCategory>

namespace zara::chatting {

namespace {
Q_LOGGING_CATEGORY(lcChatLinks, "zara.chat.links")
}

bool ChatLinks::isOpenable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The host test turns away addresses such as http:page, whose scheme passes although they name
    // no server.
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool ChatLinks::open(const QUrl &url)
{
    if (!isOpenable(url)) {
        qCDebug(lcChatLinks) << "refused a chat link of scheme" << url.scheme();
        return false;
    }
    return UrlLauncher::global().open(url);
}

} // namespace zara::chatting
