#pragma once

// Records: the immutable values that the client reads from the backend, receives live, persists
// and passes between screens. A record is a plain struct with default member initialisers and
// ONE field table; everything else (JSON reader and writer, equality, hash, text form, copy-with)
// comes from the table.
//
//     struct Priority
//     {
//         int id = -1;
//         QString name;
//         std::optional<int> parent;            // optional: none when missing or null
//         QList<QString> tags;                  // list; QList<SomeRecord> for a list of records
//         nlohmann::json extra;                 // any value (null means none), compared deeply
//         QString secret;
//
//         static constexpr auto fields()
//         {
//             return zara::recordTable("Priority",
//                 ZARA_FIELD(Priority, id, "id"),
//                 ZARA_FIELD(Priority, name, "name"),
//                 ZARA_FIELD(Priority, parent, "id_parent"),
//                 ZARA_FIELD(Priority, tags, "tags"),
//                 ZARA_FIELD(Priority, extra, "extra"),
//                 ZARA_FIELD(Priority, secret, "secret").masked());   // "***" in the text form
//         }                          // .required(): a missing key or null fails the read
//     };
//
//     auto p = zara::fromJson<Priority>(json);      // throws zara::RecordReadError
//     nlohmann::json j = zara::toJson(p);           // every field, none as JSON null
//     auto o = zara::toJson<nlohmann::ordered_json>(p);  // the same, keys in table order
//     QString t = zara::toText(p);                  // "Priority(id: 3, name: High, ...)"
//     p == q; zara::hashOf(p); QSet<Priority>       // deep, over every field of the table
//     zara::equalsValue(p, other)                   // false for none or any other type
//     auto c = zara::copyWith(p, zara::change(&Priority::name, QStringLiteral("Low")),
//                                zara::change(&Priority::parent, std::nullopt));  // clears it
//
// Field kinds come from the member's C++ type: any integral type (a JSON real is truncated
// toward zero, integers are read exactly, out of range fails), double, bool, QString,
// nlohmann::json (any value), std::optional<T>, QList<T>, QMap<QString, T>, another record.
// A field whose JSON form needs a conversion names a converter:
//     ZARA_FIELD(X, id, "id").convertedBy<StringToIntConverter>()
// where the converter has `static T fromJson(const nlohmann::json &)` and
// `static nlohmann::json toJson(const T &)`. An enum field always goes through a converter and
// prints through a `QString toText(Enum)` found next to the enum.
//
// Declare records directly in namespace zara, or in a named namespace inside it that opens with
// ZARA_RECORD_NAMESPACE (a feature's records, kept apart from shared namesakes): their == and
// qHash must be found by argument-dependent lookup, also from Qt's containers.
//
// Inside a class that has members named toJson/fromJson (HydratedBloc), call these as
// zara::toJson / zara::fromJson. A record with a special rule keeps the table and adds only
// that rule beside it.

#include "data/record/record_read_error.h"

#include <QList>
#include <QMap>
#include <QString>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace zara {

// One entry of a field table: the member, its JSON key and the field name used by the text form.
template <typename R, typename T, typename Converter = void> struct Field
{
    using ConverterType = Converter;

    T R::*member;
    std::string_view key;
    const char *name;
    bool secret = false;
    bool isRequired = false;

    // The text form shows a fixed mask instead of the value (passwords, tokens).
    constexpr Field masked() const
    {
        Field f = *this;
        f.secret = true;
        return f;
    }

    // A missing key or a JSON null fails the read instead of leaving the default.
    constexpr Field required() const
    {
        Field f = *this;
        f.isRequired = true;
        return f;
    }

    template <typename C> constexpr Field<R, T, C> convertedBy() const
    {
        return {member, key, name, secret, isRequired};
    }
};

template <typename R, typename T>
constexpr Field<R, T> field(T R::*member, std::string_view key, const char *name)
{
    return {member, key, name};
}

#define ZARA_FIELD(Type, member, key) ::zara::field(&Type::member, key, #member)

// Inside a namespace nested in zara that declares records: makes their == and qHash visible to
// argument-dependent lookup there.
#define ZARA_RECORD_NAMESPACE                                                                      \
    using ::zara::operator==;                                                                      \
    using ::zara::qHash

template <typename... Fs> struct RecordTable
{
    const char *name;
    std::tuple<Fs...> fields;
};

template <typename... Fs> constexpr RecordTable<Fs...> recordTable(const char *name, Fs... fields)
{
    return {name, std::tuple<Fs...>(fields...)};
}

template <typename T>
concept Record = requires
{
    T::fields().fields;
};

// The mask that the text form shows for a secret field.
inline constexpr const char *kSecretMask = "***";

