/*
 * Narrows the social chat repository to the calls a conversation screen makes, behind an abstract
 * class, so that a screen depends on the interface and can be handed another implementation. The
 * adapter forwards each call to the repository it shares and hands back the repository's own task;
 * it adds no check, retry or conversion. Control thus passes from the interface through one
 * virtual call into the repository, and the result or the failure comes back on that task. The
 * adapter needs a repository to work, so over() turns a null one into a null interface pointer,
 * which the receiver has to test before the first call.
 */
#pragma once

#include "chatting/social_chat/social_chat_repository.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::chatting {

// What the social conversation screens ask of the server, and nothing more: one conversation,
// its pages and Zalo quota, the sends, and the actions on a conversation (assign, revoke, lock,
// close, notes, phones). Failures reach the caller unchanged.
class SocialChatCalls
{
public:
    using Progress = SocialChatRepository::Progress;

    // Virtual, so that an owner who holds only this base type can destroy the implementation
    // behind it.
    virtual ~SocialChatCalls() = default;

    // Arguments here and below are taken by value because an implementation may be a coroutine:
    // its frame keeps its own copy of a value parameter, while a reference could dangle after the
    // first suspension.
    virtual QCoro::Task<ConversationInfo> getConversationInfo(qint64 conversationId) = 0;
    virtual QCoro::Task<MetaListResponse<ConversationDetail>>
    getConversationDetail(qint64 conversationId, qint64 page) = 0;
    virtual QCoro::Task<ZaloQuoteModel> getZaloQuote(qint64 conversationId) = 0;
    // A replyId without a value is distinct from every number, 0 included, so a caller with no id
    // to give passes std::nullopt rather than 0.
    virtual QCoro::Task<ConversationDetail>
    sendSocialMessage(qint64 conversationId, QString message, std::optional<qint64> replyId) = 0;
    virtual QCoro::Task<ConversationDetail>
    sendSocialImageMessage(qint64 conversationId, QString imagePath, Progress onProgress) = 0;
    virtual QCoro::Task<ConversationDetail>
    sendSocialFileMessage(qint64 conversationId, QString filePath, Progress onProgress) = 0;
    // The assignee comes first and the conversation second. Both are qint64, so swapped arguments
    // would still compile.
    virtual QCoro::Task<AssignChatModel> assignChat(qint64 assigneeId, qint64 conversationId) = 0;
    virtual QCoro::Task<RevokeChat> revokeChat(qint64 conversationId) = 0;
    virtual QCoro::Task<UnassignCustomers> unassignCustomersChat(qint64 conversationId) = 0;
    virtual QCoro::Task<AssignChatModel> deletePhone(qint64 conversationId, QString phone) = 0;
    virtual QCoro::Task<AddChatNoteModel> addChatNote(qint64 conversationId, QString note) = 0;
    virtual QCoro::Task<LockUnlockChat> lockChat(qint64 conversationId) = 0;
    virtual QCoro::Task<LockUnlockChat> unlockChat(qint64 conversationId) = 0;
    // The three ways of closing share their signature and result type with lockChat and
    // unlockChat; only the method called tells them apart, the returned type does not.
    virtual QCoro::Task<LockUnlockChat> closeCase(qint64 conversationId) = 0;
    virtual QCoro::Task<LockUnlockChat> closeCaseInSilent(qint64 conversationId) = 0;
    virtual QCoro::Task<LockUnlockChat> closeCaseNoProcessing(qint64 conversationId) = 0;
};

// The screens' calls over the feature's repository, as the shell hands them in.
class RepositorySocialChatCalls final : public SocialChatCalls
{
public:
    // Takes a share of the repository without testing it, and every call below dereferences it, so
    // it must not be null; over() makes that test first.
    explicit RepositorySocialChatCalls(std::shared_ptr<SocialChatRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    // A plain function, not a coroutine, like the other overrides: the repository's task is
    // returned without being awaited, so there is no second coroutine frame, and that task does
    // not come to depend on this adapter's own members.
    QCoro::Task<ConversationInfo> getConversationInfo(qint64 conversationId) override
    {
        return m_repository->getConversationInfo(conversationId);
    }
    QCoro::Task<MetaListResponse<ConversationDetail>> getConversationDetail(qint64 conversationId,
                                                                            qint64 page) override
    {
        return m_repository->getConversationDetail(conversationId, page);
    }
    QCoro::Task<ZaloQuoteModel> getZaloQuote(qint64 conversationId) override
    {
        return m_repository->getZaloQuote(conversationId);
    }
    QCoro::Task<ConversationDetail> sendSocialMessage(qint64 conversationId, QString message,
                                                      std::optional<qint64> replyId) override
    {
        return m_repository->sendSocialMessage(conversationId, std::move(message), replyId);
    }
    // Path and callback are moved on, since the by-value parameters are this call's own copies and
    // are not used again here.
    QCoro::Task<ConversationDetail> sendSocialImageMessage(qint64 conversationId, QString imagePath,
                                                           Progress onProgress) override
    {
        return m_repository->sendSocialImageMessage(conversationId, std::move(imagePath),
                                                    std::move(onProgress));
    }
    QCoro::Task<ConversationDetail> sendSocialFileMessage(qint64 conversationId, QString filePath,
                                                          Progress onProgress) override
    {
        return m_repository->sendSocialFileMessage(conversationId, std::move(filePath),
                                                   std::move(onProgress));
    }
    QCoro::Task<AssignChatModel> assignChat(qint64 assigneeId, qint64 conversationId) override
    {
        return m_repository->assignChat(assigneeId, conversationId);
    }
    QCoro::Task<RevokeChat> revokeChat(qint64 conversationId) override
    {
        return m_repository->revokeChat(conversationId);
    }
    QCoro::Task<UnassignCustomers> unassignCustomersChat(qint64 conversationId) override
    {
        return m_repository->unassignCustomersChat(conversationId);
    }
    QCoro::Task<AssignChatModel> deletePhone(qint64 conversationId, QString phone) override
    {
        return m_repository->deletePhone(conversationId, std::move(phone));
    }
    QCoro::Task<AddChatNoteModel> addChatNote(qint64 conversationId, QString note) override
    {
        return m_repository->addChatNote(conversationId, std::move(note));
    }
    QCoro::Task<LockUnlockChat> lockChat(qint64 conversationId) override
    {
        return m_repository->lockChat(conversationId);
    }
    QCoro::Task<LockUnlockChat> unlockChat(qint64 conversationId) override
    {
        return m_repository->unlockChat(conversationId);
    }
    QCoro::Task<LockUnlockChat> closeCase(qint64 conversationId) override
    {
        return m_repository->closeCase(conversationId);
    }
    QCoro::Task<LockUnlockChat> closeCaseInSilent(qint64 conversationId) override
    {
        return m_repository->closeCaseInSilent(conversationId);
    }
    QCoro::Task<LockUnlockChat> closeCaseNoProcessing(qint64 conversationId) override
    {
        return m_repository->closeCaseNoProcessing(conversationId);
    }

    // None without a repository.
    static std::shared_ptr<SocialChatCalls> over(std::shared_ptr<SocialChatRepository> repository)
    {
        // Without this test a null repository would yield a non-null adapter that fails only at
        // its first call, where a caller's null check could no longer catch it.
        if (!repository)
            return nullptr;
        return std::make_shared<RepositorySocialChatCalls>(std::move(repository));
    }

private:
    // Shared ownership keeps the repository alive for as long as the adapter exists, whoever else
    // lets go of it.
    std::shared_ptr<SocialChatRepository> m_repository;
};

} // namespace zara::chatting
