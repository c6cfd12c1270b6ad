/*
 * Turns each campaign action into one HTTP call and the JSON answer into a record. The agent
 * lookup and the number request spell out their paths, while the approvals, exception requests and
 * transfer go through action, which they share. Nothing is caught here, so a failed call or
 * conversion throws to whoever awaits the task.
 */
#include "campaigns/actions/user_store_client.h"

namespace zara::campaigns {

UserStoreClient::UserStoreClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<UserStore> UserStoreClient::getUserStore(QueryParams queries)
{
    auto request = get(QStringLiteral("/v2/ob-campaign/get-user-by-store"), std::move(queries));
    const nlohmann::json answer = co_await request;
    auto store = zara::fromJson<UserStore>(answer);
    co_return store;
}

// Stays apart from action because its answer is read as a GetNumber, not a TranfersAgent.
QCoro::Task<GetNumber> UserStoreClient::getNumber(nlohmann::ordered_json body)
{
    auto request = post(QStringLiteral("/v2/ob-campaign/get-number"), std::move(body));
    const nlohmann::json answer = co_await request;
    auto number = zara::fromJson<GetNumber>(answer);
    co_return number;
}

// path is the last segment alone, without a leading slash, because the prefix already ends in one:
// "transfer-agent" is posted to "/v2/ob-campaign/transfer-agent".
QCoro::Task<TranfersAgent> UserStoreClient::action(QString path, nlohmann::ordered_json body)
{
    auto request = post(QStringLiteral("/v2/ob-campaign/") + path, std::move(body));
    const nlohmann::json answer = co_await request;
    auto reply = zara::fromJson<TranfersAgent>(answer);
    co_return reply;
}

// The supervisor approves on the agents' path and the store manager on the supervisors': the
// server names each path after the level that the approval opens.
QCoro::Task<TranfersAgent> UserStoreClient::submitSupervisorButton(nlohmann::ordered_json body)
{
    return action(QStringLiteral("set-agent-approval"), std::move(body));
}

QCoro::Task<TranfersAgent> UserStoreClient::submitStoreManagerButton(nlohmann::ordered_json body)
{
    return action(QStringLiteral("set-supervisor-approval"), std::move(body));
}

QCoro::Task<TranfersAgent> UserStoreClient::submitManagerButton(nlohmann::ordered_json body)
{
    return action(QStringLiteral("set-manager-approval"), std::move(body));
}

// Goes by the path rather than the method name: this sends a request to create an exception, and
// the two methods after it approve or reject such requests.
QCoro::Task<TranfersAgent> UserStoreClient::changePersonInChargeRequest(nlohmann::ordered_json body)
{
    return action(QStringLiteral("send-request-create-exception"), std::move(body));
}

QCoro::Task<TranfersAgent> UserStoreClient::aceptSubmitConfirm(nlohmann::ordered_json body)
{
    return action(QStringLiteral("approve-request-create-exception"), std::move(body));
}

QCoro::Task<TranfersAgent> UserStoreClient::noSubmitConfirm(nlohmann::ordered_json body)
{
    return action(QStringLiteral("reject-request-create-exception"), std::move(body));
}

QCoro::Task<TranfersAgent> UserStoreClient::submitTranfersAgent(nlohmann::ordered_json body)
{
    return action(QStringLiteral("transfer-agent"), std::move(body));
}

} // namespace zara::campaigns
