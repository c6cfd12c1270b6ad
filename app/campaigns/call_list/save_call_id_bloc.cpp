/*
 * Keeps the working list in m_entries and puts a copy of it into the states that the add, load and
 * clear handlers emit. A handler changes m_entries first and emits afterwards, so that a state
 * shows the list after its event. toJson and fromJson carry that list to and from storage, and the
 * constructor copies a restored list back into m_entries.
 */
#include "campaigns/call_list/save_call_id_bloc.h"

#include <algorithm>

namespace zara::campaigns {

SaveCallIdBloc::SaveCallIdBloc(std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), SaveCallIdInitial{}, parent)
{
    handleOneEventAtATime();
    on<AddSaveCallId>([this](AddSaveCallId e) -> QCoro::Task<> {
        // A parent id of 0 leaves the entries alone, but the state below is still emitted.
        if (e.idParent != 0) {
            auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto &entry) {
                return entry.id_campaign_phonestock == e.idCampaignPhonestock;
            });
            // The first dial of a phone stock makes its entry; later ones add only their parent
            // id. Parent ids 11 and 12 for stock 5 give one entry with id_parent [11, 12] and the
            // message and success that came with 11.
            if (it == m_entries.end())
                m_entries.append(SaveCallIdModel{e.idCampaignPhonestock,
                                                 e.message.value_or(QString()),
                                                 {e.idParent},
                                                 e.success.value_or(false)});
            else
                it->id_parent.append(e.idParent);
        }
        emit(SaveCallIdLoaded{m_entries, entriesOf(e.idCampaignPhonestock)});
        co_return;
    });
    on<LoadSaveCallIds>([this](LoadSaveCallIds e) -> QCoro::Task<> {
        emit(FilterCallIdLoaded{m_entries, entriesOf(e.idCampaignPhonestock)});
        co_return;
    });
    on<ClearSaveCallId>([this](ClearSaveCallId e) -> QCoro::Task<> {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto &entry) {
            return entry.id_campaign_phonestock == e.idCampaignPhonestock;
        });
        // An unknown phone stock changes nothing; the check is needed because erasing end() is
        // undefined.
        if (it != m_entries.end())
            m_entries.erase(it);
        emit(SaveCallIdLoaded{m_entries, entriesOf(e.idCampaignPhonestock)});
        co_return;
    });
    on<ResetSaveCallIds>([this](ResetSaveCallIds) -> QCoro::Task<> {
        m_entries.clear();
        emit(SaveCallIdInitial{});
        co_return;
    });
    // Called here because a virtual call made in the base constructor would not reach this class's
    // fromJson.
    hydrate();
    // fromJson yields SaveCallIdLoaded, so only that case is looked for. Without the copy, the
    // next event would emit a list that lacks the restored entries.
    if (const auto *restored = std::get_if<SaveCallIdLoaded>(&state()))
        m_entries = restored->all;
}

QList<SaveCallIdModel> SaveCallIdBloc::entriesOf(qint64 idCampaignPhonestock) const
{
    QList<SaveCallIdModel> found;
    for (const SaveCallIdModel &entry : m_entries)
        if (entry.id_campaign_phonestock == idCampaignPhonestock)
            found.append(entry);
    return found;
}

std::optional<nlohmann::json> SaveCallIdBloc::toJson(const SaveCallIdState &state) const
{
    // Every state carries all entries: the list as it is after the change.
    const auto &all = std::visit(
        [](const auto &s) -> const auto & { return s.all; }, state);
    // Made an array at once, so that an empty list is written as {"data": []}. A default json is
    // null, which fromJson refuses.
    nlohmann::json data = nlohmann::json::array();
    for (const SaveCallIdModel &entry : all)
        data.push_back(zara::toJson(entry));
    return nlohmann::json{{"data", std::move(data)}};
}

std::optional<SaveCallIdState> SaveCallIdBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    const auto data = json.find("data");
    if (data == json.end() || !data->is_array())
        return std::nullopt;
    QList<SaveCallIdModel> entries;
    for (const auto &entry : *data)
        entries.append(zara::fromJson<SaveCallIdModel>(entry));
    // The second list stays empty: it belongs to one event and toJson does not write it. The
    // stored form has no trace of the state's case either, so Loaded stands for each of them.
    return SaveCallIdState(SaveCallIdLoaded{entries, {}});
}

} // namespace zara::campaigns