namespace detail {

template <typename T> struct IsOptional : std::false_type
{
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type
{
};

template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

[[noreturn]] void throwKind(const char *expected, const nlohmann::json &got);
[[noreturn]] void throwMissing(std::string_view key);
qint64 readInteger(const nlohmann::json &json, qint64 min, qint64 max);

std::size_t combine(std::size_t seed, std::size_t value);
std::size_t hashJson(const nlohmann::json &json);
std::size_t hashName(const char *name);

// ---- reading: `out` arrives holding its default and is filled from a present, non-null value.

void readInto(const nlohmann::json &json, double &out);
void readInto(const nlohmann::json &json, bool &out);
void readInto(const nlohmann::json &json, QString &out);
inline void readInto(const nlohmann::json &json, nlohmann::json &out)
{
    out = json;
}
template <Integer I> void readInto(const nlohmann::json &json, I &out);
template <typename T> void readInto(const nlohmann::json &json, std::optional<T> &out);
template <typename T> void readInto(const nlohmann::json &json, QList<T> &out);
template <typename V> void readInto(const nlohmann::json &json, QMap<QString, V> &out);
template <Record T> void readInto(const nlohmann::json &json, T &out);

template <Integer I> void readInto(const nlohmann::json &json, I &out)
{
    constexpr qint64 max = std::numeric_limits<I>::max() > std::uint64_t(INT64_MAX)
                               ? INT64_MAX
                               : qint64(std::numeric_limits<I>::max());
    out = static_cast<I>(readInteger(json, qint64(std::numeric_limits<I>::min()), max));
}

template <typename T> void readInto(const nlohmann::json &json, std::optional<T> &out)
{
    if (json.is_null()) {
        out.reset();
        return;
    }
    T value{};
    readInto(json, value);
    out = std::move(value);
}

template <typename T> void readInto(const nlohmann::json &json, QList<T> &out)
{
    if (!json.is_array())
        throwKind("an array", json);
    out.clear();
    out.reserve(qsizetype(json.size()));
    std::size_t index = 0;
    for (const auto &element : json) {
        try {
            T value{};
            readInto(element, value);
            out.append(std::move(value));
        } catch (const RecordReadError &error) {
            throw error.within("[" + std::to_string(index) + "]");
        }
        ++index;
    }
}

template <typename V> void readInto(const nlohmann::json &json, QMap<QString, V> &out)
{
    if (!json.is_object())
        throwKind("an object", json);
    out.clear();
    for (auto it = json.begin(); it != json.end(); ++it) {
        try {
            V value{};
            readInto(it.value(), value);
            out.insert(QString::fromStdString(it.key()), std::move(value));
        } catch (const RecordReadError &error) {
            throw error.within(it.key());
        }
    }
}

// One key of an object into one member. Instantiated per member type (not per record field), so
// that many records cost little to compile.
template <typename C, typename T>
void readMember(const nlohmann::json &object, std::string_view key, T &member, bool required)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (required)
            throwMissing(key);
        return;
    }
    try {
        if constexpr (std::is_void_v<C>)
            readInto(*it, member);
        else
            member = C::fromJson(*it);
    } catch (const RecordReadError &error) {
        throw error.within(std::string(key));
    }
}

template <typename F> using ConverterOf = typename std::remove_cvref_t<F>::ConverterType;

template <Record T> void readInto(const nlohmann::json &json, T &out)
{
    if (!json.is_object())
        throwKind("an object", json);
    std::apply(
        [&](const auto &...f) {
            (readMember<ConverterOf<decltype(f)>>(json, f.key, out.*(f.member), f.isRequired), ...);
        },
        T::fields().fields);
}

// ---- writing

template <typename J, Integer I> J writeValue(I value)
{
    return J(static_cast<qint64>(value));
}
template <typename J> J writeValue(double value)
{
    return J(value);
}
template <typename J> J writeValue(bool value)
{
    return J(value);
}
template <typename J> J writeValue(const QString &value)
{
    return J(value.toStdString());
}
template <typename J> J writeValue(const nlohmann::json &value)
{
    return J(value);
}
template <typename J, typename T> J writeValue(const std::optional<T> &value);
template <typename J, typename T> J writeValue(const QList<T> &value);
template <typename J, typename V> J writeValue(const QMap<QString, V> &value);
template <typename J, Record T> J writeValue(const T &record);

template <typename J, typename T> J writeValue(const std::optional<T> &value)
{
    return value ? writeValue<J>(*value) : J(nullptr);
}

template <typename J, typename T> J writeValue(const QList<T> &value)
{
    J array = J::array();
    for (const auto &element : value)
        array.push_back(writeValue<J>(element));
    return array;
}

