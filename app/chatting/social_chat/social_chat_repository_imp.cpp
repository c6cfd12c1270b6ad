/*
 * Turns the plain arguments of the chat operations into query parameters, JSON bodies or multipart
 * forms, and passes them to the one client object, m_api. The small helpers at the top build the
 * bodies, unwrap answers and cut file names, so most operations are a single awaited call. Answers
 * come back in one of three ways: unchanged, unwrapped by socialRequireData, which throws when
 * there is no data, or reduced to a flag. Operations run as coroutines, so a throw inside one
 * reaches the caller when it awaits the task. No state is kept between calls.
 */
#include "chatting/social_chat/social_chat_repository_imp.h"

#include <QDebug>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

namespace zara::chatting {

namespace {

using create_assign_customer::CreateAssignCustomer;

// Text of the exception that socialRequireData throws; callers that log what() show it as it
// stands.
constexpr const char *kSocialNoData = "The answer holds no data";

// Calls the given source once and wraps the result in a source that repeats it, so a later change
// of address does not reach this client. An empty source function is not called; it counts as
// having no address.
ApiBaseUrl socialFixedBaseUrl(const ApiBaseUrl::ServerAddressSource &serverAddress)
{
    std::optional<QString> address = serverAddress ? serverAddress() : std::nullopt;
    return ApiBaseUrl([address] { return address; });
}

// Takes the optional by value so that the payload can be moved out instead of copied. Only a
// missing value throws: a list that is present but has no entries is returned as a normal result.
template <typename T> T socialRequireData(std::optional<T> data)
{
    if (!data)
        throw std::runtime_error(kSocialNoData);
    return std::move(*data);
}

// Starts from an explicit object, since a default nlohmann::json is null. For conversation 42 the
// result is {"conversation_id": 42}.
nlohmann::json conversationBody(qint64 conversationId)
{
    nlohmann::json body = nlohmann::json::object();
    body["conversation_id"] = conversationId;
    return body;
}

// Adds one more member to the basic body: (42, "customer_id", 7) gives {"conversation_id": 42,
// "customer_id": 7}. The key must not be "conversation_id", which would overwrite the id already
// there.
nlohmann::json conversationBody(qint64 conversationId, const char *key, nlohmann::json value)
{
    nlohmann::json body = conversationBody(conversationId);
    body[key] = std::move(value);
    return body;
}

// Accepts both separators, whatever the platform. In C:\a\b.png the last slash is at -1 and the
// last backslash at 4, so the text from index 5, b.png, is returned. With no separator the maximum
// is -1 and the whole text comes back from index 0.
QString socialBaseName(const QString &path)
{
    const int slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

} // namespace

// The address source is used only during construction, through socialFixedBaseUrl, and need not
// outlive this call.
SocialChatRepositoryImp::SocialChatRepositoryImp(
    std::shared_ptr<HttpClient> http, const ApiBaseUrl::ServerAddressSource &serverAddress)
    : m_api(std::move(http), socialFixedBaseUrl(serverAddress))
{
}

QCoro::Task<MetaListResponse<ConversationInfo>>
SocialChatRepositoryImp::getConversation(qint64 page, QueryParams filters)
{
    // A fresh query is built because the filters arrive already filled, and the page has to stand
    // before them.
    QueryParams query;
    query.set(QStringLiteral("page"), page);
    for (const auto &entry : filters.entries())
        query.set(entry.key, entry.value);
    co_return co_await m_api.getConversation(std::move(query));
}

QCoro::Task<ConversationInfo> SocialChatRepositoryImp::getConversationInfo(qint64 conversationId)
{
    QueryParams query;
    query.set(QStringLiteral("conversation_id"), conversationId);
    co_return co_await m_api.getConversationInfo(std::move(query));
}

QCoro::Task<MetaListResponse<ConversationDetail>>
SocialChatRepositoryImp::getConversationDetail(qint64 conversationId, qint64 page)
{
    QueryParams query;
    query.set(QStringLiteral("page"), page);
    query.set(QStringLiteral("conversation_id"), conversationId);
    co_return co_await m_api.getConversationDetail(std::move(query));
}

QCoro::Task<MetaListResponse<ConversationDetail>>
SocialChatRepositoryImp::getConversationDetail2(qint64 socialId, qint64 socialType)
{
    // The same client call as getConversationDetail, but the conversation is looked up by its
    // social id and type, and no page is sent.
    QueryParams query;
    query.set(QStringLiteral("social_id"), socialId);
    query.set(QStringLiteral("social_type"), socialType);
    co_return co_await m_api.getConversationDetail(std::move(query));
}

QCoro::Task<QList<ConversationGroup>> SocialChatRepositoryImp::getConversationGroups()
{
    auto answer = co_await m_api.getConversationGroups();
    // Groups must be present: a missing list throws here, while an empty one is passed on.
    co_return socialRequireData(std::move(answer.data));
}

QCoro::Task<QList<ConversationForm>> SocialChatRepositoryImp::getConversationForms()
{
    auto answer = co_await m_api.getConversationForms();
    co_return socialRequireData(std::move(answer.data));
}

QCoro::Task<QMap<QString, QString>> SocialChatRepositoryImp::getConversationTypes()
{
    auto answer = co_await m_api.getConversationTypes();
    // Unlike groups, forms and quick replies, the types are not run through socialRequireData, so
    // an answer without them yields an empty map and no exception.
    co_return std::move(answer.data);
}

QCoro::Task<QList<QuickReply>> SocialChatRepositoryImp::getConversationQuickReply()
{
    auto answer = co_await m_api.getConversationQuickReply();
    co_return socialRequireData(std::move(answer.data));
}

QCoro::Task<ZaloQuoteModel> SocialChatRepositoryImp::getZaloQuote(qint64 conversationId)
{
    QueryParams query;
    query.set(QStringLiteral("conversation_id"), conversationId);
    // Sent with each quota request; the caller has no argument to leave it out.
    query.set(QStringLiteral("clear_cache"), 1);
    ZaloQuoteModel quote = co_await m_api.getZaloQuote(std::move(query));
    qDebug().noquote() << "zalo quote: " + zara::toText(quote);
    // The success flag is not looked at here. SocialChatDetailModel::getZaloQuote checks it before
    // it shows the quota.
    co_return quote;
}

QCoro::Task<TransferListUser>
SocialChatRepositoryImp::transferListUser(qint64 page, std::optional<QString> keyword)
{
    QueryParams query;
    query.set(QStringLiteral("page"), page);
    // A keyword that is present but empty goes in as an empty string, which is not the same as the
    // null used for no keyword. toStdString gives UTF-8, the encoding nlohmann::json expects of
    // its strings.
    query.set(QStringLiteral("keyword"),
              keyword ? nlohmann::json(keyword->toStdString()) : nlohmann::json(nullptr));
    co_return co_await m_api.transferListUser(std::move(query));
}

QCoro::Task<TransferListGroup>
SocialChatRepositoryImp::transferListGroup(std::optional<QString> keyword)
{
    QueryParams query;
    // Treats the keyword exactly as transferListUser does; this list has no page.
    query.set(QStringLiteral("keyword"),
              keyword ? nlohmann::json(keyword->toStdString()) : nlohmann::json(nullptr));
    co_return co_await m_api.transferListGroup(std::move(query));
}

QCoro::Task<ConversationDetail>
SocialChatRepositoryImp::sendSocialMessage(qint64 conversationId, QString message,
                                           std::optional<qint64> replyId)
{
    nlohmann::json body = conversationBody(conversationId, "message", message.toStdString());
    // The key is part of the body in both cases: a plain message sends null, a reply to message 15
    // sends 15.
    body["reply_to_detail_id"] = replyId ? nlohmann::json(*replyId) : nlohmann::json(nullptr);
    auto answer = co_await m_api.sendSocialMessage(std::move(body));
    co_return socialRequireData(std::move(answer.data));
}

// Shared upload path of the image and file operations. `part` does two jobs: it names the form
// part that holds the file, and it selects the client call further down.
QCoro::Task<ConversationDetail> SocialChatRepositoryImp::sendFile(qint64 conversationId,
                                                                  QString path, QString part,
                                                                  Progress onProgress)
{
    const QFileInfo info(path);
    // Checked before the form is built, so a folder, a missing path or an unreadable file fails
    // without any request being made.
    if (!info.isFile() || !info.isReadable())
        throw std::runtime_error("The file to send cannot be opened");
    MultipartForm form;
    form.addField(QStringLiteral("conversation_id"), QString::number(conversationId));
    // The full path is used to read the file, while only the base name is given as its file name.
    form.addFile(part, path, socialBaseName(path), "application/octet-stream");
    SocialChatClient::SendProgress progress;
    // Calling an empty std::function throws, so the wrapper is made only when the caller wants
    // progress; otherwise an empty one is passed on.
    if (onProgress) {
        progress = [onProgress = std::move(onProgress)](qint64 sent, qint64 total) {
            // Guards the division while the total is still zero or unknown. With 512 of 2048 bytes
            // sent the caller gets 25.0.
            if (total > 0)
                onProgress(double(sent) / double(total) * 100.0);
        };
    }
    // Declared ahead of the branches so that both kinds of upload end in the same data check.
    BaseResponse<ConversationDetail> answer;
    // Any part name other than "image" takes the file route.
    if (part == QLatin1String("image"))
        answer = co_await m_api.sendSocialImageMessage(std::move(form), std::move(progress));
    else
        answer = co_await m_api.sendSocialFileMessage(std::move(form), std::move(progress));
    co_return socialRequireData(std::move(answer.data));
}

QCoro::Task<ConversationDetail>
SocialChatRepositoryImp::sendSocialImageMessage(qint64 conversationId, QString imagePath,
                                                Progress onProgress)
{
    // The literal must stay "image", because sendFile compares against it to choose the call.
    auto sending = sendFile(conversationId, std::move(imagePath), QStringLiteral("image"),
                            std::move(onProgress));
    co_return co_await sending;
}

QCoro::Task<ConversationDetail>
SocialChatRepositoryImp::sendSocialFileMessage(qint64 conversationId, QString filePath,
                                               Progress onProgress)
{
    auto sending = sendFile(conversationId, std::move(filePath), QStringLiteral("file"),
                            std::move(onProgress));
    co_return co_await sending;
}

// The assignee comes first here, whereas the other operations start with the conversation. Both
// are qint64, so the compiler does not notice swapped arguments.
QCoro::Task<AssignChatModel> SocialChatRepositoryImp::assignChat(qint64 assigneeId,
                                                                 qint64 conversationId)
{
    AssignChatModel assigned =
        co_await m_api.assignChat(conversationBody(conversationId, "assign_to_user", assigneeId));
    qDebug().noquote() << zara::toText(assigned);
    co_return assigned;
}

QCoro::Task<RevokeChat> SocialChatRepositoryImp::transferUserChat(qint64 conversationId,
                                                                  qint64 userId)
{
    co_return co_await m_api.transferUserChat(
        conversationBody(conversationId, "transfer_to_user", userId));
}

QCoro::Task<RevokeChat> SocialChatRepositoryImp::revokeChat(qint64 conversationId)
{
    co_return co_await m_api.revokeChat(conversationBody(conversationId));
}

QCoro::Task<SetCustomer> SocialChatRepositoryImp::setCustomerChat(qint64 conversationId,
                                                                  qint64 customerId)
{
    // Builds the same body as postConnectZns; the two differ only in the client call.
    co_return co_await m_api.setCustomerChat(
        conversationBody(conversationId, "customer_id", customerId));
}

QCoro::Task<ConversationResponse> SocialChatRepositoryImp::postConnectZns(qint64 conversationId,
                                                                          qint64 customerId)
{
    co_return co_await m_api.postConnectZns(
        conversationBody(conversationId, "customer_id", customerId));
}

CreateAssignCustomer SocialChatRepositoryImp::readCreateAssignCustomer(const nlohmann::json &answer)
{
    // The full read is tried first, and any std::exception from it leads to the reduced read
    // below.
    try {
        return zara::fromJson<CreateAssignCustomer>(answer);
    } catch (const std::exception &) {
        // The customer record of this answer varies from server to server: keep the outcome.
        nlohmann::json outcome = nlohmann::json::object();
        // Copies only the keys that are there, so an absent one stays absent. An answer with
        // "success": true and a "data" that fails to read becomes {"success": true}. If the answer
        // is not a JSON object, find returns end() and the outcome stays empty.
        for (const char *key : {"success", "errors"}) {
            auto it = answer.find(key);
            if (it != answer.end())
                outcome[key] = *it;
        }
        // This second read is outside the try block, so a "success" or "errors" that cannot be
        // read still throws to the caller.
        return zara::fromJson<CreateAssignCustomer>(outcome);
    }
}

QCoro::Task<CreateAssignCustomer>
SocialChatRepositoryImp::createAssignCustomerChat(qint64 conversationId, QString phone)
{
    auto answer = co_await m_api.createAssignCustomerChat(
        conversationBody(conversationId, "phone", phone.toStdString()));
    // The client hands over the raw JSON for this operation, which is what makes the tolerant read
    // possible.
    co_return readCreateAssignCustomer(answer);
}

QCoro::Task<UnassignCustomers> SocialChatRepositoryImp::unassignCustomersChat(qint64 conversationId)
{
    co_return co_await m_api.unassignCustomersChat(conversationBody(conversationId));
}

QCoro::Task<AssignChatModel> SocialChatRepositoryImp::deletePhone(qint64 conversationId,
                                                                  QString phone)
{
    co_return co_await m_api.deletePhone(
        conversationBody(conversationId, "phone", phone.toStdString()));
}

QCoro::Task<AddChatNoteModel> SocialChatRepositoryImp::addChatNote(qint64 conversationId,
                                                                   QString note)
{
    // The conversation goes under "id" here and not "conversation_id", so the conversationBody
    // helpers do not fit.
    nlohmann::json body = nlohmann::json::object();
    body["id"] = conversationId;
    body["note"] = note.toStdString();
    co_return co_await m_api.addChatNote(std::move(body));
}

QCoro::Task<LockUnlockChat> SocialChatRepositoryImp::lockChat(qint64 conversationId)
{
    co_return co_await m_api.lockChat(conversationBody(conversationId));
}

QCoro::Task<LockUnlockChat> SocialChatRepositoryImp::unlockChat(qint64 conversationId)
{
    co_return co_await m_api.unlockChat(conversationBody(conversationId));
}

QCoro::Task<bool> SocialChatRepositoryImp::blockSocialChat(qint64 conversationId)
{
    auto answer = co_await m_api.blockSocialChat(conversationBody(conversationId));
    // A missing flag counts as not blocked, so the caller sees true only when the server said so.
    co_return answer.success.value_or(false);
}

QCoro::Task<LockUnlockChat> SocialChatRepositoryImp::closeCase(qint64 conversationId)
{
    // The three ways of closing a case send the same body; which one is meant lies only in the
    // client call.
    co_return co_await m_api.closeCase(conversationBody(conversationId));
}

QCoro::Task<LockUnlockChat> SocialChatRepositoryImp::closeCaseInSilent(qint64 conversationId)
{
    co_return co_await m_api.closeCaseInSilent(conversationBody(conversationId));
}

QCoro::Task<LockUnlockChat> SocialChatRepositoryImp::closeCaseNoProcessing(qint64 conversationId)
{
    co_return co_await m_api.closeCaseNoProcessing(conversationBody(conversationId));
}

} // namespace zara::chatting
