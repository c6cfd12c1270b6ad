#pragma once

#include "notifications/centre/notification_list_state.h"
#include "platform/hydrated_bloc.h"

namespace zara::notifications {

// The stored form of a notification list: {"notifications": [...], "page": int,
// "hasReachedMax": bool}; nothing when a key is missing or of another kind.
nlohmann::json listToJson(const NotificationListFields &fields);
std::optional<NotificationListFields> listFromJson(const nlohmann::json &json);

// Base of the notification list machines: every state is stored under the machine's type name
// and restored as its Loaded case; an entry that cannot be read leaves the initial state.
template <typename Event, typename State, typename Loaded>
class NotificationListBloc : public HydratedBloc<Event, State>
{
public:
    using HydratedBloc<Event, State>::HydratedBloc;

protected:
    std::optional<nlohmann::json> toJson(const State &state) const final
    {
        return listToJson(listFieldsOf(state));
    }

    std::optional<State> fromJson(const nlohmann::json &json) const final
    {
        auto fields = listFromJson(json);
        if (!fields)
            return std::nullopt;
        Loaded restored;
        static_cast<NotificationListFields &>(restored) = std::move(*fields);
        return State(std::move(restored));
    }
};

} // namespace zara::notifications
