#pragma once

#include "campaigns/call_actions/call_action_records.h"

#include <qcoro/qcorotask.h>

namespace zara::campaigns {

// The results offered for a phone stock, and the filing of one result (with or without the
// parent call id of the dial). Failures are thrown unchanged; an image path that names no
// readable file fails before anything is sent.
class CallActionRepository
{
public:
    virtual ~CallActionRepository() = default;

    virtual QCoro::Task<CallAction> getCallAction(qint64 idCampaignPhonestock) = 0;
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

} // namespace zara::campaigns
