#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace zara {

// Thrown when a service is looked up that nobody registered.
class ServiceNotRegistered : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Process-wide registry of long-lived services, looked up by type. A service is registered
// either as an eager single instance (made by the caller) or as a lazy one (made by its factory
// on first lookup). Modules register their services in `inject`; everything else receives its
// dependencies through constructors.
class ServiceLocator final
{
public:
    static ServiceLocator &instance();

    template <typename T> void registerSingleton(std::shared_ptr<T> service)
    {
        Entry entry;
        entry.instance = std::move(service);
        m_entries[std::type_index(typeid(T))] = std::move(entry);
    }

    template <typename T> void registerLazySingleton(std::function<std::shared_ptr<T>()> factory)
    {
        Entry entry;
        entry.factory = [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); };
        m_entries[std::type_index(typeid(T))] = std::move(entry);
    }

    template <typename T> bool isRegistered() const
    {
        return m_entries.contains(std::type_index(typeid(T)));
    }

    // The single instance of T; made now when it was registered lazily. Throws
    // ServiceNotRegistered when T was never registered.
    template <typename T> std::shared_ptr<T> get()
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        if (it == m_entries.end())
            throw ServiceNotRegistered(std::string("Service not registered: ") + typeid(T).name());
        Entry &entry = it->second;
        if (!entry.instance) {
            auto factory = entry.factory; // the factory may register further services
            auto made = factory();
            m_entries[std::type_index(typeid(T))].instance = made;
            return std::static_pointer_cast<T>(made);
        }
        return std::static_pointer_cast<T>(entry.instance);
    }

    template <typename T> void unregister() { m_entries.erase(std::type_index(typeid(T))); }

    // Drops every registration (between tests, and when the application object goes).
    void reset();

private:
    struct Entry
    {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>()> factory;
    };
    std::unordered_map<std::type_index, Entry> m_entries;
};

} // namespace zara
