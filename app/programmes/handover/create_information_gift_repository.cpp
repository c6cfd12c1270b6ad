/*
 * Sends a signed handover to the server and turns the JSON reply into a
 * CreateInformationGiftModel. The repository builds the multipart form and hands it to its client,
 * which posts it and converts the answer. A refusal comes back as an ordinary return value, while
 * failures travel as exceptions.
 */
#include "programmes/handover/create_information_gift_repository.h"

#include "platform/guarded_zone.h"
#include "programmes/programmes_log.h"

namespace zara::programmes {

CreateInformationGiftClient::CreateInformationGiftClient(std::shared_ptr<HttpClient> http,
                                                         ApiBaseUrl baseUrl)
    : m_calls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<CreateInformationGiftModel>
CreateInformationGiftClient::createInformation(MultipartForm form)
{
    auto request =
        m_calls.postForm(QStringLiteral("/promotion-campaign/create-campaign-customer-product"),
                         std::move(form), {});
    const nlohmann::json answer = co_await request;
    auto model = zara::fromJson<CreateInformationGiftModel>(answer);
    co_return model;
}

CreateInformationGiftRepositoryImp::CreateInformationGiftRepositoryImp(
    std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

// The gift is taken by value, so the coroutine frame owns it for as long as the call is suspended.
QCoro::Task<CreateInformationGiftModel>
CreateInformationGiftRepositoryImp::createInformation(handover::CreateInformationGift gift)
{
    try {
        auto request = m_client.createInformation(gift.toFormData());
        CreateInformationGiftModel answer = co_await request;
        qCDebug(programmesLog).noquote()
            << "CreateGiftResponse:" << QString::fromStdString(zara::toJson(answer).dump());
        co_return answer;
    } catch (...) {
        qCDebug(programmesLog).noquote()
            << "Error in createInformation:" << GuardedZone::describe(std::current_exception());
        // The bare throw passes on the same exception with its type intact, so callers can still
        // catch specific failures.
        throw;
    }
}

} // namespace zara::programmes
