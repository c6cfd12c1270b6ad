/*
 * Maps each internal chat operation to one HTTP request and turns the JSON answer into a typed
 * model. Reads go out through get with a query, changes mostly through post with a JSON body or
 * postForm with a multipart form, all three inherited from JsonCalls. Callers build the
 * parameters; this class adds only the path and the choice of response type. No exception is
 * caught, so a failed request or an answer that cannot be read surfaces where the task is awaited.
 */
#include "chatting/internal_chat/internal_chat_client.h"

namespace zara::chatting {

namespace {

// Stands in as the item converter where an answer has no model of its own: the JSON is copied as
// it came and left for the caller to interpret.
nlohmann::json passThrough(const nlohmann::json &value)
{
    return value;
}

} // namespace

InternalChatClient::InternalChatClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

// The query is taken by value, so it lives in the coroutine's own frame and no reference to the
// caller's object is held across the wait. The other calls here do the same.
QCoro::Task<MetaListResponse<ChatInfo>> InternalChatClient::getInternalChat(QueryParams query)
{
    auto answer = co_await get(QStringLiteral("/internal-chat"), std::move(query));
    // Read as a list with paging data; the list calls without paging use BaseListResponse instead.
    co_return MetaListResponse<ChatInfo>::fromJson(answer);
}

QCoro::Task<BaseListResponse<ChatUserSuggested>> InternalChatClient::getSuggestedUsers1()
{
    // The endpoint takes no arguments, hence the empty query.
    auto answer = co_await get(QStringLiteral("/internal-chat/get-users"), QueryParams());
    co_return BaseListResponse<ChatUserSuggested>::fromJson(answer);
}

QCoro::Task<BaseResponse<ChatInfo>> InternalChatClient::createNewChat(MultipartForm form)
{
    // An empty SendProgress is passed because this call has no progress callback to offer, unlike
    // the image and file sends.
    auto answer =
        co_await postForm(QStringLiteral("/internal-chat/create"), std::move(form), SendProgress());
    co_return BaseResponse<ChatInfo>::fromJson(answer);
}

QCoro::Task<BaseResponse<ChatInfo>> InternalChatClient::directChat(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/internal-chat/direct-chat"), std::move(body));
    co_return BaseResponse<ChatInfo>::fromJson(answer);
}

QCoro::Task<ChatInfo> InternalChatClient::getInternalChatInfo(QueryParams query)
{
    auto answer = co_await get(QStringLiteral("/internal-chat/info"), std::move(query));
    // The answer is itself the chat, without the BaseResponse wrapper that createNewChat and
    // directChat expect. Changing one form for the other would make the reader look for fields at
    // the wrong level.
    co_return zara::fromJson<ChatInfo>(answer);
}

QCoro::Task<MetaListResponse<ChatDetail>>
InternalChatClient::getInternalChatDetail(QueryParams query)
{
    auto answer = co_await get(QStringLiteral("/internal-chat/details"), std::move(query));
    co_return MetaListResponse<ChatDetail>::fromJson(answer);
}

QCoro::Task<BaseResponse<ChatDetail>> InternalChatClient::sendInternalMessage(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/internal-chat/send-msg"), std::move(body));
    co_return BaseResponse<ChatDetail>::fromJson(answer);
}

QCoro::Task<BaseResponse<ChatDetail>>
InternalChatClient::sendInternalImageMessage(MultipartForm form, SendProgress onProgress)
{
    // The callback is moved into the request, which alone uses it; nothing in this function
    // reports progress.
    auto answer = co_await postForm(QStringLiteral("/internal-chat/send-image"), std::move(form),
                                    std::move(onProgress));
    co_return BaseResponse<ChatDetail>::fromJson(answer);
}

QCoro::Task<BaseResponse<ChatDetail>>
InternalChatClient::sendInternalFileMessage(MultipartForm form, SendProgress onProgress)
{
    auto answer = co_await postForm(QStringLiteral("/internal-chat/send-file"), std::move(form),
                                    std::move(onProgress));
    co_return BaseResponse<ChatDetail>::fromJson(answer);
}

QCoro::Task<SendReactModel> InternalChatClient::sendEmote(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/internal-chat/send-react"), std::move(body));
    // Unwrapped, unlike the answers to the message sends: the whole body is read as the reaction
    // model.
    co_return zara::fromJson<SendReactModel>(answer);
}

QCoro::Task<BaseResponse<ChatInfo>> InternalChatClient::updateChat(MultipartForm form)
{
    auto answer =
        co_await postForm(QStringLiteral("/internal-chat/update"), std::move(form), SendProgress());
    co_return BaseResponse<ChatInfo>::fromJson(answer);
}

QCoro::Task<BaseListResponse<nlohmann::json>> InternalChatClient::readMessage(QueryParams query)
{
    // Goes out as a GET with its arguments in the query, although the path names a change, so it
    // must not be treated as a plain read that can be repeated or cached freely.
    auto answer = co_await get(QStringLiteral("/internal-chat/set-read"), std::move(query));
    // The items have no model here and stay raw JSON; only the list around them is typed.
    co_return BaseListResponse<nlohmann::json>::fromJson(answer, &passThrough);
}

QCoro::Task<LockUnlockChat> InternalChatClient::detailChatDelete(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/internal-chat/detail-delete"), std::move(body));
    co_return zara::fromJson<LockUnlockChat>(answer);
}

QCoro::Task<ForwardChatModel> InternalChatClient::forwardChat(nlohmann::json body)
{
    // Source and target chat are both in the body the caller has built; the path does not tell
    // them apart.
    auto answer =
        co_await post(QStringLiteral("/internal-chat/forward-internal-chat"), std::move(body));
    co_return zara::fromJson<ForwardChatModel>(answer);
}

QCoro::Task<BaseResponse<UserInfo>> InternalChatClient::getUser(QueryParams query)
{
    auto answer = co_await get(QStringLiteral("/internal-chat/get-user"), std::move(query));
    co_return BaseResponse<UserInfo>::fromJson(answer);
}

QCoro::Task<BaseResponse<nlohmann::json>> InternalChatClient::reloadSession(QueryParams query)
{
    auto answer = co_await get(QStringLiteral("/internal-chat/reload-session"), std::move(query));
    // The same converter as in readMessage, applied here to a single value in place of the items
    // of a list.
    co_return BaseResponse<nlohmann::json>::fromJson(answer, &passThrough);
}

QCoro::Task<PinListModel> InternalChatClient::pinList(QueryParams query)
{
    auto answer = co_await get(QStringLiteral("/internal-chat/get-pin"), std::move(query));
    // Read as one model and not as a MetaListResponse, so this call passes no paging data on by
    // that route.
    co_return zara::fromJson<PinListModel>(answer);
}

QCoro::Task<PinChatModel> InternalChatClient::addPinChat(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/internal-chat/add-pin"), std::move(body));
    co_return zara::fromJson<PinChatModel>(answer);
}

QCoro::Task<UnPinModel> InternalChatClient::removePin(nlohmann::json body)
{
    // Adding and removing a pin are separate endpoints with separate answer models, so the two
    // results cannot be used for one another.
    auto answer = co_await post(QStringLiteral("/internal-chat/remove-pin"), std::move(body));
    co_return zara::fromJson<UnPinModel>(answer);
}

} // namespace zara::chatting
