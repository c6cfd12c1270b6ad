#pragma once

#include "campaigns/list/campaign_repository.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::campaigns {

// What a campaign card asks of the server, and nothing more: the campaign's counts. Failures
// reach the caller unchanged.
class CampaignCountCalls
{
public:
    virtual ~CampaignCountCalls() = default;

    virtual QCoro::Task<Count> getLogCount(qint64 id) = 0;
};

// The cards' calls over the feature's repository, as the shell hands them in.
class RepositoryCampaignCountCalls final : public CampaignCountCalls
{
public:
    explicit RepositoryCampaignCountCalls(std::shared_ptr<CampaignRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Count> getLogCount(qint64 id) override { return m_repository->getLogCount(id); }

    // None without a repository.
    static std::shared_ptr<CampaignCountCalls> over(std::shared_ptr<CampaignRepository> repository)
    {
        if (!repository)
            return nullptr;
        return std::make_shared<RepositoryCampaignCountCalls>(std::move(repository));
    }

private:
    std::shared_ptr<CampaignRepository> m_repository;
};

} // namespace zara::campaigns
