/*
 * Sends the social chat's requests over HTTP and turns the JSON answers into typed records. Nearly
 * every method is a coroutine of two steps: it awaits get, post or postForm, inherited from
 * JsonCalls, with a fixed path, then reads the answer through an envelope's own fromJson or, for a
 * plain record, through zara::fromJson. Reading happens after the await but inside the same
 * coroutine, so an unreadable answer fails the same task as a failed transport, and the caller has
 * one place to handle both. Ids travel in the query, body or form, never in the path. These
 * methods keep nothing between calls and impose no order on them.
 */
#include "chatting/social_chat/social_chat_client.h"

namespace zara::chatting {

namespace {

// Item reader that hands its JSON back as a copy. blockSocialChat needs it because its envelope
// carries raw JSON, for which there is no record to build.
nlohmann::json socialPassThrough(const nlohmann::json &value)
{
    return value;
}

} // namespace

// Both arguments go straight to JsonCalls; this class adds no field of its own.
SocialChatClient::SocialChatClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

// The list is read from the /v2 path, while the single conversation and its details below use
// paths without that prefix. The meta envelope is used for these two paged answers, the plain list
// envelope for groups, forms and quick replies.
QCoro::Task<MetaListResponse<ConversationInfo>> SocialChatClient::getConversation(QueryParams query)
{
    auto answer = co_await get(QStringLiteral("/v2/conversation"), std::move(query));
    co_return MetaListResponse<ConversationInfo>::fromJson(answer);
}

QCoro::Task<ConversationInfo> SocialChatClient::getConversationInfo(QueryParams query)
{
    auto answer = co_await get(QStringLiteral("/conversation/info"), std::move(query));
    co_return zara::fromJson<ConversationInfo>(answer);
}

QCoro::Task<MetaListResponse<ConversationDetail>>
SocialChatClient::getConversationDetail(QueryParams query)
{
    auto answer = co_await get(QStringLiteral("/conversation-detail"), std::move(query));
    co_return MetaListResponse<ConversationDetail>::fromJson(answer);
}

// Takes no arguments and sends an empty query, as do forms, types and quick replies, so a caller
// has no filter to pass.
QCoro::Task<BaseListResponse<ConversationGroup>> SocialChatClient::getConversationGroups()
{
    auto answer = co_await get(QStringLiteral("/chat-group"), QueryParams());
    co_return BaseListResponse<ConversationGroup>::fromJson(answer);
}

QCoro::Task<BaseListResponse<ConversationForm>> SocialChatClient::getConversationForms()
{
    auto answer = co_await get(QStringLiteral("/conversation/get-forms"), QueryParams());
    co_return BaseListResponse<ConversationForm>::fromJson(answer);
}

QCoro::Task<BaseMapResponse> SocialChatClient::getConversationTypes()
{
    auto answer = co_await get(QStringLiteral("/conversation/get-types"), QueryParams());
    co_return zara::fromJson<BaseMapResponse>(answer);
}

QCoro::Task<BaseListResponse<QuickReply>> SocialChatClient::getConversationQuickReply()
{
    auto answer = co_await get(QStringLiteral("/conversation/get-quick-replies"), QueryParams());
    co_return BaseListResponse<QuickReply>::fromJson(answer);
}

QCoro::Task<ZaloQuoteModel> SocialChatClient::getZaloQuote(QueryParams query)
{
    auto answer = co_await get(QStringLiteral("/conversation/get-zalo-quota"), std::move(query));
    co_return zara::fromJson<ZaloQuoteModel>(answer);
}

QCoro::Task<TransferListUser> SocialChatClient::transferListUser(QueryParams query)
{
    auto answer = co_await get(QStringLiteral("/conversation/get-users"), std::move(query));
    co_return zara::fromJson<TransferListUser>(answer);
}

// Not interchangeable with getConversationGroups: this one asks /v2/chat-group with a query and
// reads a TransferListGroup, that one asks /chat-group without one and reads a list of
// ConversationGroup.
QCoro::Task<TransferListGroup> SocialChatClient::transferListGroup(QueryParams query)
{
    auto answer = co_await get(QStringLiteral("/v2/chat-group"), std::move(query));
    co_return zara::fromJson<TransferListGroup>(answer);
}

QCoro::Task<BaseResponse<ConversationDetail>>
SocialChatClient::sendSocialMessage(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/send-msg"), std::move(body));
    co_return BaseResponse<ConversationDetail>::fromJson(answer);
}

// The form is moved into the request, so nothing is left here to send it a second time; another
// attempt needs a newly built form. The file variant below differs only in its path.
QCoro::Task<BaseResponse<ConversationDetail>>
SocialChatClient::sendSocialImageMessage(MultipartForm form, SendProgress onProgress)
{
    auto answer = co_await postForm(QStringLiteral("/conversation/send-image"), std::move(form),
                                    std::move(onProgress));
    co_return BaseResponse<ConversationDetail>::fromJson(answer);
}

QCoro::Task<BaseResponse<ConversationDetail>>
SocialChatClient::sendSocialFileMessage(MultipartForm form, SendProgress onProgress)
{
    auto answer = co_await postForm(QStringLiteral("/conversation/send-file"), std::move(form),
                                    std::move(onProgress));
    co_return BaseResponse<ConversationDetail>::fromJson(answer);
}

QCoro::Task<AssignChatModel> SocialChatClient::assignChat(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/user-assign"), std::move(body));
    co_return zara::fromJson<AssignChatModel>(answer);
}

// Answers with the same record as revokeChat, though the paths differ, so a change to how
// RevokeChat is read affects both calls.
QCoro::Task<RevokeChat> SocialChatClient::transferUserChat(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/user-transfer"), std::move(body));
    co_return zara::fromJson<RevokeChat>(answer);
}

QCoro::Task<RevokeChat> SocialChatClient::revokeChat(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/revoke"), std::move(body));
    co_return zara::fromJson<RevokeChat>(answer);
}

QCoro::Task<SetCustomer> SocialChatClient::setCustomerChat(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/set-customer"), std::move(body));
    co_return zara::fromJson<SetCustomer>(answer);
}

// Posts to the same path as setCustomerChat but reads the answer as a ConversationResponse instead
// of a SetCustomer. The two differ in the record they expect, and a change of the path has to be
// made in both.
QCoro::Task<ConversationResponse> SocialChatClient::postConnectZns(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/set-customer"), std::move(body));
    co_return zara::fromJson<ConversationResponse>(answer);
}

// The one call that skips the reading step: the awaited JSON is returned as it is, so a flaw in
// its fields does not surface here but where the caller reads it.
QCoro::Task<nlohmann::json> SocialChatClient::createAssignCustomerChat(nlohmann::json body)
{
    co_return co_await post(QStringLiteral("/conversation/create-customer"), std::move(body));
}

QCoro::Task<UnassignCustomers> SocialChatClient::unassignCustomersChat(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/unset-customer"), std::move(body));
    co_return zara::fromJson<UnassignCustomers>(answer);
}

QCoro::Task<AssignChatModel> SocialChatClient::deletePhone(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/delete-phone"), std::move(body));
    co_return zara::fromJson<AssignChatModel>(answer);
}

QCoro::Task<AddChatNoteModel> SocialChatClient::addChatNote(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/add-note"), std::move(body));
    co_return zara::fromJson<AddChatNoteModel>(answer);
}

QCoro::Task<LockUnlockChat> SocialChatClient::lockChat(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/lock"), std::move(body));
    co_return zara::fromJson<LockUnlockChat>(answer);
}

QCoro::Task<LockUnlockChat> SocialChatClient::unlockChat(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/unlock"), std::move(body));
    co_return zara::fromJson<LockUnlockChat>(answer);
}

// The envelope is read as usual while its payload stays untyped; the function pointer supplies the
// reader that the other envelopes do without.
QCoro::Task<BaseResponse<nlohmann::json>> SocialChatClient::blockSocialChat(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/block"), std::move(body));
    co_return BaseResponse<nlohmann::json>::fromJson(answer, &socialPassThrough);
}

QCoro::Task<LockUnlockChat> SocialChatClient::closeCase(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/close-case"), std::move(body));
    co_return zara::fromJson<LockUnlockChat>(answer);
}

// The path alone selects the kind of closing: close-case, close-case-reply here, and
// close-case-none below. The body passes through unchanged and all three read the same record, so
// a mistaken path would not show in the types.
QCoro::Task<LockUnlockChat> SocialChatClient::closeCaseInSilent(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/close-case-reply"), std::move(body));
    co_return zara::fromJson<LockUnlockChat>(answer);
}

QCoro::Task<LockUnlockChat> SocialChatClient::closeCaseNoProcessing(nlohmann::json body)
{
    auto answer = co_await post(QStringLiteral("/conversation/close-case-none"), std::move(body));
    co_return zara::fromJson<LockUnlockChat>(answer);
}

} // namespace zara::chatting
