#include "platform/state_storage.h"

namespace zara {

namespace {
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

std::optional<nlohmann::json> MemoryStateStorage::read(const QString &key) const
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return std::nullopt;
    return it->second;
}

void MemoryStateStorage::write(const QString &key, const nlohmann::json &value)
{
    m_entries[key] = value;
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
