#pragma once

#include "chatting/internal_chat/internal_chat_repository.h"
#include "data/models/user_info.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::chatting {

// What the staff profile reads, and nothing more: one colleague's profile. Failures reach the
// caller unchanged.
class StaffProfileReading
{
public:
    virtual ~StaffProfileReading() = default;

    virtual QCoro::Task<UserInfo> user(int userId) = 0;
};

// The profile's reading over the internal chat's repository, as the shell hands it in.
class RepositoryStaffProfileReading final : public StaffProfileReading
{
public:
    explicit RepositoryStaffProfileReading(std::shared_ptr<InternalChatRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<UserInfo> user(int userId) override { return m_repository->getUser(userId); }

    // None without a repository.
    static std::shared_ptr<StaffProfileReading>
    over(std::shared_ptr<InternalChatRepository> repository)
    {
        if (!repository)
            return nullptr;
        return std::make_shared<RepositoryStaffProfileReading>(std::move(repository));
    }

private:
    std::shared_ptr<InternalChatRepository> m_repository;
};

} // namespace zara::chatting
