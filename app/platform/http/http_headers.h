#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <initializer_list>
#include <utility>

namespace zara {

// An ordered list of HTTP header fields whose names compare without regard to case, as HTTP
// wants. Used for the headers of requests (which interceptors read and change) and answers.
class HttpHeaders final
{
public:
    using Entry = QPair<QByteArray, QByteArray>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<std::pair<QByteArray, QByteArray>> entries);

    // Replaces every value of the name by this one (at the place of the first).
    void set(const QByteArray &name, const QByteArray &value);
    // Adds one more value, after those present.
    void add(const QByteArray &name, const QByteArray &value);
    void remove(const QByteArray &name);

    bool contains(const QByteArray &name) const;
    // The first value of the name, or fallback when absent.
    QByteArray value(const QByteArray &name, const QByteArray &fallback = {}) const;
    QList<QByteArray> values(const QByteArray &name) const;

    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }

    friend bool operator==(const HttpHeaders &, const HttpHeaders &) = default;

private:
    QList<Entry> m_entries;
};

} // namespace zara
