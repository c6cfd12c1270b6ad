/*
 * Turns plain chat arguments into the query, JSON body or multipart form that an endpoint takes,
 * passes it to the client and hands back the answer. Small helpers build single-entry queries, add
 * the shared form parts and convert byte counts to percent. Where a method returns a bare record,
 * requireData unwraps the envelope and throws if it is empty. Content types for uploads come from
 * two extension tables, looked up by the lower-cased extension of the base name.
 */
#include "chatting/internal_chat/internal_chat_repository_imp.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>

namespace zara::chatting {

namespace {

// The server address as it was when the repository was made.
ApiBaseUrl fixedBaseUrl(const ApiBaseUrl::ServerAddressSource &serverAddress)
{
    // The source is called a single time here and the lambda keeps a copy of the result, so a
    // later change of the source does not reach requests made by this repository. A missing source
    // gives an empty address, not a call on an empty function.
    std::optional<QString> address = serverAddress ? serverAddress() : std::nullopt;
    return ApiBaseUrl([address] { return address; });
}

// Thrown inside a coroutine, the exception is stored in its task and surfaces where the caller
// awaits it. The value is moved out, so the envelope's data must not be read afterwards.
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

// Adapts a percent callback to the client's byte callback. With 512 of 2048 bytes sent, the caller
// gets 25.0.
InternalChatClient::SendProgress percentOf(InternalChatRepository::Progress onProgress)
{
    // An empty callback stays empty; wrapping it would give a callable that throws on the first
    // report.
    if (!onProgress)
        return {};
    return [onProgress = std::move(onProgress)](qint64 sent, qint64 total) {
        // A total of zero or less gives no meaningful share, so that report is dropped, which also
        // avoids dividing by zero.
        if (total > 0)
            onProgress(double(sent) / double(total) * 100.0);
    };
}

// Works on the base name so that a dot in a folder does not count: "v1.2/readme" gives an empty
// text, where searching the whole path would give "2/readme". Only the last dot matters, so
// "a.tar.gz" gives "gz". The letter case is kept; callers lower it before a lookup.
QString extensionOf(const QString &path)
{
    const QString name = InternalChatRepositoryImp::baseName(path);
    const int dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// Repeats the same field name once per id, so members 4 and 9 become two "ids_user[]" fields. An
// empty list adds no field at all.
void addMembers(MultipartForm &form, const QList<int> &memberIds)
{
    for (int id : memberIds)
        form.addField(QStringLiteral("ids_user[]"), QString::number(id));
}

// Without a path the form gets no "image" part, instead of an empty one.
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
    // lastIndexOf gives -1 when a separator is absent, so the larger index is the last separator
    // of either kind. With none, -1 + 1 = 0 keeps the whole text; for "dir/a.png" the index is 3
    // and the result starts at 4, "a.png". A path ending in a separator gives an empty name.
    const int slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

namespace {

// The upload kinds by extension, each with the one content type it is sent under; anything
// else goes out as application/octet-stream.
const QHash<QString, QByteArray> &imageTypes()
{
    // Built on the first call and shared from then on, which makes the returned reference valid
    // for later callers. Keys are lower case, so a lookup with "PNG" would miss.
    static const QHash<QString, QByteArray> types = {
        {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"png", "image/png"},  {"gif", "image/gif"},
        {"bmp", "image/bmp"},  {"webp", "image/webp"}, {"heic", "image/heic"}};
    return types;
}

// Holds the extensions that are not pictures; fileContentType consults it after imageTypes.
const QHash<QString, QByteArray> &otherTypes()
{
    static const QHash<QString, QByteArray> types = {
        {"mp4", "video/mp4"},
        {"mov", "video/quicktime"},
        {"wmv", "video/x-ms-wmv"},
        {"avi", "video/x-msvideo"},
        {"mkv", "video/x-matroska"},
        {"flv", "video/x-flv"},
        {"mpg", "video/mpeg"},
        {"mpeg", "video/mpeg"},
        {"ipa", "application/octet-stream"},
        {"apk", "application/vnd.android.package-archive"},
        {"aab", "application/octet-stream"},
        {"pdf", "application/pdf"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"dot", "application/msword"},
        {"dotx", "application/vnd.openxmlformats-officedocument.wordprocessingml.template"},
        {"rar", "application/vnd.rar"},
        {"zip", "application/zip"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"csv", "text/csv"},
        {"txt", "text/plain"}};
    return types;
}

} // namespace

// Knows pictures only: "clip.mp4" gives application/octet-stream here but video/mp4 from
// fileContentType.
QByteArray InternalChatRepositoryImp::imageContentType(const QString &path)
{
    return imageTypes().value(extensionOf(path).toLower(), "application/octet-stream");
}

QByteArray InternalChatRepositoryImp::fileContentType(const QString &path)
{
    const QString extension = extensionOf(path).toLower();
    // Pictures are tried first, so an extension present in both tables would take its type from
    // imageTypes.
    if (imageTypes().contains(extension))
        return imageTypes().value(extension);
    return otherTypes().value(extension, "application/octet-stream");
}

QCoro::Task<MetaListResponse<ChatInfo>>
InternalChatRepositoryImp::getInternalChat(int page, QueryParams queries)
{
    QueryParams query;
    query.set(QStringLiteral("page"), page);
    // The page is already set when the caller's entries are merged in, so merge settles what
    // happens if queries holds a "page" too.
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
    // The nested braces make a JSON object because the inner pair starts with a string; a single
    // pair of braces would make an array of two elements.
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
    // toStdString yields UTF-8, the encoding nlohmann::json expects of its strings.
    body["message"] = message.toStdString();
    // The key is present in each message: a reply to 17 sends 17, and a message that answers
    // nothing sends an explicit null. Both branches are wrapped in json because the conditional
    // operator needs one common type.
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
    // Uses the wider fileContentType, unlike the chat picture in addImage, so a video path sent
    // this way keeps its video type.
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
    // Fails with its own text, unlike the other unwrapping methods, which share kNoData.
    co_return requireData(std::move(answer.data), "response.data is null");
}

QCoro::Task<SendReactModel> InternalChatRepositoryImp::sendEmote(int messageId, QString react)
{
    nlohmann::json body = {{"id", messageId}, {"react", react.toStdString()}};
    co_return co_await m_api.sendEmote(std::move(body));
}

// Sends the same name, image and member parts as createNewChat, plus the id of the chat to change.
// An empty imagePath leaves the image part out.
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
    // Starts as an explicit object and is filled by key, which keeps the three similar ids easy to
    // tell apart: the source chat, the message in it, and the target chat.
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
    // Same two keys as in addPinChat; the endpoint the client calls is what tells pinning from
    // unpinning.
    nlohmann::json body = nlohmann::json::object();
    body["internal_chat_id"] = chatId;
    body["internal_chat_detail_id"] = messageId;
    co_return co_await m_api.removePin(std::move(body));
}

} // namespace zara::chatting
