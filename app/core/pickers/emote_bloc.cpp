/*
 * Loads the emote list through fetchWithOfflineCopy and turns its answer into states. The
 * constructor registers the handler and then restores the persisted state. A fetch emits
 * EmoteLoading and then, unless the bloc is gone, EmoteLoaded or EmoteError.
 */
#include "core/pickers/emote_bloc.h"

#include "core/pickers/offline_copy.h"
#include "data/common/emote_repository.h"
#include "platform/connectivity/connectivity_checker.h"

namespace zara {

// The reference points into the given state and is valid only while that state is. Without its
// explicit return type the lambda would return a copy, and the reference would dangle.
const MyEmote &emoteOf(const EmoteState &state)
{
    return std::visit([](const auto &s) -> const MyEmote & { return s.emote; }, state);
}

EmoteBloc::EmoteBloc(std::shared_ptr<EmoteRepository> repository,
                     std::shared_ptr<ConnectivityChecker> connectivity, Preferences &preferences,
                     std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), EmoteInitial{}, parent)
    , m_repository(std::move(repository))
    , m_connectivity(std::move(connectivity))
    , m_preferences(preferences)
{
    on<FetchEmote>([this](FetchEmote) -> QCoro::Task<> { co_await fetch(); });
    // Started here because a virtual call from the base constructor would not reach this class's
    // overrides.
    hydrate();
}

QCoro::Task<> EmoteBloc::fetch()
{
    emit(EmoteLoading{emoteOf(state())});
    // The machine may be gone when a wait ends; the services stay alive for the running waits.
    // (The task is made before it is awaited: temporaries inside an awaited expression are not
    // safe with this compiler.)
    auto refresh = fetchWithOfflineCopy<MyEmote>(
        m_alive, m_connectivity, [repository = m_repository] { return repository->fetchEmote(); },
        OfflineCopy(m_preferences, QString::fromLatin1(preferenceKey), typeName()),
        QString::fromLatin1(noCachedEmoteMessage), QStringLiteral("Cached emote unreadable: "));
    const auto outcome = co_await std::move(refresh);
    // An empty outcome means m_alive expired during a wait, so return before state() or emit
    // touches the destroyed bloc.
    if (!outcome)
        co_return;
    if (const auto *emote = std::get_if<MyEmote>(&*outcome))
        emit(EmoteLoaded{*emote});
    else
        emit(EmoteError{emoteOf(state()), std::get<QString>(*outcome)});
}

std::optional<nlohmann::json> EmoteBloc::toJson(const EmoteState &state) const
{
    // The initial, loading and error states carry a list too, but give nothing to store.
    if (const auto *loaded = std::get_if<EmoteLoaded>(&state))
        return nlohmann::json{{"emote", zara::toJson(loaded->emote)}};
    return std::nullopt;
}

std::optional<EmoteState> EmoteBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object() || !json.contains("emote"))
        return std::nullopt;
    return EmoteLoaded{zara::fromJson<MyEmote>(json.at("emote"))};
}

} // namespace zara
