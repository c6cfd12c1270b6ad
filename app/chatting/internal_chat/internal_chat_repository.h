/*
 * Separates the users of the staff chat from the way requests are built and sent. Each operation
 * is a coroutine: its result, or the exception that stopped it, reaches the caller at co_await.
 * Some operations unwrap the answer and give the bare record, while others hand back the whole
 * envelope or action result for the caller to inspect. Arguments are taken by value because a
 * coroutine may outlive the caller's own variables while it is suspended.
 */
#pragma once

#include "chatting/models/chat_action_results.h"
#include "chatting/models/forward_chat_model.h"
#include "chatting/models/pin_chat_model.h"
#include "chatting/models/pin_list_model.h"
#include "chatting/models/un_pin_model.h"
#include "data/chat/chat_detail.h"
#include "data/envelopes/base_list_response.h"
#include "data/envelopes/base_response.h"
#include "data/envelopes/meta_list_response.h"
#include "data/models/chat_info.h"
#include "data/models/chat_user_suggested.h"
#include "data/models/send_react_model.h"
#include "data/models/user_info.h"
#include "platform/http/query_params.h"

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::chatting {

// The internal staff chat as the chat state machines and screens use it: plain arguments in,
// records out. Operations that return an envelope's data fail when the answer holds none; no
// operation looks at an answer's success flag (callers do).
class InternalChatRepository
{
public:
    // Upload progress in percent (sent bytes / total bytes * 100).
    using Progress = std::function<void(double percent)>;

    virtual ~InternalChatRepository() = default;

    // A default argument is chosen by the static type of the caller's pointer, so an override has
    // to repeat the same default for queries to behave alike through both types.
    virtual QCoro::Task<MetaListResponse<ChatInfo>> getInternalChat(int page,
                                                                    QueryParams queries = {}) = 0;
    virtual QCoro::Task<QList<ChatUserSuggested>> getSuggestedUsers() = 0;
    virtual QCoro::Task<ChatInfo> createNewChat(QList<int> memberIds,
                                                std::optional<QString> imagePath, QString name) = 0;
    virtual QCoro::Task<ChatInfo> directChat(int userId) = 0;
    virtual QCoro::Task<ChatInfo> getInternalChatInfo(int chatId) = 0;
    virtual QCoro::Task<MetaListResponse<ChatDetail>> getInternalChatDetail(int chatId,
                                                                            int page) = 0;
    // An empty replyToId means the message answers no other message.
    virtual QCoro::Task<ChatDetail> sendInternalMessage(int chatId, QString message,
                                                        std::optional<int> replyToId) = 0;
    // An empty onProgress is accepted and simply reports nothing.
    virtual QCoro::Task<ChatDetail> sendInternalImageMessage(QString imagePath, int chatId,
                                                             Progress onProgress) = 0;
    virtual QCoro::Task<ChatDetail> sendInternalFileMessage(QString filePath, int chatId,
                                                            Progress onProgress) = 0;
    virtual QCoro::Task<SendReactModel> sendEmote(int messageId, QString react) = 0;
    virtual QCoro::Task<ChatInfo> updateChat(QList<int> memberIds, std::optional<QString> imagePath,
                                             int chatId, QString name) = 0;
    virtual QCoro::Task<BaseListResponse<nlohmann::json>> readMessage(int chatId) = 0;
    virtual QCoro::Task<LockUnlockChat> detailChatDelete(int messageId) = 0;
    // All three arguments are plain ints, so swapped ids still compile: first the message, then
    // the chat it is in, then the chat it goes to.
    virtual QCoro::Task<ForwardChatModel> forwardChat(int messageId, int currentChatId,
                                                      int targetChatId) = 0;
    virtual QCoro::Task<UserInfo> getUser(int userId) = 0;
    virtual QCoro::Task<BaseResponse<nlohmann::json>> reloadSession(int chatId) = 0;
    virtual QCoro::Task<PinListModel> pinList(int chatId) = 0;
    // The message comes before the chat here and in removePin, the reverse of sendInternalMessage.
    virtual QCoro::Task<PinChatModel> addPinChat(int messageId, int chatId) = 0;
    virtual QCoro::Task<UnPinModel> removePin(int messageId, int chatId) = 0;
};

} // namespace zara::chatting
