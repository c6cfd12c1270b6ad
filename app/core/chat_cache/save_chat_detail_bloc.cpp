/*
 * Holds the cache as one list inside the bloc's state. A handler emits a whole new SaveChatLoaded
 * instead of changing the current state, and toJson and fromJson translate that list to and from
 * the stored object. The constructor registers the handlers and then hydrates.
 */
#include "core/chat_cache/save_chat_detail_bloc.h"

#include "data/chat/chat_record_rules.h"

#include <QDebug>
#include <algorithm>

namespace zara {

const QList<ChatCacheEntry> &cacheData(const SaveChatState &state)
{
    // The explicit return type keeps this a reference into state; a deduced one would copy the
    // list and return a dangling reference. The result lives only as long as state does.
    return std::visit([](const auto &s) -> const QList<ChatCacheEntry> & { return s.data; }, state);
}

SaveChatDetailBloc::SaveChatDetailBloc(std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), SaveChatInitial{}, parent)
{
    on<AddSaveChat>([this](AddSaveChat e) { return onAddSaveChat(std::move(e)); });
    on<ClearAllChatCache>([this](ClearAllChatCache e) { return onClearAllSaveChat(e); });
    hydrate();
}

QCoro::Task<> SaveChatDetailBloc::onAddSaveChat(AddSaveChat event)
{
    // Edits a copy, so the current state stays as it was until emit replaces it.
    QList<ChatCacheEntry> data = cacheData(state());
    auto it = std::find_if(data.begin(), data.end(), [&](const ChatCacheEntry &entry) {
        return entry.id == event.internalChatId;
    });
    ChatCacheEntry entry{event.internalChatId, std::move(event.messages)};
    // With conversations 5 and 7 cached, a new list for 5 gives 5, 7 and a first list for 9 gives
    // 5, 7, 9.
    if (it == data.end())
        data.append(std::move(entry));
    else
        *it = std::move(entry);
    emit(SaveChatLoaded{std::move(data)});
    co_return;
}

QCoro::Task<> SaveChatDetailBloc::onClearAllSaveChat(ClearAllChatCache)
{
    clear();
    emit(SaveChatLoaded{});
    co_return;
}

std::optional<nlohmann::json> SaveChatDetailBloc::toJson(const SaveChatState &state) const
{
    // Starts as an array, not a default null value, so that an empty cache is stored as [] and
    // passes the array check in fromJson.
    auto entries = nlohmann::json::array();
    for (const auto &entry : cacheData(state))
        entries.push_back(zara::toJson(entry));
    return nlohmann::json{{"data", std::move(entries)}};
}

std::optional<SaveChatState> SaveChatDetailBloc::fromJson(const nlohmann::json &json) const
{
    // One unreadable entry discards the whole list, since any exception ends in nullopt.
    try {
        requireKeys(json, {"data"});
        const auto &stored = json.at("data");
        if (!stored.is_array())
            throw RecordReadError("data",
                                  std::string("expected an array, got ") + stored.type_name());
        QList<ChatCacheEntry> data;
        for (const auto &entry : stored) {
            requireKeys(entry, {"id", "messages"});
            data.append(zara::fromJson<ChatCacheEntry>(entry));
        }
        return SaveChatLoaded{std::move(data)};
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("❌ fromJson error: ") +
                                  QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

} // namespace zara
