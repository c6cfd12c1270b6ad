/*
 * Turns values into JSON text by appending to a string, with the code for each value chosen by its
 * type at compile time. append picks a JsonTextOf specialization; lists, maps, optionals and boxes
 * call append again for what they hold. A record goes through appendRecord, which runs one
 * appendField per table entry. Text already in the buffer stays, so pieces can be written one
 * after another.
 */
#pragma once

#include "data/chat/boxed.h"
#include "data/record/record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace zara {

// Writes records straight to JSON text, without building a JSON tree first: the same text as
// zara::toJson(value).dump() (keys in byte order, the same escapes and number forms), several
// times faster on large states. For the chat states that are written whole after every change.
//
//     std::string text;
//     JsonTextWriter::append(text, conversation);
class JsonTextWriter final
{
public:
    static void appendString(std::string &out, std::string_view utf8);
    static void appendString(std::string &out, const QString &text);
    static void appendKey(std::string &out, std::string_view key, bool &first);

    template <typename T> static void append(std::string &out, const T &value);

    // Used by the record writer below.
    template <typename R, std::size_t... I>
    static void appendRecord(std::string &out, const R &record, std::index_sequence<I...>);

private:
    template <typename R, std::size_t I>
    static void appendField(std::string &out, const R &record, bool &first);
};

namespace detail {

// Left undefined, so that a type without a specialization fails to compile.
template <typename T> struct JsonTextOf;

template <Integer I> struct JsonTextOf<I>
{
    static void append(std::string &out, I value)
    {
        // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out
        // of room and ec needs no test.
        std::array<char, 24> buffer{};
        auto [end, ec] =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<qint64>(value));
        out.append(buffer.data(), end);
    }
};

template <> struct JsonTextOf<bool>
{
    static void append(std::string &out, bool value) { out += value ? "true" : "false"; }
};

template <> struct JsonTextOf<double>
{
    // The JSON library picks the digits, which keeps its number forms: 1.0 stays 1.0, and a NaN or
    // an infinity becomes null.
    static void append(std::string &out, double value) { out += nlohmann::json(value).dump(); }
};

template <> struct JsonTextOf<QString>
{
    static void append(std::string &out, const QString &value)
    {
        JsonTextWriter::appendString(out, value);
    }
};

template <> struct JsonTextOf<nlohmann::json>
{
    static void append(std::string &out, const nlohmann::json &value)
    {
        // Compact output. With the replace handler, invalid UTF-8 inside a string becomes the
        // replacement character, where the default handler would throw.
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
};

template <typename T> struct JsonTextOf<std::optional<T>>
{
    static void append(std::string &out, const std::optional<T> &value)
    {
        if (value)
            JsonTextWriter::append(out, *value);
        else
            out += "null";
    }
};

template <typename T> struct JsonTextOf<Boxed<T>>
{
    static void append(std::string &out, const Boxed<T> &value)
    {
        // An empty box also ends the recursion when a record holds a box of its own type, as
        // quoted does in ConversationDetail.
        if (value)
            JsonTextWriter::append(out, *value);
        else
            out += "null";
    }
};

template <typename T> struct JsonTextOf<QList<T>>
{
    static void append(std::string &out, const QList<T> &list)
    {
        out += '[';
        bool first = true;
        for (const T &element : list) {
            if (!first)
                out += ',';
            first = false;
            JsonTextWriter::append(out, element);
        }
        out += ']';
    }
};

template <typename V> struct JsonTextOf<QMap<QString, V>>
{
    static void append(std::string &out, const QMap<QString, V> &map)
    {
        // The tree orders keys by their UTF-8 bytes, which is not QString's order everywhere.
        std::vector<std::pair<std::string, const V *>> entries;
        entries.reserve(std::size_t(map.size()));
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            entries.emplace_back(it.key().toStdString(), &it.value());
        // U+E000 shows the difference: QString's order puts it after U+10000, whose first unit is
        // D800, but in UTF-8 its first byte EE comes before F0.
        std::sort(entries.begin(), entries.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        out += '{';
        bool first = true;
        for (const auto &[key, value] : entries) {
            JsonTextWriter::appendKey(out, key, first);
            JsonTextWriter::append(out, *value);
        }
        out += '}';
    }
};

template <Record R> struct JsonTextOf<R>
{
    static void append(std::string &out, const R &record);
};

} // namespace detail

template <typename T> void JsonTextWriter::append(std::string &out, const T &value)
{
    detail::JsonTextOf<std::remove_cvref_t<T>>::append(out, value);
}

template <typename R, std::size_t I>
void JsonTextWriter::appendField(std::string &out, const R &record, bool &first)
{
    constexpr auto fields = R::fields().fields;
    const auto &field = std::get<I>(fields);
    using Converter = detail::ConverterOf<decltype(field)>;
    appendKey(out, field.key, first);
    // Without a converter the member is written by its own type. With one, the result of toJson is
    // held as nlohmann::json and written by that specialization, so a converter that returns a
    // text yields a quoted, escaped string.
    if constexpr (std::is_void_v<Converter>)
        append(out, record.*(field.member));
    else
        append(out, nlohmann::json(Converter::toJson(record.*(field.member))));
}

template <typename R, std::size_t... I>
void JsonTextWriter::appendRecord(std::string &out, const R &record, std::index_sequence<I...>)
{
    // The fields' writers in the byte order of their keys, worked out once per record type.
    using Writer = void (*)(std::string &, const R &, bool &);
    constexpr std::size_t count = sizeof...(I);
    // A function static is initialized once even when several threads arrive together, and the
    // pointers depend on the record type alone, so later calls skip the sort.
    static const std::array<Writer, count> writers = [] {
        constexpr auto fields = R::fields().fields;
        const std::array<Writer, count> unsorted{&appendField<R, I>...};
        const std::array<std::string_view, count> keys{std::get<I>(fields).key...};
        std::array<std::size_t, count> indices{};
        for (std::size_t k = 0; k < count; ++k)
            indices[k] = k;
        // DetailReact lists user_id, react_sender_name, reacts; sorted, this becomes
        // react_sender_name, reacts, user_id, because the underscore is a smaller byte than the
        // letter s.
        std::stable_sort(indices.begin(), indices.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        std::array<Writer, count> sorted{};
        for (std::size_t k = 0; k < count; ++k)
            sorted[k] = unsorted[indices[k]];
        return sorted;
    }();
    out += '{';
    bool first = true;
    // The writers share one flag, so only the first key goes without a comma.
    for (Writer writer : writers)
        writer(out, record, first);
    out += '}';
}

template <Record R> void detail::JsonTextOf<R>::append(std::string &out, const R &record)
{
    // The sequence gives appendRecord one index per table entry, from which it instantiates that
    // entry's appendField.
    constexpr std::size_t count = std::tuple_size_v<decltype(R::fields().fields)>;
    JsonTextWriter::appendRecord(out, record, std::make_index_sequence<count>());
}

} // namespace zara
