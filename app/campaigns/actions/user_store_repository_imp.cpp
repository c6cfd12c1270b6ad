/*
 * Translates typed arguments into the query or JSON body that the client sends. Its methods are
 * not coroutines themselves: they build the parameters at once and hand back the client's task, so
 * exceptions from the call pass through unchanged. The keys written here are the names the server
 * receives, so renaming one changes the request.
 */
#include "campaigns/actions/user_store_repository_imp.h"

namespace zara::campaigns {

namespace {

// Keeps order and duplicates: ids 7, 3, 7 become [7,3,7].
nlohmann::ordered_json actionIds(const QList<qint64> &ids)
{
    // Starts as an array because a default value would be null, and an empty list has to be sent
    // as [].
    auto list = nlohmann::ordered_json::array();
    for (const qint64 id : ids)
        list.push_back(id);
    return list;
}

} // namespace

UserStoreRepositoryImp::UserStoreRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<UserStore> UserStoreRepositoryImp::getUserStore(qint64 idStore)
{
    return m_client.getUserStore(QueryParams{{QStringLiteral("id_store"), idStore}});
}

QCoro::Task<GetNumber> UserStoreRepositoryImp::getNumber(qint64 idCampaignPhonestock)
{
    // A braced list of pairs that each begin with a string becomes a JSON object, so id 42 gives
    // {"id_campaign_phonestock":42}.
    return m_client.getNumber({{"id_campaign_phonestock", idCampaignPhonestock}});
}

QCoro::Task<TranfersAgent> UserStoreRepositoryImp::submitSupervisorButton(qint64 idCampaign,
                                                                          QList<qint64> idsStore)
{
    return m_client.submitSupervisorButton(
        {{"id_campaign", idCampaign}, {"ids_store", actionIds(idsStore)}});
}

QCoro::Task<TranfersAgent> UserStoreRepositoryImp::submitStoreManagerButton(qint64 idCampaign,
                                                                            QList<qint64> idsStore)
{
    return m_client.submitStoreManagerButton(
        {{"id_campaign", idCampaign}, {"ids_store", actionIds(idsStore)}});
}

QCoro::Task<TranfersAgent> UserStoreRepositoryImp::submitManagerButton(qint64 idCampaign)
{
    return m_client.submitManagerButton({{"id_campaign", idCampaign}});
}

QCoro::Task<TranfersAgent> UserStoreRepositoryImp::changePersonInChargeRequest(qint64 idCampaign)
{
    return m_client.changePersonInChargeRequest({{"id_campaign", idCampaign}});
}

QCoro::Task<TranfersAgent> UserStoreRepositoryImp::aceptSubmitConfirm(QList<qint64> idsException)
{
    return m_client.aceptSubmitConfirm({{"ids_exception", actionIds(idsException)}});
}

QCoro::Task<TranfersAgent> UserStoreRepositoryImp::noSubmitConfirm(QList<qint64> idsException,
                                                                   QString noteReject)
{
    // toStdString yields UTF-8, the encoding the JSON library expects, so accented text in a note
    // survives.
    return m_client.noSubmitConfirm(
        {{"ids_exception", actionIds(idsException)}, {"note_reject", noteReject.toStdString()}});
}

QCoro::Task<TranfersAgent>
UserStoreRepositoryImp::submitTranfersAgent(qint64 idCampaign, QList<qint64> idsCampaignPhonestock,
                                            QString noteTransfer, qint64 userId)
{
    // The body keeps the order written here, which puts user_id before note_transfer although the
    // arguments come the other way round.
    return m_client.submitTranfersAgent(
        {{"id_campaign", idCampaign},
         {"ids_campaign_phonestock", actionIds(idsCampaignPhonestock)},
         {"user_id", userId},
         {"note_transfer", noteTransfer.toStdString()}});
}

} // namespace zara::campaigns
