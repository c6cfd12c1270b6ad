#pragma once

#include "data/record/record.h"

#include <QByteArray>
#include <QString>
#include <cstring>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>

namespace zara {

// Rules shared by the chat records that the plain field table cannot express.

// Fails with RecordReadError unless `json` is an object holding every key with a non-null value.
void requireKeys(const nlohmann::json &json, std::initializer_list<const char *> keys);

// Decodes a JSON text held in `value` (which must be a string) into an object; fails with
// RecordReadError when the value is no text, the text is not JSON, or its JSON is not an object.
nlohmann::json objectFromJsonText(const nlohmann::json &value);

// Bytes in the text form: "null" when absent, else the byte values as a list.
void appendBytesText(QString &out, const std::optional<QByteArray> &bytes);

// Equality over every field of a record's table.
template <Record T> bool sameTableFields(const T &a, const T &b)
{
    return std::apply([&](const auto &...f) { return ((a.*(f.member) == b.*(f.member)) && ...); },
                      T::fields().fields);
}

// The text form of a record's table ("Type(field: value, ...)"), with one more field printed
// right after the table field named `after`: for a field that never travels in JSON.
template <Record T, typename PrintExtra>
void appendTableText(QString &out, const T &record, const char *after, const char *extraName,
                     PrintExtra printExtra)
{
    using detail::appendText;
    constexpr auto table = T::fields();
    out += QLatin1String(table.name);
    out += QLatin1Char('(');
    bool first = true;
    auto pair = [&](const char *name, auto print) {
        if (!first)
            out += QLatin1String(", ");
        first = false;
        out += QLatin1String(name);
        out += QLatin1String(": ");
        print();
    };
    std::apply(
        [&](const auto &...f) {
            (
                [&] {
                    pair(f.name, [&] { appendText(out, record.*(f.member)); });
                    if (std::strcmp(f.name, after) == 0)
                        pair(extraName, [&] { printExtra(out); });
                }(),
                ...);
        },
        table.fields);
    out += QLatin1Char(')');
}

// Limits how deeply quoted messages may nest while reading, so that a hostile payload cannot
// exhaust the stack. Construct one per nesting level; it throws RecordReadError past the limit.
class NestingGuard
{
public:
    static constexpr int kMaxDepth = 64;
    NestingGuard();
    ~NestingGuard();
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;
};

} // namespace zara
