#pragma once

#include "core/display/language_event.h"
#include "core/display/language_state.h"
#include "data/models/language.h"
#include "platform/hydrated_bloc.h"

#include <variant>

namespace zara {

// The interface language, kept in the persisted state storage under "LanguageBloc": the stored
// object is the Language JSON ({"type": "vi"} or {"type": "en"}), written for LanguageLoaded only.
// A stored copy that cannot be read leaves LanguageInitial (Vietnamese).
class LanguageBloc final : public HydratedBloc<SetLanguageEvent, LanguageState>
{
public:
    explicit LanguageBloc(std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("LanguageBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const LanguageState &state) const override;
    std::optional<LanguageState> fromJson(const nlohmann::json &json) const override;
};

} // namespace zara
