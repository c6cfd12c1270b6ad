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
#include "data/envelopes/meta_list_response.h"
#include "platform/http/query_params.h"

#include <QMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::chatting {

// The social chat (customers writing in from social channels) as the chat state machines and
// screens use it: plain arguments in, records out. Operations that return an envelope's data
// fail when the answer holds none; no operation looks at an answer's success flag (callers do),
// except blockSocialChat, whose result is that flag.
class SocialChatRepository
{
public:
    // Upload progress in percent (sent bytes / total bytes * 100).
    using Progress = std::function<void(double percent)>;

    virtual ~SocialChatRepository() = default;

    // "page" first, then the filters in their order.
    virtual QCoro::Task<MetaListResponse<ConversationInfo>>
    getConversation(qint64 page, QueryParams filters = {}) = 0;
    virtual QCoro::Task<ConversationInfo> getConversationInfo(qint64 conversationId) = 0;
    virtual QCoro::Task<MetaListResponse<ConversationDetail>>
    getConversationDetail(qint64 conversationId, qint64 page) = 0;
    virtual QCoro::Task<MetaListResponse<ConversationDetail>>
    getConversationDetail2(qint64 socialId, qint64 socialType) = 0;
    virtual QCoro::Task<QList<ConversationGroup>> getConversationGroups() = 0;
    virtual QCoro::Task<QList<ConversationForm>> getConversationForms() = 0;
    // Type code to label; empty when the answer has no data.
    virtual QCoro::Task<QMap<QString, QString>> getConversationTypes() = 0;
    virtual QCoro::Task<QList<QuickReply>> getConversationQuickReply() = 0;
    virtual QCoro::Task<ZaloQuoteModel> getZaloQuote(qint64 conversationId) = 0;
    // Without a keyword the query still names "keyword", as a bare key.
    virtual QCoro::Task<TransferListUser>
    transferListUser(qint64 page, std::optional<QString> keyword = std::nullopt) = 0;
    virtual QCoro::Task<TransferListGroup>
    transferListGroup(std::optional<QString> keyword = std::nullopt) = 0;
    virtual QCoro::Task<ConversationDetail>
    sendSocialMessage(qint64 conversationId, QString message, std::optional<qint64> replyId) = 0;
    virtual QCoro::Task<ConversationDetail>
    sendSocialImageMessage(qint64 conversationId, QString imagePath, Progress onProgress) = 0;
    virtual QCoro::Task<ConversationDetail>
    sendSocialFileMessage(qint64 conversationId, QString filePath, Progress onProgress) = 0;
    // The assignee is a staff member's id or, from the group picker, a group's id.
    virtual QCoro::Task<AssignChatModel> assignChat(qint64 assigneeId, qint64 conversationId) = 0;
    virtual QCoro::Task<RevokeChat> transferUserChat(qint64 conversationId, qint64 userId) = 0;
    virtual QCoro::Task<RevokeChat> revokeChat(qint64 conversationId) = 0;
    virtual QCoro::Task<SetCustomer> setCustomerChat(qint64 conversationId, qint64 customerId) = 0;
    virtual QCoro::Task<ConversationResponse> postConnectZns(qint64 conversationId,
                                                             qint64 customerId) = 0;
    // Its outcome is `success`; a "data" that does not read is left out rather than failing.
    virtual QCoro::Task<create_assign_customer::CreateAssignCustomer>
    createAssignCustomerChat(qint64 conversationId, QString phone) = 0;
    virtual QCoro::Task<UnassignCustomers> unassignCustomersChat(qint64 conversationId) = 0;
    virtual QCoro::Task<AssignChatModel> deletePhone(qint64 conversationId, QString phone) = 0;
    virtual QCoro::Task<AddChatNoteModel> addChatNote(qint64 conversationId, QString note) = 0;
    virtual QCoro::Task<LockUnlockChat> lockChat(qint64 conversationId) = 0;
    virtual QCoro::Task<LockUnlockChat> unlockChat(qint64 conversationId) = 0;
    // The answer's success flag, false when it has none.
    virtual QCoro::Task<bool> blockSocialChat(qint64 conversationId) = 0;
    virtual QCoro::Task<LockUnlockChat> closeCase(qint64 conversationId) = 0;
    virtual QCoro::Task<LockUnlockChat> closeCaseInSilent(qint64 conversationId) = 0;
    virtual QCoro::Task<LockUnlockChat> closeCaseNoProcessing(qint64 conversationId) = 0;
};

} // namespace zara::chatting
