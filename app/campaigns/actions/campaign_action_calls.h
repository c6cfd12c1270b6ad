/*
 * Gives the campaign screens a narrow interface to the campaign actions and one implementation
 * that forwards to the feature's repository. A screen holds only the interface, so another
 * implementation can take its place. over() builds the forwarding object from a repository, and
 * each call then returns the repository's own task, which the caller awaits.
 */
#pragma once

#include "campaigns/actions/user_store_repository.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::campaigns {

// What the campaign screens send of the outbound campaign actions, and nothing more: the dial's
// get-number, the reopening and exception decisions, the change of person in charge and the
// transfer of phone stocks. Failures reach the caller unchanged.
class CampaignActionCalls
{
public:
    // Virtual, so an implementation can be destroyed through a pointer to the interface.
    virtual ~CampaignActionCalls() = default;

    // The one call with its own answer type: GetNumber adds an id_parent to the success flag and
    // message that the other answers consist of.
    virtual QCoro::Task<GetNumber> getNumber(qint64 idCampaignPhonestock) = 0;
    // Lists and texts are taken by value here and below, so an implementation has its own copy to
    // move on and the caller's stays untouched unless moved in.
    virtual QCoro::Task<TranfersAgent> submitSupervisorButton(qint64 idCampaign,
                                                              QList<qint64> idsStore) = 0;
    virtual QCoro::Task<TranfersAgent> submitStoreManagerButton(qint64 idCampaign,
                                                                QList<qint64> idsStore) = 0;
    virtual QCoro::Task<TranfersAgent> submitManagerButton(qint64 idCampaign) = 0;
    virtual QCoro::Task<TranfersAgent> changePersonInChargeRequest(qint64 idCampaign) = 0;
    virtual QCoro::Task<TranfersAgent> aceptSubmitConfirm(QList<qint64> idsException) = 0;
    // Only the refusal carries a note; the acceptance above takes the ids alone.
    virtual QCoro::Task<TranfersAgent> noSubmitConfirm(QList<qint64> idsException,
                                                       QString noteReject) = 0;
    virtual QCoro::Task<TranfersAgent> submitTranfersAgent(qint64 idCampaign,
                                                           QList<qint64> idsCampaignPhonestock,
                                                           QString noteTransfer, qint64 userId) = 0;
};

// The screens' calls over the feature's repository, as the shell hands them in.
class RepositoryCampaignActionCalls final : public CampaignActionCalls
{
public:
    // The repository must not be null, as the methods below use it unchecked. Where it may be
    // missing, over() is the way to build this object.
    explicit RepositoryCampaignActionCalls(std::shared_ptr<UserStoreRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<GetNumber> getNumber(qint64 idCampaignPhonestock) override
    {
        // Not a coroutine: the repository's task is handed back without being awaited here, so a
        // failure inside it surfaces where the caller awaits. The other methods do the same.
        return m_repository->getNumber(idCampaignPhonestock);
    }
    QCoro::Task<TranfersAgent> submitSupervisorButton(qint64 idCampaign,
                                                      QList<qint64> idsStore) override
    {
        return m_repository->submitSupervisorButton(idCampaign, std::move(idsStore));
    }
    QCoro::Task<TranfersAgent> submitStoreManagerButton(qint64 idCampaign,
                                                        QList<qint64> idsStore) override
    {
        return m_repository->submitStoreManagerButton(idCampaign, std::move(idsStore));
    }
    QCoro::Task<TranfersAgent> submitManagerButton(qint64 idCampaign) override
    {
        return m_repository->submitManagerButton(idCampaign);
    }
    QCoro::Task<TranfersAgent> changePersonInChargeRequest(qint64 idCampaign) override
    {
        return m_repository->changePersonInChargeRequest(idCampaign);
    }
    QCoro::Task<TranfersAgent> aceptSubmitConfirm(QList<qint64> idsException) override
    {
        return m_repository->aceptSubmitConfirm(std::move(idsException));
    }
    QCoro::Task<TranfersAgent> noSubmitConfirm(QList<qint64> idsException,
                                               QString noteReject) override
    {
        return m_repository->noSubmitConfirm(std::move(idsException), std::move(noteReject));
    }
    QCoro::Task<TranfersAgent> submitTranfersAgent(qint64 idCampaign,
                                                   QList<qint64> idsCampaignPhonestock,
                                                   QString noteTransfer, qint64 userId) override
    {
        // The list and the note are moved, since this method has no further use for its copies.
        return m_repository->submitTranfersAgent(idCampaign, std::move(idsCampaignPhonestock),
                                                 std::move(noteTransfer), userId);
    }

    // None without a repository.
    static std::shared_ptr<CampaignActionCalls>
    over(std::shared_ptr<UserStoreRepository> repository)
    {
        // Tested here because the constructor does not, so a caller has to check the result before
        // using it.
        if (!repository)
            return nullptr;
        return std::make_shared<RepositoryCampaignActionCalls>(std::move(repository));
    }

private:
    // Shared ownership keeps the repository alive as long as this object; the returned tasks are
    // given no share of their own here.
    std::shared_ptr<UserStoreRepository> m_repository;
};

} // namespace zara::campaigns
