#pragma once

#include "chatting/internal_chat/internal_chat_client.h"
#include "chatting/internal_chat/internal_chat_repository.h"

namespace zara::chatting {

// The internal chat repository over InternalChatClient. The server address is read once, when
// the repository is made; file parts carry the file's base name only, never its folders.
class InternalChatRepositoryImp final : public InternalChatRepository
{
public:
    InternalChatRepositoryImp(std::shared_ptr<HttpClient> http,
                              const ApiBaseUrl::ServerAddressSource &serverAddress);

    // The text after the last "/" or "\" of a path.
    static QString baseName(const QString &path);
    // The content type of a chat image from a fixed list of picture extensions (case ignored);
    // application/octet-stream for anything else.
    static QByteArray imageContentType(const QString &path);
    // The content type of a sent file from the fixed lists of picture, video and document
    // extensions (case ignored); application/octet-stream for anything else.
    static QByteArray fileContentType(const QString &path);

    QCoro::Task<MetaListResponse<ChatInfo>> getInternalChat(int page,
                                                            QueryParams queries = {}) override;
    QCoro::Task<QList<ChatUserSuggested>> getSuggestedUsers() override;
    QCoro::Task<ChatInfo> createNewChat(QList<int> memberIds, std::optional<QString> imagePath,
                                        QString name) override;
    QCoro::Task<ChatInfo> directChat(int userId) override;
    QCoro::Task<ChatInfo> getInternalChatInfo(int chatId) override;
    QCoro::Task<MetaListResponse<ChatDetail>> getInternalChatDetail(int chatId, int page) override;
    QCoro::Task<ChatDetail> sendInternalMessage(int chatId, QString message,
                                                std::optional<int> replyToId) override;
    QCoro::Task<ChatDetail> sendInternalImageMessage(QString imagePath, int chatId,
                                                     Progress onProgress) override;
    QCoro::Task<ChatDetail> sendInternalFileMessage(QString filePath, int chatId,
                                                    Progress onProgress) override;
    QCoro::Task<SendReactModel> sendEmote(int messageId, QString react) override;
    QCoro::Task<ChatInfo> updateChat(QList<int> memberIds, std::optional<QString> imagePath,
                                     int chatId, QString name) override;
    QCoro::Task<BaseListResponse<nlohmann::json>> readMessage(int chatId) override;
    QCoro::Task<LockUnlockChat> detailChatDelete(int messageId) override;
    QCoro::Task<ForwardChatModel> forwardChat(int messageId, int currentChatId,
                                              int targetChatId) override;
    QCoro::Task<UserInfo> getUser(int userId) override;
    QCoro::Task<BaseResponse<nlohmann::json>> reloadSession(int chatId) override;
    QCoro::Task<PinListModel> pinList(int chatId) override;
    QCoro::Task<PinChatModel> addPinChat(int messageId, int chatId) override;
    QCoro::Task<UnPinModel> removePin(int messageId, int chatId) override;

private:
    InternalChatClient m_api;
};

} // namespace zara::chatting
