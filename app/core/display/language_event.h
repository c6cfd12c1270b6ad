#pragma once

#include "data/models/language.h"

namespace zara {

// The events of LanguageBloc.
struct SetLanguageEvent
{
    LanguageType type = LanguageType::vi;
};

} // namespace zara
