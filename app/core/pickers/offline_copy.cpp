/*
 * Keeps a JSON value as text in one preference: store serialises it at once and leaves the write
 * to a spawned task, and read parses it back, reporting bad content as std::runtime_error.
 */
#include "core/pickers/offline_copy.h"

#include "platform/guarded_zone.h"
#include "platform/store/preferences.h"

#include <QDebug>
#include <stdexcept>

namespace zara {

OfflineCopy::OfflineCopy(Preferences &preferences, QString key, QString owner)
    : m_preferences(preferences)
    , m_key(std::move(key))
    , m_owner(std::move(owner))
{
}

void OfflineCopy::store(const nlohmann::ordered_json &value)
{
    const QString text = QString::fromStdString(value.dump());
    // Captures copies instead of this, because the OfflineCopy may be gone before the write ends.
    // Preferences is held by pointer and has to outlive the task.
    spawn(
        [prefs = &m_preferences, key = m_key, owner = m_owner, text]() -> QCoro::Task<> {
            if (!co_await prefs->setString(key, text))
                qWarning().noquote()
                    << QStringLiteral("[%1] offline copy \"%2\" not saved").arg(owner, key);
        },
        m_owner);
}

std::optional<nlohmann::json> OfflineCopy::read() const
{
    const std::optional<nlohmann::json> stored = m_preferences.value(m_key);
    if (!stored || stored->is_null())
        return std::nullopt;
    if (!stored->is_string())
        throw std::runtime_error("The stored copy is not a text");
    // Parse errors become std::runtime_error like the check above: a stored number 5 is "not a
    // text", a stored string "{" is "not JSON".
    try {
        return nlohmann::json::parse(stored->get<std::string>());
    } catch (const nlohmann::json::exception &error) {
        throw std::runtime_error(std::string("The stored copy is not JSON: ") + error.what());
    }
}

} // namespace zara
