#pragma once

#include "data/models/language.h"
#include "platform/hydrated_bloc.h"

#include <variant>

namespace zara {

struct SetLanguageEvent
{
    LanguageType type = LanguageType::vi;
};

struct LanguageInitial
{
    Language language;
    friend bool operator==(const LanguageInitial &, const LanguageInitial &) = default;
};
struct LanguageLoaded
{
    Language language;
    friend bool operator==(const LanguageLoaded &, const LanguageLoaded &) = default;
};
using LanguageState = std::variant<LanguageInitial, LanguageLoaded>;

// The language a state carries.
Language languageOf(const LanguageState &state);

// The interface language, kept in the persisted state storage under "LanguageBloc": the stored
// object is the Language JSON ({"type": "vi"} or {"type": "en"}), written for LanguageLoaded only.
// A stored copy that cannot be read leaves LanguageInitial (Vietnamese).
class LanguageBloc final : public HydratedBloc<SetLanguageEvent, LanguageState>
{
public:
    explicit LanguageBloc(QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("LanguageBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const LanguageState &state) const override;
    std::optional<LanguageState> fromJson(const nlohmann::json &json) const override;
};

} // namespace zara
