#pragma once

#include "campaigns/call_actions/call_action_repository.h"
#include "data/common/json_calls.h"

namespace zara::campaigns {

// REST client of GET "/v2/ob-campaign/get-call-action" and POST
// "/v2/ob-campaign/submit-call-action" (a multipart form).
class CallActionClient final : private JsonCalls
{
public:
    CallActionClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<CallAction> getCallAction(QueryParams queries);
    QCoro::Task<SubmitCall> submitCallAction(MultipartForm form);
};

class CallActionRepositoryImp final : public CallActionRepository
{
public:
    CallActionRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<CallAction> getCallAction(qint64 idCampaignPhonestock) override;
    QCoro::Task<SubmitCall> submitCallAction(QString note, QString imagePath, qint64 idAnswerSurvey,
                                             qint64 idCampaignPhonestock, qint64 idStatus) override;
    QCoro::Task<SubmitCall> submitCallAction1(QString note, QString imagePath,
                                              qint64 idAnswerSurvey, qint64 idCampaignPhonestock,
                                              qint64 idStatus, qint64 idParent) override;

    // The form of a result: id_parent (when given), id_campaign_phonestock, id_status,
    // call_note, id_answer_survey as text parts in this order, then the picture as the file part
    // "image" under its base name, or "image" as an empty text part when there is none.
    static MultipartForm resultForm(const QString &note, const QString &imagePath,
                                    qint64 idAnswerSurvey, qint64 idCampaignPhonestock,
                                    qint64 idStatus, std::optional<qint64> idParent);

private:
    CallActionClient m_client;
};

} // namespace zara::campaigns
