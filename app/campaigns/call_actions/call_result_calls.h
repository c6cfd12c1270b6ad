#pragma once

#include "campaigns/call_actions/call_action_repository.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::campaigns {

// What the call result form asks of the server, and nothing more: the filing of one result,
// with or without the parent call id of the dial. Failures reach the caller unchanged.
class CallResultCalls
{
public:
    virtual ~CallResultCalls() = default;

    // imagePath "" files no picture; idAnswerSurvey -1 is no answer.
    virtual QCoro::Task<SubmitCall> submitCallAction(QString note, QString imagePath,
                                                     qint64 idAnswerSurvey,
                                                     qint64 idCampaignPhonestock,
                                                     qint64 idStatus) = 0;
    virtual QCoro::Task<SubmitCall> submitCallAction1(QString note, QString imagePath,
                                                      qint64 idAnswerSurvey,
                                                      qint64 idCampaignPhonestock, qint64 idStatus,
                                                      qint64 idParent) = 0;
};

// The form's calls over the feature's repository, as the shell hands them in.
class RepositoryCallResultCalls final : public CallResultCalls
{
public:
    explicit RepositoryCallResultCalls(std::shared_ptr<CallActionRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<SubmitCall> submitCallAction(QString note, QString imagePath, qint64 idAnswerSurvey,
                                             qint64 idCampaignPhonestock, qint64 idStatus) override
    {
        return m_repository->submitCallAction(std::move(note), std::move(imagePath), idAnswerSurvey,
                                              idCampaignPhonestock, idStatus);
    }
    QCoro::Task<SubmitCall> submitCallAction1(QString note, QString imagePath,
                                              qint64 idAnswerSurvey, qint64 idCampaignPhonestock,
                                              qint64 idStatus, qint64 idParent) override
    {
        return m_repository->submitCallAction1(std::move(note), std::move(imagePath),
                                               idAnswerSurvey, idCampaignPhonestock, idStatus,
                                               idParent);
    }

    // None without a repository.
    static std::shared_ptr<CallResultCalls> over(std::shared_ptr<CallActionRepository> repository)
    {
        if (!repository)
            return nullptr;
        return std::make_shared<RepositoryCallResultCalls>(std::move(repository));
    }

private:
    std::shared_ptr<CallActionRepository> m_repository;
};

} // namespace zara::campaigns
