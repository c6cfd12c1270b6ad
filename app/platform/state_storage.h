#pragma once

#include <QString>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace zara {

// No state storage has been set up: the persisted state cannot be read.
class StateStorageNotFound : public std::runtime_error
{
public:
    StateStorageNotFound()
        : std::runtime_error("state storage not found")
    {
    }
};

// Where state machines keep their state between runs: one JSON object per machine, under the
// machine's type name. The application's implementation is a protected box file; tests may use
// MemoryStateStorage.
class StateStorage
{
public:
    virtual ~StateStorage() = default;
    virtual std::optional<nlohmann::json> read(const QString &key) const = 0;
    virtual void write(const QString &key, const nlohmann::json &value) = 0;
    // Writes a value given as its JSON text (as nlohmann::json::dump gives it), for large states
    // written straight to text. The default reads the text back and writes that.
    virtual void writeText(const QString &key, const std::string &text)
    {
        write(key, nlohmann::json::parse(text));
    }
    virtual void remove(const QString &key) = 0;
    virtual void clear() = 0;

    // The storage that persisting state machines use; set once at start-up before any of
    // them is made.
    static StateStorage *global();
    // The same storage, shared: the module wiring hands it to the state machines it makes.
    static std::shared_ptr<StateStorage> shared();
    static void setGlobal(std::shared_ptr<StateStorage> storage);
};

// A storage that keeps its entries in memory only.
class MemoryStateStorage final : public StateStorage
{
public:
    std::optional<nlohmann::json> read(const QString &key) const override;
    void write(const QString &key, const nlohmann::json &value) override;
    void remove(const QString &key) override;
    void clear() override;

private:
    std::map<QString, nlohmann::json> m_entries;
};

} // namespace zara
