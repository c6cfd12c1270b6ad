#pragma once

#include "campaigns/zns/send_zns_repository.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::campaigns {

// What the screens that offer a ZNS send ask of the server, and nothing more: the connection
// message sent to one customer. Failures reach the caller unchanged.
class ZnsSendCalls
{
public:
    virtual ~ZnsSendCalls() = default;

    virtual QCoro::Task<SendZnsModel> sendZns(qint64 idCustomer) = 0;
};

// The screens' calls over the feature's repository, as the shell hands them in.
class RepositoryZnsSendCalls final : public ZnsSendCalls
{
public:
    explicit RepositoryZnsSendCalls(std::shared_ptr<SendZnsRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<SendZnsModel> sendZns(qint64 idCustomer) override
    {
        return m_repository->sendZns(idCustomer);
    }

    // None without a repository.
    static std::shared_ptr<ZnsSendCalls> over(std::shared_ptr<SendZnsRepository> repository)
    {
        if (!repository)
            return nullptr;
        return std::make_shared<RepositoryZnsSendCalls>(std::move(repository));
    }

private:
    std::shared_ptr<SendZnsRepository> m_repository;
};

} // namespace zara::campaigns
