#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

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

private:
    Preferences &m_preferences;
    QString m_key;
    QString m_owner;
};

} // namespace zara
