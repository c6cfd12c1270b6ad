#pragma once

#include "campaigns/actions/action_records.h"
#include "data/common/json_calls.h"

namespace zara::campaigns {

// REST client of the outbound campaign actions under "/v2/ob-campaign/": the agents of a store
// by GET (parameters in the query), every other action by POST with its parameters as a JSON
// body, in the order given. Each answer is read whole, without an envelope.
class UserStoreClient final : private JsonCalls
{
public:
    UserStoreClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<UserStore> getUserStore(QueryParams queries);
    QCoro::Task<GetNumber> getNumber(nlohmann::ordered_json body);
    QCoro::Task<TranfersAgent> submitSupervisorButton(nlohmann::ordered_json body);
    QCoro::Task<TranfersAgent> submitStoreManagerButton(nlohmann::ordered_json body);
    QCoro::Task<TranfersAgent> submitManagerButton(nlohmann::ordered_json body);
    QCoro::Task<TranfersAgent> changePersonInChargeRequest(nlohmann::ordered_json body);
    QCoro::Task<TranfersAgent> aceptSubmitConfirm(nlohmann::ordered_json body);
    QCoro::Task<TranfersAgent> noSubmitConfirm(nlohmann::ordered_json body);
    QCoro::Task<TranfersAgent> submitTranfersAgent(nlohmann::ordered_json body);

private:
    QCoro::Task<TranfersAgent> action(QString path, nlohmann::ordered_json body);
};

} // namespace zara::campaigns
