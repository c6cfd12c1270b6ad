#pragma once

#include "chatting/models/add_chat_note_model.h"
#include "chatting/models/chat_action_results.h"
#include "chatting/models/conversation_form.h"
#include "chatting/models/conversation_info.h"
#include "chatting/models/conversation_response.h"
#include "chatting/models/create_assign_customer.h"
#include "chatting/models/quick_reply.h"
#include "chatting/models/set_customer.h"
#include "chatting/models/transfer_lists.h"
#include "chatting/models/unassign_customers.h"
#include "data/chat/conversation_detail.h"
#include "data/common/api_base_url.h"
#include "data/common/json_calls.h"
#include "data/envelopes/base_list_response.h"
#include "data/envelopes/base_map_response.h"
#include "data/envelopes/base_response.h"
#include "data/envelopes/meta_list_response.h"
#include "platform/http/multipart_form.h"
#include "platform/http/query_params.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace zara {
class HttpClient;
}

namespace zara::chatting {

// REST client of the social chat: one request per endpoint, each with its fixed method and path,
// taking a ready query, JSON body or multipart form and reading the answer into its record. An
// answer that is not a JSON object, or that the record's reader refuses, fails; transport
// failures are thrown as they came.
class SocialChatClient final : private JsonCalls
{
public:
    using JsonCalls::SendProgress;

    SocialChatClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<ConversationInfo>> getConversation(QueryParams query);
    QCoro::Task<ConversationInfo> getConversationInfo(QueryParams query);
    QCoro::Task<MetaListResponse<ConversationDetail>> getConversationDetail(QueryParams query);
    QCoro::Task<BaseListResponse<ConversationGroup>> getConversationGroups();
    QCoro::Task<BaseListResponse<ConversationForm>> getConversationForms();
    QCoro::Task<BaseMapResponse> getConversationTypes();
    QCoro::Task<BaseListResponse<QuickReply>> getConversationQuickReply();
    QCoro::Task<ZaloQuoteModel> getZaloQuote(QueryParams query);
    QCoro::Task<TransferListUser> transferListUser(QueryParams query);
    QCoro::Task<TransferListGroup> transferListGroup(QueryParams query);
    QCoro::Task<BaseResponse<ConversationDetail>> sendSocialMessage(nlohmann::json body);
    QCoro::Task<BaseResponse<ConversationDetail>> sendSocialImageMessage(MultipartForm form,
                                                                         SendProgress onProgress);
    QCoro::Task<BaseResponse<ConversationDetail>> sendSocialFileMessage(MultipartForm form,
                                                                        SendProgress onProgress);
    QCoro::Task<AssignChatModel> assignChat(nlohmann::json body);
    QCoro::Task<RevokeChat> transferUserChat(nlohmann::json body);
    QCoro::Task<RevokeChat> revokeChat(nlohmann::json body);
    QCoro::Task<SetCustomer> setCustomerChat(nlohmann::json body);
    QCoro::Task<ConversationResponse> postConnectZns(nlohmann::json body);
    // The answer as it came: its reader is lenient about "data" (see the repository).
    QCoro::Task<nlohmann::json> createAssignCustomerChat(nlohmann::json body);
    QCoro::Task<UnassignCustomers> unassignCustomersChat(nlohmann::json body);
    QCoro::Task<AssignChatModel> deletePhone(nlohmann::json body);
    QCoro::Task<AddChatNoteModel> addChatNote(nlohmann::json body);
    QCoro::Task<LockUnlockChat> lockChat(nlohmann::json body);
    QCoro::Task<LockUnlockChat> unlockChat(nlohmann::json body);
    QCoro::Task<BaseResponse<nlohmann::json>> blockSocialChat(nlohmann::json body);
    QCoro::Task<LockUnlockChat> closeCase(nlohmann::json body);
    QCoro::Task<LockUnlockChat> closeCaseInSilent(nlohmann::json body);
    QCoro::Task<LockUnlockChat> closeCaseNoProcessing(nlohmann::json body);
};

} // namespace zara::chatting
