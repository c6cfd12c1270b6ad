#pragma once

#include "menu/account/change_password_repository.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::menu {

// What the menu's account pages ask of the server, and nothing more: the live check of a new
// password and e-mail address, the password change and the profile update. Failures reach the
// caller unchanged.
class AccountCalls
{
public:
    virtual ~AccountCalls() = default;

    virtual QCoro::Task<ValidationInformation>
    validationInformation(QString password, QString confirmPassword, QString email) = 0;
    virtual QCoro::Task<ChangePassword> changePassword(QString fullName, QString password,
                                                       QString confirmPassword, QString email,
                                                       QString oldPassword) = 0;
    virtual QCoro::Task<ChangeInformation> changeInformation(ChangeInformationRequest request) = 0;
};

// The pages' calls over the feature's repository, as the shell hands them in.
class RepositoryAccountCalls final : public AccountCalls
{
public:
    explicit RepositoryAccountCalls(std::shared_ptr<ChangePasswordRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<ValidationInformation>
    validationInformation(QString password, QString confirmPassword, QString email) override
    {
        return m_repository->validationInformation(std::move(password), std::move(confirmPassword),
                                                   std::move(email));
    }
    QCoro::Task<ChangePassword> changePassword(QString fullName, QString password,
                                               QString confirmPassword, QString email,
                                               QString oldPassword) override
    {
        return m_repository->changePassword(std::move(fullName), std::move(password),
                                            std::move(confirmPassword), std::move(email),
                                            std::move(oldPassword));
    }
    QCoro::Task<ChangeInformation> changeInformation(ChangeInformationRequest request) override
    {
        return m_repository->changeInformation(std::move(request));
    }

    // None without a repository.
    static std::shared_ptr<AccountCalls> over(std::shared_ptr<ChangePasswordRepository> repository)
    {
        if (!repository)
            return nullptr;
        return std::make_shared<RepositoryAccountCalls>(std::move(repository));
    }

private:
    std::shared_ptr<ChangePasswordRepository> m_repository;
};

} // namespace zara::menu