template <typename J, typename V> J writeValue(const QMap<QString, V> &value)
{
    J object = J::object();
    for (auto it = value.cbegin(); it != value.cend(); ++it)
        object[it.key().toStdString()] = writeValue<J>(it.value());
    return object;
}

template <typename J, typename C, typename T>
void writeMember(J &object, std::string_view key, const T &value)
{
    if constexpr (std::is_void_v<C>)
        object[key] = writeValue<J>(value);
    else
        object[key] = J(C::toJson(value));
}

template <typename J, Record T> J writeValue(const T &record)
{
    J object = J::object();
    std::apply(
        [&](const auto &...f) {
            (writeMember<J, ConverterOf<decltype(f)>>(object, f.key, record.*(f.member)), ...);
        },
        T::fields().fields);
    return object;
}

// ---- text form

void appendText(QString &out, double value);
void appendText(QString &out, bool value);
void appendText(QString &out, const QString &value);
void appendText(QString &out, const nlohmann::json &value);
template <Integer I> void appendText(QString &out, I value)
{
    out += QString::number(value);
}
template <typename E>
requires std::is_enum_v<E>
void appendText(QString &out, E value)
{
    out += toText(value);
}
template <typename T> void appendText(QString &out, const std::optional<T> &value);
template <typename T> void appendText(QString &out, const QList<T> &value);
template <typename V> void appendText(QString &out, const QMap<QString, V> &value);
template <Record T> void appendText(QString &out, const T &record);

template <typename T> void appendText(QString &out, const std::optional<T> &value)
{
    if (value)
        appendText(out, *value);
    else
        out += QLatin1String("null");
}

template <typename T> void appendText(QString &out, const QList<T> &value)
{
    out += QLatin1Char('[');
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (i > 0)
            out += QLatin1String(", ");
        appendText(out, value.at(i));
    }
    out += QLatin1Char(']');
}

template <typename V> void appendText(QString &out, const QMap<QString, V> &value)
{
    out += QLatin1Char('{');
    bool first = true;
    for (auto it = value.cbegin(); it != value.cend(); ++it) {
        if (!first)
            out += QLatin1String(", ");
        first = false;
        out += it.key();
        out += QLatin1String(": ");
        appendText(out, it.value());
    }
    out += QLatin1Char('}');
}

template <typename T>
void appendMember(QString &out, bool &first, const char *name, bool secret, const T &value)
{
    if (!first)
        out += QLatin1String(", ");
    first = false;
    out += QLatin1String(name);
    out += QLatin1String(": ");
    if (secret)
        out += QLatin1String(kSecretMask);
    else
        appendText(out, value);
}

template <Record T> void appendText(QString &out, const T &record)
{
    constexpr auto table = T::fields();
    out += QLatin1String(table.name);
    out += QLatin1Char('(');
    bool first = true;
    std::apply(
        [&](const auto &...f) {
            (appendMember(out, first, f.name, f.secret, record.*(f.member)), ...);
        },
        table.fields);
    out += QLatin1Char(')');
}

// ---- hash (consistent with ==: equal values hash alike)

std::size_t hashValue(double value);
std::size_t hashValue(bool value);
std::size_t hashValue(const QString &value);
inline std::size_t hashValue(const nlohmann::json &value)
{
    return hashJson(value);
}
template <Integer I> std::size_t hashValue(I value)
{
    return std::hash<qint64>{}(static_cast<qint64>(value));
}
template <typename E>
requires std::is_enum_v<E> std::size_t hashValue(E value)
{
    return std::hash<std::underlying_type_t<E>>{}(static_cast<std::underlying_type_t<E>>(value));
}
template <typename T> std::size_t hashValue(const std::optional<T> &value);
template <typename T> std::size_t hashValue(const QList<T> &value);
template <typename V> std::size_t hashValue(const QMap<QString, V> &value);
template <Record T> std::size_t hashValue(const T &record);

template <typename T> std::size_t hashValue(const std::optional<T> &value)
{
    return value ? combine(1, hashValue(*value)) : 0;
}

template <typename T> std::size_t hashValue(const QList<T> &value)
{
    std::size_t seed = std::size_t(value.size());
    for (const auto &element : value)
        seed = combine(seed, hashValue(element));
    return seed;
}

template <typename V> std::size_t hashValue(const QMap<QString, V> &value)
{
    std::size_t seed = std::size_t(value.size());
    for (auto it = value.cbegin(); it != value.cend(); ++it)
        seed = combine(combine(seed, hashValue(it.key())), hashValue(it.value()));
    return seed;
}

