/*
 * Converts the interface language to a display text and to and from its JSON code.
 */
#include "data/models/language_type.h"

namespace zara {

QString toText(LanguageType type)
{
    return type == LanguageType::en ? QStringLiteral("LanguageType.en")
                                    : QStringLiteral("LanguageType.vi");
}

LanguageType LanguageTypeConverter::fromJson(const nlohmann::json &value)
{
    if (value == "vi")
        return LanguageType::vi;
    if (value == "en")
        return LanguageType::en;
    // No return follows, so this call has to throw; null and "VI" end here too.
    detail::throwKind("\"vi\" or \"en\"", value);
}

nlohmann::json LanguageTypeConverter::toJson(LanguageType type)
{
    return type == LanguageType::en ? "en" : "vi";
}

} // namespace zara
