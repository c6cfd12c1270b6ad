#pragma once

#include "data/record/record.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/guarded_zone.h"

#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <qcoro/qcorotask.h>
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

// One fetch of reference data with its offline copy: asks `connectivity`; online, awaits `fetch`
// and keeps a copy of its answer; offline, reads the copy. Answers the record, or the text of why
// there is none (the fetch's failure, or the missing or unreadable copy); nothing when `alive`
// expired during a wait (the state machine is gone).
template <typename Record>
QCoro::Task<std::optional<std::variant<Record, QString>>>
fetchWithOfflineCopy(std::weak_ptr<bool> alive, std::shared_ptr<ConnectivityChecker> connectivity,
                     std::function<QCoro::Task<Record>()> fetch, OfflineCopy copy,
                     QString missingMessage, QString unreadablePrefix)
{
    const bool online = co_await connectivity->hasConnection();
    if (alive.expired())
        co_return std::nullopt;
    if (!online)
        co_return copy.readAs(zara::fromJson<Record>, missingMessage, unreadablePrefix);

    std::optional<Record> fetched;
    QString failure;
    try {
        fetched = co_await fetch();
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired())
        co_return std::nullopt;
    if (!fetched)
        co_return std::variant<Record, QString>(failure);
    copy.store(zara::toJson<nlohmann::ordered_json>(*fetched));
    co_return std::variant<Record, QString>(*fetched);
}

} // namespace zara
