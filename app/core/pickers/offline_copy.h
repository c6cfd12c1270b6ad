#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

namespace zara {

class Preferences;

// The offline copy of a reference-data answer: its JSON text, kept as one preference, written
// after every successful fetch and read when a fetch finds no connection.
class OfflineCopy final
{
public:
    // owner names the state machine in console lines.
    OfflineCopy(Preferences &preferences, QString key, QString owner);

    // Starts writing the JSON text of value and returns without waiting for the write; a write
    // that fails is reported on the console and leaves the previous copy.
    void store(const nlohmann::ordered_json &value);

    // The stored JSON value, or nothing when no copy is stored. Throws std::runtime_error when
    // the stored copy is not a JSON text.
    std::optional<nlohmann::json> read() const;

    // The stored copy read as a record by `readRecord` (normally the record's fromJson), or the
    // reason there is none: `missingMessage` when nothing is stored, else `unreadablePrefix`
    // followed by what went wrong.
    template <typename Read>
    auto readAs(Read readRecord, const QString &missingMessage,
                const QString &unreadablePrefix) const
        -> std::variant<decltype(readRecord(nlohmann::json())), QString>
    {
        try {
            const auto stored = read();
            if (!stored)
                return missingMessage;
            return readRecord(*stored);
        } catch (const std::exception &error) {
            return unreadablePrefix + QString::fromUtf8(error.what());
        }
    }

private:
    Preferences &m_preferences;
    QString m_key;
    QString m_owner;
};

} // namespace zara
