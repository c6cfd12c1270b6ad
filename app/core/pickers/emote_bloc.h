#pragma once

#include "core/pickers/emote_event.h"
#include "core/pickers/emote_state.h"
#include "data/models/my_emote.h"
#include "platform/hydrated_bloc.h"

#include <memory>
#include <variant>

namespace zara {

class ConnectivityChecker;
class EmoteRepository;
class Preferences;

// The internal chat's reaction emotes, app-wide. A fetch asks the connectivity checker first:
// online it loads the list and keeps its JSON text in the preference "emote"; offline it uses
// that copy. A failure keeps the list held before. The last loaded list is also kept in the
// persisted state storage under "EmoteBloc" ({"emote": ...}), so screens show it at once on
// the next start; only the preference copy serves the offline branch.
class EmoteBloc final : public HydratedBloc<FetchEmote, EmoteState>
{
public:
    static constexpr const char *preferenceKey = "emote";
    static constexpr const char *noCachedEmoteMessage = "No internet and no cached emote";

    EmoteBloc(std::shared_ptr<EmoteRepository> repository,
              std::shared_ptr<ConnectivityChecker> connectivity, Preferences &preferences,
              std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("EmoteBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const EmoteState &state) const override;
    std::optional<EmoteState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> fetch();

    std::shared_ptr<EmoteRepository> m_repository;
    std::shared_ptr<ConnectivityChecker> m_connectivity;
    Preferences &m_preferences;
};

} // namespace zara
