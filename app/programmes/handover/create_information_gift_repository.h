#pragma once

#include "data/common/json_calls.h"
#include "programmes/handover/create_information_gift.h"
#include "programmes/handover/create_information_gift_model.h"

namespace zara::programmes {

// REST client of the handover: POST "/promotion-campaign/create-campaign-customer-product" with
// a multipart body. Failures reach the caller unchanged.
class CreateInformationGiftClient final
{
public:
    CreateInformationGiftClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<CreateInformationGiftModel> createInformation(MultipartForm form);

private:
    JsonCalls m_calls;
};

// Records a signed handover. A refusal is an answer with success false; transport and reading
// failures reach the caller unchanged.
class CreateInformationGiftRepository
{
public:
    virtual ~CreateInformationGiftRepository() = default;
    virtual QCoro::Task<CreateInformationGiftModel>
    createInformation(handover::CreateInformationGift gift) = 0;
};

class CreateInformationGiftRepositoryImp final : public CreateInformationGiftRepository
{
public:
    CreateInformationGiftRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<CreateInformationGiftModel>
    createInformation(handover::CreateInformationGift gift) override;

private:
    CreateInformationGiftClient m_client;
};

} // namespace zara::programmes
