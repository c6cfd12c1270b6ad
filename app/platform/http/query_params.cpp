/*
 * Keeps the parameters as a list in which a key occurs once, and turns them into query text only
 * in encode(). Every change goes through set(), which finds a key by a linear search and so keeps
 * its place. The verbatim flag of an entry chooses between the two encodings in appendPair().
 */
#include "platform/http/query_params.h"

#include <QUrl>

namespace zara {

namespace {

// Explicit ASCII ranges: no byte of a multi-byte UTF-8 character matches, whatever the locale.
bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The text of a scalar JSON value as it is sent (before encoding).
QString scalarText(const nlohmann::json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromStdString(value.dump()); // numbers, and objects as their JSON text
}

// Adds one pair to out, with "&" before it unless out is still empty: a null a and then the text
// "x y" for b give "a&b=x+y".
void appendPair(QString &out, const QString &key, const nlohmann::json &value, bool verbatim)
{
    if (!out.isEmpty())
        out += u'&';
    out += QueryParams::encodeComponent(key);
    if (value.is_null())
        return;
    out += u'=';
    const QString text = scalarText(value);
    // The listed characters stay as they are, while "&", "=", "+" and "%" are still encoded, so
    // the value cannot split the pair: "a/b c" becomes "a/b%20c".
    if (verbatim)
        out += QString::fromLatin1(QUrl::toPercentEncoding(text, ":/@!$'()*,;"));
    else
        out += QueryParams::encodeComponent(text);
}

} // namespace

QueryParams::QueryParams(std::initializer_list<std::pair<QString, nlohmann::json>> entries)
{
    for (const auto &[key, value] : entries)
        set(key, value);
}

QueryParams &QueryParams::set(const QString &key, nlohmann::json value)
{
    for (Entry &entry : m_entries) {
        if (entry.key == key) {
            entry.value = std::move(value);
            // A plain set() also ends an earlier verbatim mark on the key.
            entry.verbatim = false;
            return *this;
        }
    }
    m_entries.append(Entry{key, std::move(value), false});
    return *this;
}

QueryParams &QueryParams::setVerbatim(const QString &key, const QString &value)
{
    set(key, value.toStdString());
    // The mark is put on after set(), which has just cleared it.
    for (Entry &entry : m_entries) {
        if (entry.key == key)
            entry.verbatim = true;
    }
    return *this;
}

QueryParams &QueryParams::merge(const QueryParams &other)
{
    for (const Entry &entry : other.m_entries) {
        set(entry.key, entry.value);
        // set() has dropped the mark, so a verbatim entry is set a second time. Its value is a
        // string, which scalarText() gives back unchanged.
        if (entry.verbatim)
            setVerbatim(entry.key, scalarText(entry.value));
    }
    return *this;
}

void QueryParams::remove(const QString &key)
{
    m_entries.removeIf([&](const Entry &entry) { return entry.key == key; });
}

bool QueryParams::contains(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.key == key)
            return true;
    }
    return false;
}

nlohmann::json QueryParams::value(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.key == key)
            return entry.value;
    }
    return nullptr;
}

QString QueryParams::encode() const
{
    QString out;
    for (const Entry &entry : m_entries) {
        // An array [1, 2] under id gives "id=1&id=2"; an empty array adds nothing, not even the
        // key.
        if (entry.value.is_array()) {
            for (const nlohmann::json &element : entry.value)
                appendPair(out, entry.key, element, entry.verbatim);
        } else {
            appendPair(out, entry.key, entry.value, entry.verbatim);
        }
    }
    return out;
}

QString QueryParams::encodeComponent(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QString out;
    // Room for the worst case, in which every byte becomes three characters.
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isUnreserved(c)) {
            out += QLatin1Char(c);
        } else if (c == ' ') {
            out += u'+';
        } else {
            // char may be signed, and a byte from 0x80 up would then give a negative index. For
            // 0xC3 the two halves are 12 and 3, written as "%C3".
            const auto byte = static_cast<unsigned char>(c);
            out += u'%';
            out += QLatin1Char(hex[byte >> 4]);
            out += QLatin1Char(hex[byte & 0x0f]);
        }
    }
    return out;
}

} // namespace zara
