/*
 * Narrows the chat repository to the calls a conversation screen makes, so that a screen depends
 * on an abstract class and can be given another implementation. The adapter below it forwards each
 * call to the repository and hands back the repository's own task, adding no state, caching or
 * error handling. It is meant to be made through over, which turns a missing repository into a
 * missing interface.
 */
#pragma once

#include "chatting/internal_chat/internal_chat_repository.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::chatting {

// What the internal chat screens ask of the server, and nothing more: one conversation and its
// pages, the sends, reactions, read marks and the changes to a conversation or one of its
// messages. Failures reach the caller unchanged.
class InternalChatCalls
{
public:
    using Progress = InternalChatRepository::Progress;

    // Virtual, so that an implementation can be destroyed through a pointer to this interface.
    virtual ~InternalChatCalls() = default;

    virtual QCoro::Task<ChatInfo> getInternalChatInfo(int chatId) = 0;
    virtual QCoro::Task<MetaListResponse<ChatDetail>> getInternalChatDetail(int chatId,
                                                                            int page) = 0;
    // An empty replyToId means that the message answers no other one; there is no special number
    // for it.
    virtual QCoro::Task<ChatDetail> sendInternalMessage(int chatId, QString message,
                                                        std::optional<int> replyToId) = 0;
    // The path comes first and the chat second, the reverse of the text message above.
    virtual QCoro::Task<ChatDetail> sendInternalImageMessage(QString imagePath, int chatId,
                                                             Progress onProgress) = 0;
    virtual QCoro::Task<ChatDetail> sendInternalFileMessage(QString filePath, int chatId,
                                                            Progress onProgress) = 0;
    virtual QCoro::Task<SendReactModel> sendEmote(int messageId, QString react) = 0;
    // An empty imagePath means that no picture is given, which is distinct from an empty path.
    virtual QCoro::Task<ChatInfo> updateChat(QList<int> memberIds, std::optional<QString> imagePath,
                                             int chatId, QString name) = 0;
    virtual QCoro::Task<BaseListResponse<nlohmann::json>> readMessage(int chatId) = 0;
    virtual QCoro::Task<LockUnlockChat> detailChatDelete(int messageId) = 0;
    // Three ints in a row: the compiler does not notice when they are swapped, so keep to message,
    // source chat, target chat.
    virtual QCoro::Task<ForwardChatModel> forwardChat(int messageId, int currentChatId,
                                                      int targetChatId) = 0;
    virtual QCoro::Task<UnPinModel> removePin(int messageId, int chatId) = 0;
};

// The screens' calls over the feature's repository, as the shell hands them in.
class RepositoryInternalChatCalls final : public InternalChatCalls
{
public:
    // Takes the pointer unchecked, and each call dereferences it, so it must not be null; over
    // makes that test.
    explicit RepositoryInternalChatCalls(std::shared_ptr<InternalChatRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<ChatInfo> getInternalChatInfo(int chatId) override
    {
        // The task is returned and not awaited here, so no second coroutine is created and an
        // exception reaches the caller as the repository threw it. Nothing in this call extends
        // the life of the repository; m_repository does that as long as this object exists.
        return m_repository->getInternalChatInfo(chatId);
    }
    QCoro::Task<MetaListResponse<ChatDetail>> getInternalChatDetail(int chatId, int page) override
    {
        return m_repository->getInternalChatDetail(chatId, page);
    }
    QCoro::Task<ChatDetail> sendInternalMessage(int chatId, QString message,
                                                std::optional<int> replyToId) override
    {
        // The parameters taken by value belong to this call, so they can be moved on and spare
        // another copy.
        return m_repository->sendInternalMessage(chatId, std::move(message), replyToId);
    }
    QCoro::Task<ChatDetail> sendInternalImageMessage(QString imagePath, int chatId,
                                                     Progress onProgress) override
    {
        return m_repository->sendInternalImageMessage(std::move(imagePath), chatId,
                                                      std::move(onProgress));
    }
    QCoro::Task<ChatDetail> sendInternalFileMessage(QString filePath, int chatId,
                                                    Progress onProgress) override
    {
        return m_repository->sendInternalFileMessage(std::move(filePath), chatId,
                                                     std::move(onProgress));
    }
    QCoro::Task<SendReactModel> sendEmote(int messageId, QString react) override
    {
        return m_repository->sendEmote(messageId, std::move(react));
    }
    QCoro::Task<ChatInfo> updateChat(QList<int> memberIds, std::optional<QString> imagePath,
                                     int chatId, QString name) override
    {
        return m_repository->updateChat(std::move(memberIds), std::move(imagePath), chatId,
                                        std::move(name));
    }
    QCoro::Task<BaseListResponse<nlohmann::json>> readMessage(int chatId) override
    {
        return m_repository->readMessage(chatId);
    }
    QCoro::Task<LockUnlockChat> detailChatDelete(int messageId) override
    {
        return m_repository->detailChatDelete(messageId);
    }
    QCoro::Task<ForwardChatModel> forwardChat(int messageId, int currentChatId,
                                              int targetChatId) override
    {
        return m_repository->forwardChat(messageId, currentChatId, targetChatId);
    }
    QCoro::Task<UnPinModel> removePin(int messageId, int chatId) override
    {
        return m_repository->removePin(messageId, chatId);
    }

    // None without a repository.
    static std::shared_ptr<InternalChatCalls>
    over(std::shared_ptr<InternalChatRepository> repository)
    {
        // Callers thus have one pointer to test. An adapter around null would look usable and
        // crash at its first call.
        if (!repository)
            return nullptr;
        return std::make_shared<RepositoryInternalChatCalls>(std::move(repository));
    }

private:
    // Shared with the other holders of the repository, so the screens and the chat list can work
    // over the same one.
    std::shared_ptr<InternalChatRepository> m_repository;
};

} // namespace zara::chatting
