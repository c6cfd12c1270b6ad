/*
 * Keeps the process-wide storage pointer, the default late read and prepared write, and a storage
 * held in a map. By default a prepared text passes from prepareText() through writePrepared() to
 * the virtual writeText(). Nothing here takes a lock, so calls that touch the pointer or the map
 * must not overlap.
 */
#include "platform/state_storage.h"

namespace zara {

namespace {
// Built on first use, so static initialisers elsewhere may call it; null until setGlobal().
std::shared_ptr<StateStorage> &globalStorage()
{
    static std::shared_ptr<StateStorage> storage;
    return storage;
}
} // namespace

StateStorage *StateStorage::global()
{
    return globalStorage().get();
}

std::shared_ptr<StateStorage> StateStorage::shared()
{
    return globalStorage();
}

void StateStorage::setGlobal(std::shared_ptr<StateStorage> storage)
{
    globalStorage() = std::move(storage);
}

StateStorage::EntryReader StateStorage::readLater(const QString &key) const
{
    std::optional<nlohmann::json> value = read(key);
    // Only a missing entry gives a null pointer; a stored JSON null gives a pointer to a null
    // value.
    auto entry = value ? std::make_shared<const nlohmann::json>(std::move(*value)) : nullptr;
    return [entry] { return entry; };
}

namespace {

struct KeptText final : StateStorage::PreparedText
{
    explicit KeptText(std::string text)
        : text(std::move(text))
    {
    }
    std::string text;
};

} // namespace

std::shared_ptr<StateStorage::PreparedText> StateStorage::prepareText(const QString &,
                                                                      std::string text) const
{
    return std::make_shared<KeptText>(std::move(text));
}

void StateStorage::writePrepared(const QString &key, std::shared_ptr<PreparedText> prepared)
{
    // Null or another PreparedText type writes nothing, so a storage that overrides prepareText()
    // must override this too.
    if (const auto *kept = dynamic_cast<const KeptText *>(prepared.get()))
        writeText(key, kept->text);
}

std::optional<nlohmann::json> MemoryStateStorage::read(const QString &key) const
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return std::nullopt;
    return *it->second;
}

StateStorage::EntryReader MemoryStateStorage::readLater(const QString &key) const
{
    auto it = m_entries.find(key);
    std::shared_ptr<const nlohmann::json> entry = it == m_entries.end() ? nullptr : it->second;
    // The captured pointer keeps the entry alive: a later write, remove or clear does not alter
    // what the job returns.
    return [entry] { return entry; };
}

void MemoryStateStorage::write(const QString &key, const nlohmann::json &value)
{
    m_entries[key] = std::make_shared<const nlohmann::json>(value);
}

void MemoryStateStorage::remove(const QString &key)
{
    m_entries.erase(key);
}

void MemoryStateStorage::clear()
{
    m_entries.clear();
}

} // namespace zara
