#pragma once

#include "data/models/language.h"

#include <variant>

namespace zara {

// The states of LanguageBloc.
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

} // namespace zara
