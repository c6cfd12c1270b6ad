#include "core/pickers/emote_bloc.h"

#include "core/pickers/offline_copy.h"
#include "data/common/emote_repository.h"
#include "platform/connectivity/connectivity_checker.h"

namespace zara {

const MyEmote &emoteOf(const EmoteState &state)
{
    return std::visit([](const auto &s) -> const MyEmote & { return s.emote; }, state);
}

EmoteBloc::EmoteBloc(std::shared_ptr<EmoteRepository> repository,
                     std::shared_ptr<ConnectivityChecker> connectivity, Preferences &preferences,
                     QObject *parent)
    : HydratedBloc(EmoteInitial{}, parent)
    , m_repository(std::move(repository))
    , m_connectivity(std::move(connectivity))
    , m_preferences(preferences)
{
    on<FetchEmote>([this](FetchEmote) -> QCoro::Task<> { co_await fetch(); });
    hydrate();
}

QCoro::Task<> EmoteBloc::fetch()
{
    // The machine may be gone when a wait ends; the services stay alive for the running waits.
    std::weak_ptr<bool> alive = m_alive;
    auto repository = m_repository;
    auto connectivity = m_connectivity;
    emit(EmoteLoading{emoteOf(state())});
    const bool online = co_await connectivity->hasConnection();
    if (alive.expired())
        co_return;

    if (!online) {
        auto copy = storedCopy();
        if (auto *emote = std::get_if<MyEmote>(&copy))
            emit(EmoteLoaded{*emote});
        else
            emit(EmoteError{emoteOf(state()), std::get<QString>(copy)});
        co_return;
    }

    std::optional<MyEmote> fetched;
    QString failure;
    try {
        fetched = co_await repository->fetchEmote();
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired())
        co_return;
    if (!fetched) {
        emit(EmoteError{emoteOf(state()), failure});
        co_return;
    }
    OfflineCopy(m_preferences, QString::fromLatin1(preferenceKey), typeName())
        .store(zara::toJson<nlohmann::ordered_json>(*fetched));
    emit(EmoteLoaded{*fetched});
}

std::variant<MyEmote, QString> EmoteBloc::storedCopy() const
{
    return OfflineCopy(m_preferences, QString::fromLatin1(preferenceKey), typeName())
        .readAs(zara::fromJson<MyEmote>, QString::fromLatin1(noCachedEmoteMessage),
                QStringLiteral("Cached emote unreadable: "));
}

std::optional<nlohmann::json> EmoteBloc::toJson(const EmoteState &state) const
{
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
