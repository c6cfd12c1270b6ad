/*
 * Declares the repository that carries out the chat operations over HTTP through one owned client.
 * Callers work against the abstract SocialChatRepository, and each override builds a request,
 * awaits the client and returns the record. Both upload operations meet in the private sendFile,
 * and the reading of the create-customer answer is a static function that needs no repository
 * object. The client is the only member, so calls share no data about conversations. Keep the
 * repository alive until the tasks it handed out have finished, since their requests run on that
 * client.
 */
#pragma once

#include "chatting/social_chat/social_chat_client.h"
#include "chatting/social_chat/social_chat_repository.h"

namespace zara::chatting {

// The social chat repository over SocialChatClient. The server address is read once, when the
// repository is made; file parts carry the file's base name only, never its folders.
class SocialChatRepositoryImp final : public SocialChatRepository
{
public:
    // Shares ownership of the HTTP client. The address source is taken by reference because it is
    // used only while constructing.
    SocialChatRepositoryImp(std::shared_ptr<HttpClient> http,
                            const ApiBaseUrl::ServerAddressSource &serverAddress);

    // Default arguments are chosen by the static type of the caller's pointer or reference, so
    // this default has to match the one in the base class.
    QCoro::Task<MetaListResponse<ConversationInfo>>
    getConversation(qint64 page, QueryParams filters = {}) override;
    QCoro::Task<ConversationInfo> getConversationInfo(qint64 conversationId) override;
    QCoro::Task<MetaListResponse<ConversationDetail>> getConversationDetail(qint64 conversationId,
                                                                            qint64 page) override;
    // Finds the messages by social id and type instead of by conversation id, and takes no page.
    QCoro::Task<MetaListResponse<ConversationDetail>>
    getConversationDetail2(qint64 socialId, qint64 socialType) override;
    QCoro::Task<QList<ConversationGroup>> getConversationGroups() override;
    QCoro::Task<QList<ConversationForm>> getConversationForms() override;
    QCoro::Task<QMap<QString, QString>> getConversationTypes() override;
    QCoro::Task<QList<QuickReply>> getConversationQuickReply() override;
    QCoro::Task<ZaloQuoteModel> getZaloQuote(qint64 conversationId) override;
    // The keyword default repeats that of the base class for the same reason as the filters of
    // getConversation.
    QCoro::Task<TransferListUser>
    transferListUser(qint64 page, std::optional<QString> keyword = std::nullopt) override;
    QCoro::Task<TransferListGroup>
    transferListGroup(std::optional<QString> keyword = std::nullopt) override;
    QCoro::Task<ConversationDetail> sendSocialMessage(qint64 conversationId, QString message,
                                                      std::optional<qint64> replyId) override;
    QCoro::Task<ConversationDetail> sendSocialImageMessage(qint64 conversationId, QString imagePath,
                                                           Progress onProgress) override;
    QCoro::Task<ConversationDetail> sendSocialFileMessage(qint64 conversationId, QString filePath,
                                                          Progress onProgress) override;
    // Mind the order: the assignee stands before the conversation.
    QCoro::Task<AssignChatModel> assignChat(qint64 assigneeId, qint64 conversationId) override;
    QCoro::Task<RevokeChat> transferUserChat(qint64 conversationId, qint64 userId) override;
    QCoro::Task<RevokeChat> revokeChat(qint64 conversationId) override;
    QCoro::Task<SetCustomer> setCustomerChat(qint64 conversationId, qint64 customerId) override;
    QCoro::Task<ConversationResponse> postConnectZns(qint64 conversationId,
                                                     qint64 customerId) override;
    QCoro::Task<create_assign_customer::CreateAssignCustomer>
    createAssignCustomerChat(qint64 conversationId, QString phone) override;
    QCoro::Task<UnassignCustomers> unassignCustomersChat(qint64 conversationId) override;
    QCoro::Task<AssignChatModel> deletePhone(qint64 conversationId, QString phone) override;
    QCoro::Task<AddChatNoteModel> addChatNote(qint64 conversationId, QString note) override;
    QCoro::Task<LockUnlockChat> lockChat(qint64 conversationId) override;
    QCoro::Task<LockUnlockChat> unlockChat(qint64 conversationId) override;
    QCoro::Task<bool> blockSocialChat(qint64 conversationId) override;
    QCoro::Task<LockUnlockChat> closeCase(qint64 conversationId) override;
    QCoro::Task<LockUnlockChat> closeCaseInSilent(qint64 conversationId) override;
    QCoro::Task<LockUnlockChat> closeCaseNoProcessing(qint64 conversationId) override;

    // Reads a create-customer answer: `success` and `errors` as given, "data" only when it reads.
    static create_assign_customer::CreateAssignCustomer
    readCreateAssignCustomer(const nlohmann::json &answer);

private:
    // Common part of the two uploads: checks the file, builds the form, converts byte counts to
    // percent and unwraps the answer. Throws when the file cannot be read or the answer holds no
    // data.
    QCoro::Task<ConversationDetail> sendFile(qint64 conversationId, QString path, QString part,
                                             Progress onProgress);

    // Holds the base address fixed at construction; a new address needs a new repository.
    SocialChatClient m_api;
};

} // namespace zara::chatting
