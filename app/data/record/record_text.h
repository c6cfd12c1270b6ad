/*
 * Fills records directly from a forward-only JSON reader. fromJsonText starts at the outermost
 * object, and the readText overloads call one another down through records, lists, maps and
 * optionals to the scalars. Every value must be read or skipped before the next member or element
 * is requested. On failure each level catches the error, adds its own key or index to the path and
 * rethrows, and fromJsonText finally adds the record name.
 */
#pragma once

// Reading records straight from JSON text, without building a JSON tree first: the same field
// tables and the same rules as fromJson (record.h), much faster on large answers.
//
//     auto page = zara::fromJsonText<Task>(body);          // std::string_view or QByteArray
//     auto list = MetaListResponse<Task>::fromJsonText(body);
//
// Malformed text raises RecordReadError as a value of the wrong kind does.

#include "data/record/json_text_reader.h"
#include "data/record/record.h"

#include <QByteArray>
#include <bitset>
#include <utility>

namespace zara {
namespace detail {

[[noreturn]] void throwTextKind(const char *expected, JsonTextReader &reader);
qint64 readTextInteger(JsonTextReader &reader, qint64 min, qint64 max);

void readText(JsonTextReader &reader, double &out);
void readText(JsonTextReader &reader, bool &out);
void readText(JsonTextReader &reader, QString &out);
void readText(JsonTextReader &reader, nlohmann::json &out);
// These declarations must precede the definitions: the templates call one another for nested
// types, and argument-dependent lookup would not search the detail namespace for overloads
// declared later.
template <Integer I> void readText(JsonTextReader &reader, I &out);
template <typename T> void readText(JsonTextReader &reader, std::optional<T> &out);
template <typename T> void readText(JsonTextReader &reader, QList<T> &out);
template <typename V> void readText(JsonTextReader &reader, QMap<QString, V> &out);
template <Record T> void readText(JsonTextReader &reader, T &out);

template <Integer I> void readText(JsonTextReader &reader, I &out)
{
    // The upper bound is carried as a qint64, so a 64-bit unsigned field accepts at most
    // INT64_MAX, while an 8-bit unsigned one gets 255.
    constexpr qint64 max = std::numeric_limits<I>::max() > std::uint64_t(INT64_MAX)
                               ? INT64_MAX
                               : qint64(std::numeric_limits<I>::max());
    out = static_cast<I>(readTextInteger(reader, qint64(std::numeric_limits<I>::min()), max));
}

template <typename T> void readText(JsonTextReader &reader, std::optional<T> &out)
{
    // Null members of a record are already handled by readMemberText, so this branch serves
    // optionals elsewhere, such as the elements of a list.
    if (reader.peek() == JsonTextReader::Kind::Null) {
        reader.readNull();
        out.reset();
        return;
    }
    // Reading into a local leaves `out` as it was if the value turns out not to fit.
    T value{};
    readText(reader, value);
    out = std::move(value);
}

template <typename T> void readText(JsonTextReader &reader, QList<T> &out)
{
    if (reader.peek() != JsonTextReader::Kind::Array)
        throwTextKind("an array", reader);
    out.clear();
    reader.beginArray();
    std::size_t index = 0;
    while (reader.nextElement()) {
        try {
            T value{};
            readText(reader, value);
            out.append(std::move(value));
        } catch (const RecordReadError &error) {
            // The index counts from zero, so a bad third element gives "[2]", to which the
            // enclosing member then adds its key.
            throw error.within("[" + std::to_string(index) + "]");
        }
        ++index;
    }
}

template <typename V> void readText(JsonTextReader &reader, QMap<QString, V> &out)
{
    if (reader.peek() != JsonTextReader::Kind::Object)
        throwTextKind("an object", reader);
    out.clear();
    reader.beginObject();
    std::string_view key;
    while (reader.nextMember(key)) {
        const QString name = QString::fromUtf8(key.data(), qsizetype(key.size()));
        try {
            V value{};
            readText(reader, value);
            // A repeated key replaces the earlier entry, so the last one wins.
            out.insert(name, std::move(value));
        } catch (const RecordReadError &error) {
            throw error.within(name.toStdString());
        }
    }
}

// One default-built instance per record type, created on first use and shared by all later reads
// as the source of values for null members.
template <typename R> const R &defaultRecord()
{
    static const R value{};
    return value;
}

// One member of an object: null gives the field's default (a repeated key is read again, the
// last one wins, as in a JSON tree). Instantiated per member type, not per record field.
template <typename C, typename T>
void readMemberText(JsonTextReader &reader, std::string_view key, T &member, const T &fallback,
                    bool required)
{
    // This check stays outside the try block, so the key is not put in front of what throwMissing
    // raises. A required member rejects null even if its type is optional.
    if (required && reader.peek() == JsonTextReader::Kind::Null)
        throwMissing(key);
    try {
        if (reader.peek() == JsonTextReader::Kind::Null) {
            // The null must be consumed, or the reader would still stand on it when the next
            // member is requested.
            reader.readNull();
            member = fallback;
        } else if constexpr (std::is_void_v<C>) {
            // No converter: the overload for the member's type reads straight into the record.
            readText(reader, member);
        } else {
            // A converter works on a JSON value, so a small tree is built for this member alone.
            member = C::fromJson(reader.readAny());
        }
    } catch (const RecordReadError &error) {
        throw error.within(std::string(key));
    }
}

template <Record T> void readText(JsonTextReader &reader, T &out)
{
    if (reader.peek() != JsonTextReader::Kind::Object)
        throwTextKind("an object", reader);
    constexpr auto table = T::fields();
    constexpr std::size_t count = std::tuple_size_v<decltype(table.fields)>;
    const T &fallback = defaultRecord<T>();
    // Marks which table fields appeared in the text, by table position; the check for required
    // keys after the loop depends on it.
    std::bitset<count> seen;
    reader.beginObject();
    std::string_view key;
    while (reader.nextMember(key)) {
        const bool known = [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            // Compares the key with each table entry in turn and stops at the first match, because
            // `||` short-circuits. The comma expression reads the member, marks it as seen and
            // yields true; with no match the whole fold is false.
            return ((std::get<I>(table.fields).key == key
                         ? (readMemberText<ConverterOf<decltype(std::get<I>(table.fields))>>(
                                reader, std::get<I>(table.fields).key,
                                out.*(std::get<I>(table.fields).member),
                                fallback.*(std::get<I>(table.fields).member),
                                std::get<I>(table.fields).isRequired),
                            seen.set(I), true)
                         : false) ||
                    ...);
        }
        (std::make_index_sequence<count>{});
        // Unknown keys are tolerated, but their values still have to be passed over to reach the
        // next member.
        if (!known)
            reader.skipValue();
    }
    // Required keys that never came.
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        ((std::get<I>(table.fields).isRequired && !seen.test(I)
              ? throwMissing(std::get<I>(table.fields).key)
              : void()),
         ...);
    }
    (std::make_index_sequence<count>{});
}

} // namespace detail

template <Record T> T fromJsonText(std::string_view text)
{
    JsonTextReader reader(text);
    T record{};
    try {
        detail::readText(reader, record);
        // Called inside the try block so that an error raised at the end of the text also carries
        // the record name.
        reader.finish();
    } catch (const RecordReadError &error) {
        throw error.within(T::fields().name);
    }
    return record;
}

// Accepts exactly QByteArray, with no conversions, so a string literal goes to the string_view
// overload without ambiguity. The size is passed along, so the text need not end in a null
// character.
template <Record T, typename Bytes>
requires std::same_as<Bytes, QByteArray> T fromJsonText(const Bytes &text)
{
    return fromJsonText<T>(std::string_view(text.constData(), std::size_t(text.size())));
}

} // namespace zara
