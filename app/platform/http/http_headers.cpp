/*
 * Keeps header fields in a flat list, searched from the front, so order and repeated names
 * survive. Lookups ignore letter case, while the stored spelling stays that of the entry first
 * written.
 */
#include "platform/http/http_headers.h"

namespace zara {

namespace {
bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

HttpHeaders::HttpHeaders(std::initializer_list<std::pair<QByteArray, QByteArray>> entries)
{
    for (const auto &[name, value] : entries)
        add(name, value);
}

void HttpHeaders::set(const QByteArray &name, const QByteArray &value)
{
    // Place of the first match, or -1 while there is none. Setting "accept" to x on Accept: a,
    // Host: h, accept: b leaves Accept: x, Host: h.
    qsizetype first = -1;
    for (qsizetype i = 0; i < m_entries.size();) {
        if (sameName(m_entries[i].first, name)) {
            if (first < 0) {
                first = i;
                m_entries[i].second = value;
                ++i;
            } else {
                // The next entry moves into this place, so i stays where it is.
                m_entries.removeAt(i);
            }
        } else {
            ++i;
        }
    }
    if (first < 0)
        m_entries.emplaceBack(name, value);
}

void HttpHeaders::add(const QByteArray &name, const QByteArray &value)
{
    m_entries.emplaceBack(name, value);
}

void HttpHeaders::remove(const QByteArray &name)
{
    // Drops all matches; a name that is absent changes nothing.
    m_entries.removeIf([&](const Entry &entry) { return sameName(entry.first, name); });
}

bool HttpHeaders::contains(const QByteArray &name) const
{
    for (const Entry &entry : m_entries) {
        if (sameName(entry.first, name))
            return true;
    }
    return false;
}

QByteArray HttpHeaders::value(const QByteArray &name, const QByteArray &fallback) const
{
    for (const Entry &entry : m_entries) {
        if (sameName(entry.first, name))
            return entry.second;
    }
    return fallback;
}

// Values come in list order; an absent name gives an empty list.
QList<QByteArray> HttpHeaders::values(const QByteArray &name) const
{
    QList<QByteArray> found;
    for (const Entry &entry : m_entries) {
        if (sameName(entry.first, name))
            found.append(entry.second);
    }
    return found;
}

} // namespace zara
