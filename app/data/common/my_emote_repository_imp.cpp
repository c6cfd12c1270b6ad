#include "data/common/my_emote_repository_imp.h"

#include "platform/http/http_client.h"

namespace zara {

namespace {

// The keys of the answer's "data" object in the order of its text; none when the text does not
// read as such an object.
QList<QString> emoteOrder(const QByteArray &body)
{
    const auto ordered = nlohmann::ordered_json::parse(
        body.constData(), body.constData() + body.size(), nullptr, false);
    QList<QString> order;
    if (!ordered.is_object())
        return order;
    const auto data = ordered.find("data");
    if (data == ordered.end() || !data->is_object())
        return order;
    for (auto it = data->begin(); it != data->end(); ++it)
        order.append(QString::fromStdString(it.key()));
    return order;
}

} // namespace

MyEmoteRepositoryImp::MyEmoteRepositoryImp(std::shared_ptr<HttpClient> http,
                                           ApiBaseUrl::ServerAddressSource serverAddress)
    : m_http(std::move(http))
    , m_baseUrl(std::move(serverAddress))
{
}

QCoro::Task<MyEmote> MyEmoteRepositoryImp::fetchEmote()
{
    HttpRequest request;
    request.method = "GET";
    request.baseUrl = m_baseUrl.current();
    request.path = QStringLiteral("/internal-chat/get-reacts");
    const HttpResponse response = co_await m_http->send(std::move(request));
    MyEmote emote = zara::fromJson<MyEmote>(response.data);
    emote.order = emoteOrder(response.body);
    co_return emote;
}

} // namespace zara
