#include "chatting/internal_chat/internal_chat_repository_imp.h"

#include <QMimeDatabase>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace zara::chatting {

namespace {

// The server address as it was when the repository was made.
ApiBaseUrl fixedBaseUrl(const ApiBaseUrl::ServerAddressSource &serverAddress)
{
    std::optional<QString> address = serverAddress ? serverAddress() : std::nullopt;
    return ApiBaseUrl([address] { return address; });
}

template <typename T> T requireData(std::optional<T> data, const char *what)
{
    if (!data)
        throw std::runtime_error(what);
    return std::move(*data);
}

// A query of one entry.
QueryParams queryOf(const QString &key, int value)
{
    QueryParams query;
    query.set(key, value);
    return query;
}

constexpr const char *kNoData = "The answer holds no data";

InternalChatClient::SendProgress percentOf(InternalChatRepository::Progress onProgress)
{
    if (!onProgress)
        return {};
    return [onProgress = std::move(onProgress)](qint64 sent, qint64 total) {
        if (total > 0)
            onProgress(double(sent) / double(total) * 100.0);
    };
}

QString extensionOf(const QString &path)
{
    const QString name = InternalChatRepositoryImp::baseName(path);
    const int dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

void addMembers(MultipartForm &form, const QList<int> &memberIds)
{
    for (int id : memberIds)
        form.addField(QStringLiteral("ids_user[]"), QString::number(id));
}

void addImage(MultipartForm &form, const std::optional<QString> &imagePath)
{
    if (!imagePath)
        return;
    form.addFile(QStringLiteral("image"), *imagePath,
                 InternalChatRepositoryImp::baseName(*imagePath),
                 InternalChatRepositoryImp::imageContentType(*imagePath));
}

} // namespace

InternalChatRepositoryImp::InternalChatRepositoryImp(
    std::shared_ptr<HttpClient> http, const ApiBaseUrl::ServerAddressSource &serverAddress)
    : m_api(std::move(http), fixedBaseUrl(serverAddress))
{
}

QString InternalChatRepositoryImp::baseName(const QString &path)
{
    const int slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

QByteArray InternalChatRepositoryImp::imageContentType(const QString &path)
{
    const QString extension = extensionOf(path);
    if (extension.isEmpty())
        return "application/octet-stream";
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(baseName(path), QMimeDatabase::MatchExtension);
    if (type.isValid() && type.name().startsWith(QLatin1String("image/")))
        return type.name().toUtf8();
    static const QRegularExpression token(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9.+-]*$"));
    if (token.match(extension).hasMatch())
        return "image/" + extension.toLower().toUtf8();
    return "application/octet-stream";
}

QByteArray InternalChatRepositoryImp::fileContentType(const QString &path)
{
    if (extensionOf(path).isEmpty())
        return "application/octet-stream";
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(baseName(path), QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return "application/octet-stream";
    return type.name().toUtf8();
}

QCoro::Task<MetaListResponse<ChatInfo>>
InternalChatRepositoryImp::getInternalChat(int page, QueryParams queries)
{
    QueryParams query;
    query.set(QStringLiteral("page"), page);
    query.merge(queries);
    co_return co_await m_api.getInternalChat(std::move(query));
}

QCoro::Task<QList<ChatUserSuggested>> InternalChatRepositoryImp::getSuggestedUsers()
{
    auto answer = co_await m_api.getSuggestedUsers1();
    co_return requireData(std::move(answer.data), kNoData);
}

QCoro::Task<ChatInfo> InternalChatRepositoryImp::createNewChat(QList<int> memberIds,
                                                               std::optional<QString> imagePath,
                                                               QString name)
{
    MultipartForm form;
    form.addField(QStringLiteral("name"), name);
    addImage(form, imagePath);
    addMembers(form, memberIds);
    auto answer = co_await m_api.createNewChat(std::move(form));
    co_return requireData(std::move(answer.data), kNoData);
}

QCoro::Task<ChatInfo> InternalChatRepositoryImp::directChat(int userId)
{
    nlohmann::json body = {{"id_user", userId}};
    auto answer = co_await m_api.directChat(std::move(body));
    co_return requireData(std::move(answer.data), kNoData);
}

QCoro::Task<ChatInfo> InternalChatRepositoryImp::getInternalChatInfo(int chatId)
{
    co_return co_await m_api.getInternalChatInfo(
        queryOf(QStringLiteral("internal_chat_id"), chatId));
}

QCoro::Task<MetaListResponse<ChatDetail>>
InternalChatRepositoryImp::getInternalChatDetail(int chatId, int page)
{
    co_return co_await m_api.getInternalChatDetail(
        queryOf(QStringLiteral("page"), page).set(QStringLiteral("internal_chat_id"), chatId));
}

QCoro::Task<ChatDetail> InternalChatRepositoryImp::sendInternalMessage(int chatId, QString message,
                                                                       std::optional<int> replyToId)
{
    nlohmann::json body = nlohmann::json::object();
    body["internal_chat_id"] = chatId;
    body["message"] = message.toStdString();
    body["reply_internal_chat_detail_id"] =
        replyToId ? nlohmann::json(*replyToId) : nlohmann::json(nullptr);
    auto answer = co_await m_api.sendInternalMessage(std::move(body));
    co_return requireData(std::move(answer.data), kNoData);
}

QCoro::Task<ChatDetail> InternalChatRepositoryImp::sendInternalImageMessage(QString imagePath,
                                                                            int chatId,
                                                                            Progress onProgress)
{
    MultipartForm form;
    form.addField(QStringLiteral("internal_chat_id"), QString::number(chatId));
    form.addFile(QStringLiteral("image"), imagePath, baseName(imagePath),
                 fileContentType(imagePath));
    auto answer =
        co_await m_api.sendInternalImageMessage(std::move(form), percentOf(std::move(onProgress)));
    co_return requireData(std::move(answer.data), kNoData);
}

QCoro::Task<ChatDetail> InternalChatRepositoryImp::sendInternalFileMessage(QString filePath,
                                                                           int chatId,
                                                                           Progress onProgress)
{
    MultipartForm form;
    form.addField(QStringLiteral("internal_chat_id"), QString::number(chatId));
    form.addFile(QStringLiteral("file"), filePath, baseName(filePath), fileContentType(filePath));
    auto answer =
        co_await m_api.sendInternalFileMessage(std::move(form), percentOf(std::move(onProgress)));
    co_return requireData(std::move(answer.data), "response.data is null");
}

QCoro::Task<SendReactModel> InternalChatRepositoryImp::sendEmote(int messageId, QString react)
{
    nlohmann::json body = {{"id", messageId}, {"react", react.toStdString()}};
    co_return co_await m_api.sendEmote(std::move(body));
}

QCoro::Task<ChatInfo> InternalChatRepositoryImp::updateChat(QList<int> memberIds,
                                                            std::optional<QString> imagePath,
                                                            int chatId, QString name)
{
    MultipartForm form;
    form.addField(QStringLiteral("internal_chat_id"), QString::number(chatId));
    form.addField(QStringLiteral("name"), name);
    addImage(form, imagePath);
    addMembers(form, memberIds);
    auto answer = co_await m_api.updateChat(std::move(form));
    co_return requireData(std::move(answer.data), kNoData);
}

QCoro::Task<BaseListResponse<nlohmann::json>> InternalChatRepositoryImp::readMessage(int chatId)
{
    co_return co_await m_api.readMessage(queryOf(QStringLiteral("internal_chat_id"), chatId));
}

QCoro::Task<LockUnlockChat> InternalChatRepositoryImp::detailChatDelete(int messageId)
{
    nlohmann::json body = {{"internal_chat_detail_id", messageId}};
    co_return co_await m_api.detailChatDelete(std::move(body));
}

QCoro::Task<ForwardChatModel>
InternalChatRepositoryImp::forwardChat(int messageId, int currentChatId, int targetChatId)
{
    nlohmann::json body = nlohmann::json::object();
    body["current_internal_chat_id"] = currentChatId;
    body["current_internal_chat_detail_id"] = messageId;
    body["forward_internal_chat_id"] = targetChatId;
    co_return co_await m_api.forwardChat(std::move(body));
}

QCoro::Task<UserInfo> InternalChatRepositoryImp::getUser(int userId)
{
    auto answer = co_await m_api.getUser(queryOf(QStringLiteral("id_user"), userId));
    co_return requireData(std::move(answer.data), kNoData);
}

QCoro::Task<BaseResponse<nlohmann::json>> InternalChatRepositoryImp::reloadSession(int chatId)
{
    co_return co_await m_api.reloadSession(queryOf(QStringLiteral("internal_chat_id"), chatId));
}

QCoro::Task<PinListModel> InternalChatRepositoryImp::pinList(int chatId)
{
    co_return co_await m_api.pinList(queryOf(QStringLiteral("internal_chat_id"), chatId));
}

QCoro::Task<PinChatModel> InternalChatRepositoryImp::addPinChat(int messageId, int chatId)
{
    nlohmann::json body = nlohmann::json::object();
    body["internal_chat_id"] = chatId;
    body["internal_chat_detail_id"] = messageId;
    co_return co_await m_api.addPinChat(std::move(body));
}

QCoro::Task<UnPinModel> InternalChatRepositoryImp::removePin(int messageId, int chatId)
{
    nlohmann::json body = nlohmann::json::object();
    body["internal_chat_id"] = chatId;
    body["internal_chat_detail_id"] = messageId;
    co_return co_await m_api.removePin(std::move(body));
}

} // namespace zara::chatting
