#include "data/record/record.h"

#include <QLocale>
#include <cmath>
#include <cstring>
#include <string_view>

namespace zara::detail {

void throwKind(const char *expected, const nlohmann::json &got)
{
    std::string reason = std::string("expected ") + expected + ", got " + got.type_name();
    if (got.is_primitive() && !got.is_null()) {
        std::string shown = got.dump();
        if (shown.size() > 40)
            shown = shown.substr(0, 40) + "...";
        reason += " " + shown;
    }
    throw RecordReadError({}, std::move(reason));
}

qint64 readInteger(const nlohmann::json &json, qint64 min, qint64 max)
{
    qint64 value = 0;
    if (json.is_number_unsigned()) {
        const auto u = json.get<std::uint64_t>();
        if (u > std::uint64_t(max))
            throw RecordReadError({}, "integer " + json.dump() + " is out of range");
        value = qint64(u);
    } else if (json.is_number_integer()) {
        value = json.get<std::int64_t>();
    } else if (json.is_number_float()) {
        // Reals are truncated toward zero; the limits are exact powers of two as doubles.
        const double truncated = std::trunc(json.get<double>());
        if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0))
            throw RecordReadError({}, "number " + json.dump() + " is out of range");
        value = qint64(truncated);
    } else {
        throwKind("a number", json);
    }
    if (value < min || value > max)
        throw RecordReadError({}, "integer " + json.dump() + " is out of range");
    return value;
}

void readInto(const nlohmann::json &json, double &out)
{
    if (!json.is_number())
        throwKind("a number", json);
    out = json.get<double>();
}

void readInto(const nlohmann::json &json, bool &out)
{
    if (!json.is_boolean())
        throwKind("true or false", json);
    out = json.get<bool>();
}

void readInto(const nlohmann::json &json, QString &out)
{
    if (!json.is_string())
        throwKind("a string", json);
    const auto &text = json.get_ref<const std::string &>();
    out = QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::size_t combine(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::size_t hashName(const char *name)
{
    return std::hash<std::string_view>{}(std::string_view(name));
}

std::size_t hashValue(double value)
{
    // 0.0 and -0.0 are equal, so they must hash alike.
    return std::hash<double>{}(value == 0.0 ? 0.0 : value);
}

std::size_t hashValue(bool value)
{
    return value ? 0x51ed27 : 0x2c1b3c;
}

std::size_t hashValue(const QString &value)
{
    return qHash(value);
}

std::size_t hashJson(const nlohmann::json &json)
{
    using Type = nlohmann::json::value_t;
    switch (json.type()) {
    case Type::null:
    case Type::discarded:
        return 0x6e756c6c;
    case Type::boolean:
        return hashValue(json.get<bool>());
    case Type::number_integer:
    case Type::number_unsigned:
    case Type::number_float:
        // nlohmann compares numbers of different kinds by their value as a double (1 == 1.0),
        // so every number hashes through that double.
        return combine(3, hashValue(json.get<double>()));
    case Type::string:
        return combine(4, std::hash<std::string>{}(json.get_ref<const std::string &>()));
    case Type::array: {
        std::size_t seed = combine(5, json.size());
        for (const auto &element : json)
            seed = combine(seed, hashJson(element));
        return seed;
    }
    case Type::object: {
        std::size_t seed = combine(6, json.size());
        for (auto it = json.begin(); it != json.end(); ++it)
            seed = combine(combine(seed, std::hash<std::string>{}(it.key())), hashJson(it.value()));
        return seed;
    }
    case Type::binary: {
        std::size_t seed = 7;
        for (auto byte : json.get_binary())
            seed = combine(seed, byte);
        return seed;
    }
    }
    return 0;
}

void appendText(QString &out, double value)
{
    out += QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void appendText(QString &out, bool value)
{
    out += value ? QLatin1String("true") : QLatin1String("false");
}

void appendText(QString &out, const QString &value)
{
    out += value;
}

void appendText(QString &out, const nlohmann::json &value)
{
    if (value.is_string()) {
        const auto &text = value.get_ref<const std::string &>();
        out += QString::fromUtf8(text.data(), qsizetype(text.size()));
    } else {
        out += QString::fromStdString(value.dump());
    }
}

} // namespace zara::detail
