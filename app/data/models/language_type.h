#pragma once

#include "data/record/record.h"

namespace zara {

// The interface language; JSON names "vi" and "en".
enum class LanguageType { vi, en };

// "LanguageType.vi" or "LanguageType.en".
QString toText(LanguageType type);

// Reads "vi" or "en"; any other value fails the read.
struct LanguageTypeConverter
{
    static LanguageType fromJson(const nlohmann::json &value);
    static nlohmann::json toJson(LanguageType type);
};

} // namespace zara
