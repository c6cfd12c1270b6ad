#pragma once

#include "programmes/handover/create_information_gift_repository.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::programmes {

// What the handover screen asks of the server, and nothing more: a signed handover recorded.
// Failures reach the caller unchanged.
class HandoverCalls
{
public:
    virtual ~HandoverCalls() = default;

    virtual QCoro::Task<CreateInformationGiftModel>
    createInformation(handover::CreateInformationGift gift) = 0;
};

// The screen's calls over the feature's repository, as the shell hands them in.
class RepositoryHandoverCalls final : public HandoverCalls
{
public:
    explicit RepositoryHandoverCalls(std::shared_ptr<CreateInformationGiftRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<CreateInformationGiftModel>
    createInformation(handover::CreateInformationGift gift) override
    {
        return m_repository->createInformation(std::move(gift));
    }

    // None without a repository.
    static std::shared_ptr<HandoverCalls>
    over(std::shared_ptr<CreateInformationGiftRepository> repository)
    {
        if (!repository)
            return nullptr;
        return std::make_shared<RepositoryHandoverCalls>(std::move(repository));
    }

private:
    std::shared_ptr<CreateInformationGiftRepository> m_repository;
};

} // namespace zara::programmes
