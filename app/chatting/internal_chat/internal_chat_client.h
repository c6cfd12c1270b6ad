#pragma once

#include "chatting/models/chat_action_results.h"
#include "chatting/models/forward_chat_model.h"
#include "chatting/models/pin_chat_model.h"
#include "chatting/models/pin_list_model.h"
#include "chatting/models/un_pin_model.h"
#include "data/chat/chat_detail.h"
#include "data/common/api_base_url.h"
#include "data/common/json_calls.h"
#include "data/envelopes/base_list_response.h"
#include "data/envelopes/base_response.h"
#include "data/envelopes/meta_list_response.h"
#include "data/models/chat_info.h"
#include "data/models/chat_user_suggested.h"
#include "data/models/send_react_model.h"
#include "data/models/user_info.h"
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

// REST client of the internal staff chat: one request per endpoint under "/internal-chat", each
// with its fixed method and path, taking a ready query, JSON body or multipart form and reading
// the answer into its record. An answer that is not a JSON object, or that the record's reader
// refuses, fails; transport failures are thrown as they came.
class InternalChatClient final : private JsonCalls
{
public:
    using JsonCalls::SendProgress;

    InternalChatClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<ChatInfo>> getInternalChat(QueryParams query);
    QCoro::Task<BaseListResponse<ChatUserSuggested>> getSuggestedUsers1();
    QCoro::Task<BaseResponse<ChatInfo>> createNewChat(MultipartForm form);
    QCoro::Task<BaseResponse<ChatInfo>> directChat(nlohmann::json body);
    QCoro::Task<ChatInfo> getInternalChatInfo(QueryParams query);
    QCoro::Task<MetaListResponse<ChatDetail>> getInternalChatDetail(QueryParams query);
    QCoro::Task<BaseResponse<ChatDetail>> sendInternalMessage(nlohmann::json body);
    QCoro::Task<BaseResponse<ChatDetail>> sendInternalImageMessage(MultipartForm form,
                                                                   SendProgress onProgress);
    QCoro::Task<BaseResponse<ChatDetail>> sendInternalFileMessage(MultipartForm form,
                                                                  SendProgress onProgress);
    QCoro::Task<SendReactModel> sendEmote(nlohmann::json body);
    QCoro::Task<BaseResponse<ChatInfo>> updateChat(MultipartForm form);
    QCoro::Task<BaseListResponse<nlohmann::json>> readMessage(QueryParams query);
    QCoro::Task<LockUnlockChat> detailChatDelete(nlohmann::json body);
    QCoro::Task<ForwardChatModel> forwardChat(nlohmann::json body);
    QCoro::Task<BaseResponse<UserInfo>> getUser(QueryParams query);
    QCoro::Task<BaseResponse<nlohmann::json>> reloadSession(QueryParams query);
    QCoro::Task<PinListModel> pinList(QueryParams query);
    QCoro::Task<PinChatModel> addPinChat(nlohmann::json body);
    QCoro::Task<UnPinModel> removePin(nlohmann::json body);
};

} // namespace zara::chatting
