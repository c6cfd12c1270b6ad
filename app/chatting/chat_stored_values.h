#pragma once

#include "data/record/record.h"

#include <QList>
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

    // The strict reading of a required member: of the JSON kind that is() checks, else it throws
    // naming the member and the stored state (what, e.g. "social chat").
    static const nlohmann::json &member(const nlohmann::json &json, const char *key,
                                        bool (nlohmann::json::*is)() const noexcept,
                                        const char *what)
    {
        auto it = json.find(key);
        if (it == json.end() || !((*it).*is)())
            throw std::runtime_error(std::string("stored ") + what + " state: bad \"" + key + "\"");
        return *it;
    }

    // A stored array of records; an entry that is no object throws.
    template <typename T> static QList<T> readList(const nlohmann::json &array, const char *what)
    {
        QList<T> out;
        out.reserve(qsizetype(array.size()));
        for (const auto &item : array) {
            if (!item.is_object())
                throw std::runtime_error(std::string("stored ") + what +
                                         " state: an entry is not an object");
            out.append(zara::fromJson<T>(item));
        }
        return out;
    }

    template <typename T> static nlohmann::json writeList(const QList<T> &list)
    {
        nlohmann::json array = nlohmann::json::array();
        array.get_ref<nlohmann::json::array_t &>().reserve(std::size_t(list.size()));
        for (const T &item : list)
            array.push_back(zara::toJson(item));
        return array;
    }
};

} // namespace zara::chatting
