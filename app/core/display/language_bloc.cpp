/*
 * Turns a chosen language type into a LanguageLoaded state and converts that state to and from its
 * stored JSON.
 */
#include "core/display/language_bloc.h"

namespace zara {

Language languageOf(const LanguageState &state)
{
    return std::visit([](const auto &s) { return s.language; }, state);
}

LanguageBloc::LanguageBloc(std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), LanguageInitial{}, parent)
{
    on<SetLanguageEvent>([this](SetLanguageEvent event) -> QCoro::Task<> {
        emit(LanguageLoaded{Language{event.type}});
        co_return;
    });
    // Called here because virtual calls made in the base class's own constructor would not reach
    // this class's overrides.
    hydrate();
}

std::optional<nlohmann::json> LanguageBloc::toJson(const LanguageState &state) const
{
    if (const auto *loaded = std::get_if<LanguageLoaded>(&state))
        return zara::toJson(loaded->language);
    return std::nullopt;
}

std::optional<LanguageState> LanguageBloc::fromJson(const nlohmann::json &json) const
{
    // No catch here: an exception from the conversion passes on to the caller.
    return LanguageLoaded{zara::fromJson<Language>(json)};
}

} // namespace zara
