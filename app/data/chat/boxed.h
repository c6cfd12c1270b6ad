#pragma once

#include "data/chat/chat_record_rules.h"
#include "data/record/record.h"
#include "data/record/record_text.h"

#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace zara {

// An optional record held behind a shared, immutable pointer: the field kind for a record that
// nests a value of its own type (a message quoting another message), which std::optional cannot
// hold. Behaves like std::optional<T> for the record machinery: missing or null reads as none,
// none writes as JSON null and prints as "null", and copy-with clears it with std::nullopt.
template <typename T> class Boxed
{
public:
    Boxed() = default;
    Boxed(std::nullopt_t) {}
    Boxed(T value)
        : m_value(std::make_shared<const T>(std::move(value)))
    {
    }

    bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }
    const T &operator*() const { return *m_value; }
    const T *operator->() const { return m_value.get(); }

    friend bool operator==(const Boxed &a, const Boxed &b)
    {
        if (a.m_value == b.m_value)
            return true;
        return a.m_value && b.m_value && *a.m_value == *b.m_value;
    }

private:
    std::shared_ptr<const T> m_value;
};

namespace detail {
template <typename T> struct IsOptional<Boxed<T>> : std::true_type
{
};
} // namespace detail

// The record machinery finds these by argument-dependent lookup, as for its own kinds.
template <typename T> void readInto(const nlohmann::json &json, Boxed<T> &out)
{
    NestingGuard guard;
    out = Boxed<T>(fromJson<T>(json));
}

template <typename T> void readText(JsonTextReader &reader, Boxed<T> &out)
{
    if (reader.peek() == JsonTextReader::Kind::Null) {
        reader.readNull();
        out = std::nullopt;
        return;
    }
    NestingGuard guard;
    T value{};
    detail::readText(reader, value);
    out = Boxed<T>(std::move(value));
}

template <typename J, typename T> J writeValue(const Boxed<T> &value)
{
    return value ? toJson<J>(*value) : J(nullptr);
}

template <typename T> void appendText(QString &out, const Boxed<T> &value)
{
    if (value)
        out += toText(*value);
    else
        out += QLatin1String("null");
}

template <typename T> std::size_t hashValue(const Boxed<T> &value)
{
    return value ? hashOf(*value) ^ 0x9e3779b97f4a7c15ULL : 0;
}

} // namespace zara
