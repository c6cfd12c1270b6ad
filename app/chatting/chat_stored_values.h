#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace zara::chatting {

// Lenient readers of the optional members of a stored chat state: an absent or null member gives
// the default; a member of another JSON kind throws, which leaves the initial state.
struct ChatStoredValues
{
    static int integerOr(const nlohmann::json &json, const char *key, int fallback)
    {
        auto it = json.find(key);
        if (it == json.end() || it->is_null())
            return fallback;
        if (!it->is_number_integer())
            throw std::runtime_error(std::string("stored chat state: bad \"") + key + "\"");
        return it->get<int>();
    }

    static bool booleanOr(const nlohmann::json &json, const char *key, bool fallback)
    {
        auto it = json.find(key);
        if (it == json.end() || it->is_null())
            return fallback;
        if (!it->is_boolean())
            throw std::runtime_error(std::string("stored chat state: bad \"") + key + "\"");
        return it->get<bool>();
    }

    static std::optional<QString> text(const nlohmann::json &json, const char *key)
    {
        auto it = json.find(key);
        if (it == json.end() || it->is_null())
            return std::nullopt;
        if (!it->is_string())
            throw std::runtime_error(std::string("stored chat state: bad \"") + key + "\"");
        return QString::fromStdString(it->get<std::string>());
    }

    static nlohmann::json textOrNull(const std::optional<QString> &value)
    {
        return value ? nlohmann::json(value->toStdString()) : nlohmann::json(nullptr);
    }
};

} // namespace zara::chatting