// The seed names the record type itself, not only its printed name: records of the same name in
// different families hash apart.
template <Record T> std::size_t hashValue(const T &record)
{
    constexpr auto table = T::fields();
    std::size_t seed = combine(hashName(table.name), typeid(T).hash_code());
    std::apply(
        [&](const auto &...f) { ((seed = combine(seed, hashValue(record.*(f.member)))), ...); },
        table.fields);
    return seed;
}

} // namespace detail

// Reads a record from a JSON object; keys the record does not know are ignored.
template <Record T> T fromJson(const nlohmann::json &json)
{
    T record{};
    try {
        detail::readInto(json, record);
    } catch (const RecordReadError &error) {
        throw error.within(T::fields().name);
    }
    return record;
}

// Reads one key of a JSON object into `out` by the field rules (missing or null leaves `out` as
// it is). For envelopes and records with a special rule.
template <typename T> void readKey(const nlohmann::json &object, const char *key, T &out)
{
    if (!object.is_object())
        detail::throwKind("an object", object);
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return;
    try {
        detail::readInto(*it, out);
    } catch (const RecordReadError &error) {
        throw error.within(key);
    }
}

// Writes every field of the table under its key; a field that is none becomes JSON null.
// nlohmann::json keeps keys sorted; ask for nlohmann::ordered_json to keep the table's order.
template <typename J = nlohmann::json, Record T> J toJson(const T &record)
{
    return detail::writeValue<J>(record);
}

// "Type(field: value, ...)" in table order; secrets masked, none as "null".
template <Record T> QString toText(const T &record)
{
    QString out;
    detail::appendText(out, record);
    return out;
}

// Deep hash of a record (or of any value kind a record may hold), consistent with ==.
template <typename T> std::size_t hashOf(const T &value)
{
    return detail::hashValue(value);
}

template <Record T> bool operator==(const T &a, const T &b)
{
    if (&a == &b)
        return true;
    return std::apply([&](const auto &...f) { return ((a.*(f.member) == b.*(f.member)) && ...); },
                      T::fields().fields);
}

template <Record T> std::size_t qHash(const T &record, std::size_t seed)
{
    return detail::combine(seed, hashOf(record));
}

// Equality of a record with a value of any type: none, a value of another type (a record of the
// same printed name from another family included) or a JSON value is never equal.
template <Record T, typename U> bool equalsValue(const T &record, const U &other)
{
    if constexpr (detail::IsOptional<U>::value)
        return other.has_value() && equalsValue(record, *other);
    else if constexpr (std::is_same_v<T, U>)
        return record == other;
    else
        return false;
}

// For std::unordered_map / std::unordered_set of records.
struct RecordHash
{
    template <typename T> std::size_t operator()(const T &value) const { return hashOf(value); }
};

// ---- copy-with: a copy that differs in the fields named.

template <typename R, typename T, typename V> struct FieldChange
{
    T R::*member;
    V value;
};

template <typename R, typename N, typename... Cs> struct NestedChange
{
    N R::*member;
    std::tuple<Cs...> changes;
};

// A new value for one field. For an optional or any-value field, std::nullopt (or nullptr for an
// any-value field) clears it; for any other field, an empty std::optional keeps the old value.
template <typename R, typename T, typename V>
FieldChange<R, T, std::decay_t<V>> change(T R::*member, V &&value)
{
    return {member, std::forward<V>(value)};
}

// Changes inside a nested record field: the nested record is copied with these changes.
template <typename R, Record N, typename... Cs>
NestedChange<R, N, Cs...> changeNested(N R::*member, Cs... changes)
{
    return {member, std::tuple<Cs...>(std::move(changes)...)};
}

template <Record R, typename... Cs> R copyWith(const R &record, const Cs &...changes);

namespace detail {

template <typename R, typename T, typename V>
void applyChange(R &target, const FieldChange<R, T, V> &c)
{
    if constexpr (IsOptional<T>::value || std::is_same_v<T, nlohmann::json>) {
        target.*(c.member) = c.value;
    } else if constexpr (std::is_same_v<V, std::nullopt_t>) {
        // none for a field that cannot be none: the old value stays
    } else if constexpr (IsOptional<V>::value) {
        if (c.value)
            target.*(c.member) = *c.value;
    } else {
        target.*(c.member) = c.value;
    }
}

template <typename R, typename N, typename... Cs>
void applyChange(R &target, const NestedChange<R, N, Cs...> &c)
{
    target.*(c.member) = std::apply(
        [&](const auto &...inner) { return copyWith(target.*(c.member), inner...); }, c.changes);
}

} // namespace detail

template <Record R, typename... Cs> R copyWith(const R &record, const Cs &...changes)
{
    R copy = record;
    (detail::applyChange(copy, changes), ...);
    return copy;
}

} // namespace zara
