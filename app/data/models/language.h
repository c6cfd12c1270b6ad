#pragma once

#include "data/models/language_type.h"

namespace zara {

// The chosen interface language, as the language state keeps it.
struct Language
{
    LanguageType type = LanguageType::vi;

    static constexpr auto fields()
    {
        return recordTable("Language",
                           ZARA_FIELD(Language, type, "type").convertedBy<LanguageTypeConverter>());
    }
};

} // namespace zara
