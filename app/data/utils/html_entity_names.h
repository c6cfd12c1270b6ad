#pragma once

#include <string_view>

namespace zara::html {

// True when `name` (without "&" and ";") is a character reference name that an HTML parser
// recognises when a ";" follows it.
bool isTerminatedEntityName(std::string_view name);

// True when `name` is one of the older names that an HTML parser recognises without a ";".
bool isLegacyEntityName(std::string_view name);

} // namespace zara::html
