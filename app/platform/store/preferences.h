#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {

// The preferences store: small UI settings ("font_size", "emote", "perDashboard") in one JSON
// object file, each key behind the fixed prefix "zara.pf.". The whole file is read once, at the
// first use; each change updates memory and rewrites the whole file (atomically, so a failed
// write never leaves half a file) unless the file already holds that text, as read or written
// last. A missing or empty file, or one that is not a JSON object,
// reads as no preferences.
class Preferences
{
public:
    static constexpr const char *keyPrefix = "zara.pf.";

    explicit Preferences(QString filePath);

    // The program's preferences, in the program's folder of the user's application data.
    static Preferences &instance();
    static QString defaultFilePath();

    QString filePath() const { return m_filePath; }

    std::optional<nlohmann::json> value(const QString &key) const;
    // A number (integer or real) as a real number; nothing when absent or of another kind.
    std::optional<double> getDouble(const QString &key) const;
    // A text; nothing when absent or of another kind.
    std::optional<QString> getString(const QString &key) const;

    // Each completes with true when the file holds the change (rewritten, or holding that text
    // already); on false the change holds in memory for this run only.
    QCoro::Task<bool> setValue(const QString &key, nlohmann::json value);
    QCoro::Task<bool> setDouble(const QString &key, double value);
    QCoro::Task<bool> setString(const QString &key, const QString &value);
    QCoro::Task<bool> remove(const QString &key);

private:
    void load() const;
    bool save() const;
    static std::string stored(const QString &key);

    QString m_filePath;
    mutable bool m_loaded = false;
    mutable nlohmann::json m_all = nlohmann::json::object();
    // The text of the file as this store read or wrote it last; nothing when unknown.
    mutable std::optional<std::string> m_fileText;
};

} // namespace zara
