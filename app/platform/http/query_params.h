#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

namespace zara {

// The query parameters of a request, in the order they go out. A value is any JSON value:
// null is an entry without a value (sent as the bare key, without "="), a boolean goes as
// "true" or "false", a number as its decimal text, a text percent-encoded with a space as "+",
// an array as the key repeated once per element. A verbatim entry is sent as given: only the
// characters that cannot stand in a URL are percent-encoded (a space as "%20").
class QueryParams final
{
public:
    struct Entry
    {
        QString key;
        nlohmann::json value;
        bool verbatim = false;

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    QueryParams() = default;
    QueryParams(std::initializer_list<std::pair<QString, nlohmann::json>> entries);

    // Sets the value of key: in place when present, else appended.
    QueryParams &set(const QString &key, nlohmann::json value);
    QueryParams &setVerbatim(const QString &key, const QString &value);
    // Sets every entry of other, in its order (values of keys present here are replaced).
    QueryParams &merge(const QueryParams &other);
    void remove(const QString &key);

    bool contains(const QString &key) const;
    // The value of key (null when absent or without value).
    nlohmann::json value(const QString &key) const;

    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // The encoded query string, without the leading "?".
    QString encode() const;

    // One key or text value as it goes in a query: UTF-8, unreserved characters kept,
    // a space as "+", everything else (a literal "+" too) percent-encoded.
    static QString encodeComponent(const QString &text);

    friend bool operator==(const QueryParams &, const QueryParams &) = default;

private:
    QList<Entry> m_entries;
};

} // namespace zara
