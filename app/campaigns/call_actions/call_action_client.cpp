/*
 * Turns requests for call actions and filed results into HTTP calls and their JSON answers into
 * records. The repository methods shape their arguments into a query or a multipart form and pass
 * it to the client, which awaits the answer, converts it, logs the record and returns it. Nothing
 * is caught on the way, so a failed request or conversion reaches whoever awaits the task.
 */
#include "campaigns/call_actions/call_action_client.h"

#include "campaigns/campaigns_log.h"

namespace zara::campaigns {

CallActionClient::CallActionClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<CallAction> CallActionClient::getCallAction(QueryParams queries)
{
    auto request = get(QStringLiteral("/v2/ob-campaign/get-call-action"), std::move(queries));
    const nlohmann::json answer = co_await request;
    // Conversion comes before the log line, so an answer that does not fit the record throws here
    // and is not logged.
    auto actions = zara::fromJson<CallAction>(answer);
    qCDebug(lcCampaigns).noquote() << "get-call-action:" << zara::toText(actions);
    co_return actions;
}

QCoro::Task<SubmitCall> CallActionClient::submitCallAction(MultipartForm form)
{
    auto request = postForm(QStringLiteral("/v2/ob-campaign/submit-call-action"), std::move(form),
                            SendProgress());
    const nlohmann::json answer = co_await request;
    // A refusal with success false is still a valid record and is returned like any other reply;
    // the caller has to look at the flag.
    auto reply = zara::fromJson<SubmitCall>(answer);
    qCDebug(lcCampaigns).noquote() << "submit-call-action:" << zara::toText(reply);
    co_return reply;
}

CallActionRepositoryImp::CallActionRepositoryImp(std::shared_ptr<HttpClient> http,
                                                 ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<CallAction> CallActionRepositoryImp::getCallAction(qint64 idCampaignPhonestock)
{
    // Not a coroutine: the client's task is handed straight to the caller, with the id as the
    // single query entry.
    return m_client.getCallAction(
        QueryParams{{QStringLiteral("id_campaign_phonestock"), idCampaignPhonestock}});
}

MultipartForm CallActionRepositoryImp::resultForm(const QString &note, const QString &imagePath,
                                                  qint64 idAnswerSurvey,
                                                  qint64 idCampaignPhonestock, qint64 idStatus,
                                                  std::optional<qint64> idParent)
{
    MultipartForm form;
    // The test is for presence, not for value: a parent id of 0 is still sent as "0", while
    // nullopt leaves the part out altogether.
    if (idParent)
        form.addField(QStringLiteral("id_parent"), QString::number(*idParent));
    form.addField(QStringLiteral("id_campaign_phonestock"), QString::number(idCampaignPhonestock));
    form.addField(QStringLiteral("id_status"), QString::number(idStatus));
    form.addField(QStringLiteral("call_note"), note);
    // Sent even when no answer was chosen, in which case the part reads "-1".
    form.addField(QStringLiteral("id_answer_survey"), QString::number(idAnswerSurvey));
    // The "image" part is present either way; only its kind changes, from an empty text part to a
    // file part.
    if (imagePath.isEmpty())
        form.addField(QStringLiteral("image"), QString());
    else
        form.addFile(QStringLiteral("image"), imagePath);
    return form;
}

QCoro::Task<SubmitCall> CallActionRepositoryImp::submitCallAction(QString note, QString imagePath,
                                                                  qint64 idAnswerSurvey,
                                                                  qint64 idCampaignPhonestock,
                                                                  qint64 idStatus)
{
    // The form is built (and the picture's size read) before the request starts; an unreadable
    // picture fails the task.
    MultipartForm form =
        resultForm(note, imagePath, idAnswerSurvey, idCampaignPhonestock, idStatus, std::nullopt);
    auto request = m_client.submitCallAction(std::move(form));
    SubmitCall reply = co_await request;
    co_return reply;
}

QCoro::Task<SubmitCall> CallActionRepositoryImp::submitCallAction1(QString note, QString imagePath,
                                                                   qint64 idAnswerSurvey,
                                                                   qint64 idCampaignPhonestock,
                                                                   qint64 idStatus, qint64 idParent)
{
    // Like submitCallAction, but the form starts with id_parent. As this is a coroutine, an
    // exception while building the form ends up in the returned task instead of being thrown at
    // the call.
    MultipartForm form =
        resultForm(note, imagePath, idAnswerSurvey, idCampaignPhonestock, idStatus, idParent);
    auto request = m_client.submitCallAction(std::move(form));
    SubmitCall reply = co_await request;
    co_return reply;
}

} // namespace zara::campaigns
