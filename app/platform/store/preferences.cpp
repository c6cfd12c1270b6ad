/*
 * Reads a JSON object file into memory at the first access and answers lookups from that copy. A
 * change goes through load(), then the in-memory object, then save(), which writes the whole text
 * back. The typed getters build on value() and the typed setters on setValue(). The members that
 * load() and save() fill are mutable, so that a const lookup can trigger the read.
 */
#include "platform/store/preferences.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace zara {

Preferences::Preferences(QString filePath)
    : m_filePath(std::move(filePath))
{
}

Preferences &Preferences::instance()
{
    static Preferences preferences(defaultFilePath());
    return preferences;
}

QString Preferences::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zara/preferences.json");
}

std::string Preferences::stored(const QString &key)
{
    return keyPrefix + key.toStdString();
}

void Preferences::load() const
{
    if (m_loaded)
        return;
    // Set before the read is tried, so a missing or unreadable file is not opened again on later
    // calls; the store then starts from the empty object.
    m_loaded = true;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    m_fileText = bytes.toStdString();
    auto parsed =
        nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (parsed.is_object())
        m_all = std::move(parsed);
    else if (!bytes.trimmed().isEmpty())
        qWarning().noquote() << "[Preferences] ignoring a file that is not a JSON object:"
                             << m_filePath;
}

bool Preferences::save() const
{
    // Strings that are not valid UTF-8 are written with replacement characters; with the strict
    // handler dump() would throw instead.
    std::string text = m_all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (m_fileText == text)
        return true;
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.data(), qint64(text.size()));
    if (!file.commit())
        return false;
    // Remembered only after the commit. After a failed write the old text stays, so the next
    // save() sees a difference and tries again.
    m_fileText = std::move(text);
    return true;
}

std::optional<nlohmann::json> Preferences::value(const QString &key) const
{
    load();
    auto it = m_all.find(stored(key));
    if (it == m_all.end())
        return std::nullopt;
    return *it;
}

std::optional<double> Preferences::getDouble(const QString &key) const
{
    auto v = value(key);
    if (!v || !v->is_number())
        return std::nullopt;
    return v->get<double>();
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    auto v = value(key);
    if (!v || !v->is_string())
        return std::nullopt;
    return QString::fromStdString(v->get<std::string>());
}

QCoro::Task<bool> Preferences::setValue(const QString &key, nlohmann::json value)
{
    load();
    m_all[stored(key)] = std::move(value);
    co_return save();
}

QCoro::Task<bool> Preferences::setDouble(const QString &key, double value)
{
    return setValue(key, value);
}

QCoro::Task<bool> Preferences::setString(const QString &key, const QString &value)
{
    return setValue(key, value.toStdString());
}

QCoro::Task<bool> Preferences::remove(const QString &key)
{
    load();
    m_all.erase(stored(key));
    co_return save();
}

} // namespace zara
