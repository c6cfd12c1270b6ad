#pragma once

#include "campaigns/actions/action_records.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace zara::campaigns {

// The outbound campaign actions with typed arguments. Failures (transport, an error status, an
// unreadable answer) are thrown unchanged; an answer with success false is returned as it is.
class UserStoreRepository
{
public:
    virtual ~UserStoreRepository() = default;

    virtual QCoro::Task<UserStore> getUserStore(qint64 idStore) = 0;
    virtual QCoro::Task<GetNumber> getNumber(qint64 idCampaignPhonestock) = 0;
    virtual QCoro::Task<TranfersAgent> submitSupervisorButton(qint64 idCampaign,
                                                              QList<qint64> idsStore) = 0;
    virtual QCoro::Task<TranfersAgent> submitStoreManagerButton(qint64 idCampaign,
                                                                QList<qint64> idsStore) = 0;
    virtual QCoro::Task<TranfersAgent> submitManagerButton(qint64 idCampaign) = 0;
    virtual QCoro::Task<TranfersAgent> changePersonInChargeRequest(qint64 idCampaign) = 0;
    virtual QCoro::Task<TranfersAgent> aceptSubmitConfirm(QList<qint64> idsException) = 0;
    virtual QCoro::Task<TranfersAgent> noSubmitConfirm(QList<qint64> idsException,
                                                       QString noteReject) = 0;
    virtual QCoro::Task<TranfersAgent> submitTranfersAgent(qint64 idCampaign,
                                                           QList<qint64> idsCampaignPhonestock,
                                                           QString noteTransfer, qint64 userId) = 0;
};

} // namespace zara::campaigns
